// The status bar: pane layout from the status font, the panes' texts, bounded names, editor
// mode, the help line, and updates that only invalidate while immediate redraw is off.
#include <gtest/gtest.h>

#include <cstring>

#include "ui_fixture.h"
#include "vlplatform/resources.h"
#include "vlplatform/gdi.h"
#include "vlplatform/modules.h"
#include "vlui/status_bar.h"

namespace {

// Builds a real bar as a child of the logging main window, so each test drives it through its
// public calls and window messages, then reads back pane rectangles, pane texts, the update region
// or the drawing log.
class StatusBar : public vltest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The strings go in before the bar exists: 40 is the id handed to its constructor and comes
    // back as "Ready" in the text pane, 5 is the help line shown later.
    platform::res::AddStrings(app->GetInstance(), {{40, "Ready"}, {5, "Opens the address book"}});
    bar = new QMStatusBar(main, &brushes, palettes.get(), 40, app.get());
    bar->Attr.X = 0;
    bar->Attr.Y = 360;
    bar->Attr.W = 600;
    bar->Attr.H = 30;
    // A fatal failure in SetUp keeps the test body from running, so tests can use bar->HWindow
    // without checking it.
    ASSERT_TRUE(bar->Create());
  }
  // The status font's measures, as the bar takes them.
  TEXTMETRIC Metrics() {
    HDC dc = GetDC(bar->HWindow);
    // GetTextMetrics measures whatever font the DC holds, so it has to run between creating and
    // deleting the status font, and the DC is released last.
    bar->createStatusFont(dc);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    bar->deleteStatusFont(dc);
    ReleaseDC(bar->HWindow, dc);
    return tm;
  }
  QMStatusBar* bar = nullptr;
};

}  // namespace

TEST_F(StatusBar, PanesFollowEachOtherWithTheirWidthsAndFourPixelGaps) {
  const TEXTMETRIC tm = Metrics();
  const int a = tm.tmAveCharWidth;
  ASSERT_GT(a, 0);
  // Sent directly, WM_SIZE is handled before the call returns. Its 600 by 30 gives the edges
  // expected below: 600 - 4 = 596 and 30 - 4 = 26.
  SendMessage(bar->HWindow, WM_SIZE, 0, MAKELONG(600, 30));
  UIQMBitmap email(vlui::kBmpEmail, vlui::Instance(), nullptr, SRCCOPY);
  const int widths[] = {21 * a, email.Width() + 4, 25 * a, 10 * a, 20 * a, 4 * a, 4 * a};
  // x carries the expected left edge. With an average character width of 6, pane 0 is 21 * 6 = 126
  // wide and runs from 4 to 130, so pane 1 starts at 134.
  int x = 4;
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bar->PaneRect(i).left, x);
    EXPECT_EQ(bar->PaneRect(i).right - bar->PaneRect(i).left, widths[i]);
    EXPECT_EQ(bar->PaneRect(i).top, 4);
    EXPECT_EQ(bar->PaneRect(i).bottom, 26);
    x += widths[i] + 4;
  }
  // After seven panes x already includes the last gap; the text pane takes the rest of the width.
  EXPECT_EQ(bar->PaneRect(QMStatusBar::kText).left, x);
  EXPECT_EQ(bar->PaneRect(QMStatusBar::kText).right, 596);
  EXPECT_EQ(bar->BarHeight(),
            std::max<int>(tm.tmHeight + tm.tmExternalLeading, email.Width() + 2) + 9);
}

TEST_F(StatusBar, PanesShowCountsNamesAndEditorState) {
  struct Case {
    long count;
    const char* text;
  };
  // Zero gives an empty pane, and one takes the singular.
  for (Case c : {Case{0, ""}, Case{1, "1 Entry Selected"}, Case{2, "2 Entries Selected"}}) {
    bar->UpdateSelectionCount(c.count);
    EXPECT_EQ(bar->PaneText(QMStatusBar::kSelection), c.text);
  }
  char db[] = "PERSONAL";
  bar->UpdateDbName(db, 0);
  // The pane shows the name with just its first letter in upper case, while DbName() below still
  // returns capitals.
  EXPECT_EQ(bar->PaneText(QMStatusBar::kDbLine), "Personal");
  char longDb[] = "ABCDEFGHIJKLMNOP";
  bar->UpdateDbName(longDb, 0);
  EXPECT_STREQ(bar->DbName(), "ABCDEFGH") << "cut to 8 characters, never past the field";
  std::string longUser(200, 'u');
  bar->UpdateUserName(longUser.data());
  EXPECT_EQ(std::strlen(bar->UserName()), 20u);
  // A null name empties the pane instead of leaving the old name there.
  bar->UpdateDbName(nullptr, 1);
  EXPECT_EQ(bar->PaneText(QMStatusBar::kDbLine), "");
  EXPECT_EQ(bar->PaneText(QMStatusBar::kUserCol), "") << "the user pane stays empty";
  // Editor mode reuses the database and user panes for line and column, so it is switched on
  // before those values are checked.
  bar->EditorMode(1);
  bar->UpdateLineCol(12, 7);
  bar->UpdateInsertFlag(1);
  EXPECT_EQ(bar->PaneText(QMStatusBar::kDbLine), "Line: 12");
  EXPECT_EQ(bar->PaneText(QMStatusBar::kUserCol), "Char: 7");
  EXPECT_EQ(bar->PaneText(QMStatusBar::kInsOv), "Ins");
  bar->UpdateInsertFlag(0);
  EXPECT_EQ(bar->PaneText(QMStatusBar::kInsOv), "Ov");
  bar->UpdateReadOnlyFlag(1);
  EXPECT_EQ(bar->PaneText(QMStatusBar::kReadOnly), "RO");
  EXPECT_EQ(bar->PaneText(QMStatusBar::kText), "Ready");
}

TEST_F(StatusBar, UpdatesInvalidateOnlyTheirPanesAndPaintWhenRedrawIsOn) {
  SendMessage(bar->HWindow, WM_SIZE, 0, MAKELONG(600, 30));
  // Paints whatever is pending first; otherwise the update rectangle read below would also hold
  // areas left from creation and sizing.
  UpdateWindow(bar->HWindow);
  bar->SetRedrawStatus(0);
  bar->UpdateSelectionCount(3);
  RECT dirty{};
  ASSERT_TRUE(GetUpdateRect(bar->HWindow, &dirty, FALSE));
  EXPECT_EQ(dirty.left, bar->PaneRect(QMStatusBar::kSelection).left);
  EXPECT_EQ(dirty.right, bar->PaneRect(QMStatusBar::kSelection).right);
  bar->SetRedrawStatus(1);
  // GetUpdateRect returns zero when nothing is waiting to be painted.
  EXPECT_FALSE(GetUpdateRect(bar->HWindow, &dirty, FALSE)) << "painted at once";
  // Editor mode changes database, user and Ins/Ov, not the date.
  bar->SetRedrawStatus(0);
  bar->EditorMode(1);
  ASSERT_TRUE(GetUpdateRect(bar->HWindow, &dirty, FALSE));
  // The update rectangle is one box around all invalid areas, so its edges prove that nothing left
  // of the database pane or right of Ins/Ov was touched.
  EXPECT_EQ(dirty.left, bar->PaneRect(QMStatusBar::kDbLine).left);
  EXPECT_EQ(dirty.right, bar->PaneRect(QMStatusBar::kInsOv).right);
  bar->SetRedrawStatus(1);
}

TEST_F(StatusBar, TheHelpLineCoversTheBarUntilEnded) {
  SendMessage(bar->HWindow, WM_SIZE, 0, MAKELONG(600, 30));
  platform::gdi::StartWindowLog(bar->HWindow);
  bar->UpdateHelp(5);
  bool shown = false;
  for (const auto& e : platform::gdi::WindowLog(bar->HWindow))
    shown |= e.text == "Opens the address book";
  EXPECT_TRUE(shown);
  platform::gdi::StopWindowLog(bar->HWindow);
  platform::gdi::StartWindowLog(bar->HWindow);
  bar->UpdateSelectionCount(2);
  // The largest unsigned value ends the help line. The count set while help was up must then
  // appear in the log, which spans both calls.
  bar->UpdateHelp(static_cast<unsigned>(-1));
  bool panes = false;
  for (const auto& e : platform::gdi::WindowLog(bar->HWindow)) panes |= e.text == "2 Entries Selected";
  EXPECT_TRUE(panes);
  platform::gdi::StopWindowLog(bar->HWindow);
}
