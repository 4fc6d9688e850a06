// The dialog base as a host runs it: a modal dialog with a smart-button map pressed through
// the scripted user, the help-id cell, the main window's 1788 and 1789, maps that end early,
// Help, merging a template into a placeholder, and snapshots for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "test_resources.h"
#include "ui_fixture.h"
#include "vlplatform/gdi.h"
#include "vlplatform/resources.h"
#include "vlplatform/user.h"
#include "vltest.h"
#include "vlui/dialog.h"
#include "vlui/smart_buttons.h"

namespace {

using platform::res::Bytes;
using platform::res::DialogBuilder;

using vltest::kPlaceholder;

// Runs UIQMDialog and UIQMMergeDialog against dialog templates and smart-button maps that are
// built in memory and added as resources. The resources must be in place before a dialog object is
// made, because the constructor already reads the map and creates the button objects. The
// constructor also writes the dialog's help id into a cell shared with the host, and deleting the
// object puts the former value back. Results are read from that cell, from the main window's
// message log, from the child list, and from the platform's log of requests.
constexpr int kDlg = 3000, kMergeDlg = 3100, kPage = 3200;

using vltest::Words;

class Dialogs : public vltest::UiFixture {
 protected:
  void SetUp() override {
    // The base comes first, since it provides the app whose instance is used on the next line.
    UiFixture::SetUp();
    HINSTANCE me = app->GetInstance();
    DialogBuilder d(WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 180, 70, "Print Options");
    d.Font(8, "MS Sans Serif").Label("Print the selected pages?", -1, 8, 8, 160, 10);
    d.DefPushButton("OK", IDOK, 8, 40, 50, 20).PushButton("Cancel", IDCANCEL, 64, 40, 50, 20);
    d.PushButton("&Help", vlui::kIdHelp, 120, 40, 50, 20);
    // In the host's module and, beside VLUI's own button faces, in VLUI's.
    for (HINSTANCE m : {me, vlui::Instance()}) {
      platform::res::AddResource(m, RT_DIALOG, kDlg, d.Build());
      // A map record is four 16-bit words: a button type, the control's id, a zero here, and a
      // bitmap id. This map has three records and no terminator, so its size ends it.
      platform::res::AddResource(m, vlui::kSmartButtonMapType, kDlg,
                                 Words({8903, IDOK, 0, vlui::kBmpOk, 8903, IDCANCEL, 0,
                                        vlui::kBmpCancel, 8903, vlui::kIdHelp, 0,
                                        vlui::kBmpHelp}));
    }
    platform::res::AddStrings(me, {{1, "Save changes and close window"}});
  }
  // Keeps only the two modal notices, in order of arrival, so unrelated messages in the log do not
  // disturb the comparison.
  std::vector<UINT> Notices() const {
    std::vector<UINT> n;
    for (UINT m : main->messages)
      if (m == vlui::kMsgModalActivated || m == vlui::kMsgModalDestroyed) n.push_back(m);
    return n;
  }
  // Every dialog made here has help id 420. Without a module the app's is used, and a null cell
  // means there is no help id to write or restore. The caller deletes the dialog.
  UIQMDialog* Make(int resId, unsigned long* cell, const char* helpFile = "ORG.HLP",
                   owl::TModule* module = nullptr) {
    return new UIQMDialog(420, main, resId, cell, helpFile, &brushes, nullptr, &balloon,
                          palettes.get(), module ? module : app.get());
  }
};

}  // namespace

TEST_F(Dialogs, AModalDialogWithAMapAnnouncesItselfOnceAndEndsWith1789) {
  // Execute does not return until somebody answers the dialog. The script does so by pressing OK,
  // and its responder has to be installed before Execute runs.
  platform::user::Script script;
  HWND seen{};
  script.Dialog([&](platform::user::Dialog& d) {
    seen = d.hwnd();
    d.Press(IDOK);
  });
  platform::user::ScopedResponder use(script);
  helpCell = 17;
  // VLUI's module is given because the button faces named in the map are found there; the handles
  // checked below would otherwise have nothing to load from.
  UIQMDialog* dlg = Make(kDlg, &helpCell, "ORG.HLP", vlui::Module());
  EXPECT_EQ(helpCell, 420u);
  // The dialog has no window yet at this point, so these objects come from the constructor alone.
  for (int id : {int{IDOK}, int{IDCANCEL}, int{vlui::kIdHelp}}) {
    auto* b = dynamic_cast<UIBitmapTextSmartButton*>(dlg->ChildWithId(id));
    ASSERT_NE(b, nullptr) << id;
    ASSERT_NE(b->Bitmap(), nullptr) << id;
    EXPECT_NE(b->Bitmap()->Handle(), HBITMAP{}) << id;
  }
  // Emptied so that the notices compared below come from Execute and delete only.
  main->messages.clear();
  EXPECT_EQ(dlg->Execute(), IDOK);
  EXPECT_NE(seen, HWND{});
  // Ending the dialog does not send the second notice; only deleting the object does.
  EXPECT_EQ(Notices(), std::vector<UINT>{vlui::kMsgModalActivated});
  delete dlg;
  EXPECT_EQ(Notices(), (std::vector<UINT>{vlui::kMsgModalActivated, vlui::kMsgModalDestroyed}));
  EXPECT_EQ(helpCell, 17u) << "the old help id is back";
}

TEST_F(Dialogs, TheHelpIdCellFollowsActivationAndNestedDialogs) {
  // The cell goes 17, 420 from the constructor, 5 from outside, 420 on activation, 77 from the
  // inner dialog, then 420 and 17 as the two are deleted. Each dialog restores what it found when
  // it was made, so nested ones must go in reverse order; the 5 is not brought back.
  helpCell = 17;
  UIQMDialog* outer = Make(kDlg, &helpCell);
  ASSERT_TRUE(outer->Create());
  EXPECT_FALSE(outer->IsModal);
  helpCell = 5;  // another window wrote its own
  SendMessage(outer->HWindow, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(helpCell, 420u);
  // The inner dialog is not given a window: construction and deletion are enough to move the help
  // id.
  auto* inner = new UIQMDialog(77, outer, kDlg, &helpCell, "ORG.HLP", &brushes, nullptr,
                               &balloon, palettes.get(), app.get());
  EXPECT_EQ(helpCell, 77u);
  delete inner;
  EXPECT_EQ(helpCell, 420u);
  main->messages.clear();
  delete outer;
  EXPECT_EQ(helpCell, 17u);
  EXPECT_TRUE(Notices().empty()) << "a modeless dialog sends neither 1788 nor 1789";
}

TEST_F(Dialogs, HelpOpensTheTopicOrTheIndexAndNothingWithoutAFile) {
  platform::user::ClearLog();
  helpCell = 0;
  struct Case {
    unsigned long* cell;
    const char* file;
    UINT command;
  };
  // A cell and a file open the topic, a file without a cell opens the index, and an empty file
  // name asks for nothing even though the cell is there.
  for (Case c : {Case{&helpCell, "ORG.HLP", HELP_CONTEXT}, Case{nullptr, "ORG.HLP", HELP_INDEX},
                 Case{&helpCell, "", 0}}) {
    platform::user::ClearLog();
    UIQMDialog* d = Make(kDlg, c.cell, c.file);
    ASSERT_TRUE(d->Create());
    SendMessage(d->HWindow, WM_COMMAND, vlui::kIdHelp, 0);
    auto help = platform::user::LogOf(platform::user::Request::WinHelp);
    if (c.command == 0) {
      EXPECT_TRUE(help.empty());
    } else {
      ASSERT_EQ(help.size(), 1u);
      EXPECT_EQ(help[0].flags, c.command);
      if (c.command == HELP_CONTEXT) {
        // The topic number is the dialog's own help id, not the 0 the cell held before.
        EXPECT_EQ(help[0].data, 420);
      }
    }
    delete d;
  }
}

TEST_F(Dialogs, MapsEndAtTheirTerminatorOrTheirSize) {
  HINSTANCE me = app->GetInstance();
  DialogBuilder d(WS_POPUP | WS_CAPTION, 0, 0, 200, 100, "Many");
  for (int i = 0; i < 10; ++i) d.PushButton("B", 200 + i, 4 + 18 * i, 4, 16, 12);
  platform::res::AddResource(me, RT_DIALOG, 3300, d.Build());
  // The second record has type 0 and ends the map. Control 201 gets no button object, and neither
  // does 202, although its record is well formed.
  platform::res::AddResource(me, vlui::kSmartButtonMapType, 3300,
                             Words({8901, 200, 0, 0, 0, 201, 0, 0, 8901, 202, 0, 0}));
  Bytes eight;
  for (int i = 0; i < 10; ++i) {
    Bytes r = Words({8901, static_cast<uint16_t>(200 + i), 0, 0});
    eight.insert(eight.end(), r.begin(), r.end());
  }
  // A record takes 8 bytes, so the ten make 80 and cutting at 64 leaves exactly eight whole ones.
  eight.resize(64);  // eight records, no terminator
  platform::res::AddResource(me, RT_DIALOG, 3301, d.Build());
  platform::res::AddResource(me, vlui::kSmartButtonMapType, 3301, eight);
  struct Case {
    int resId;
    int buttons;
  };
  // The third id has no map at all, which gives a dialog without button objects and no failure.
  for (Case c : {Case{3300, 1}, Case{3301, 8}, Case{kMergeDlg, 0}}) {
    UIQMDialog* dlg = Make(c.resId, nullptr);
    EXPECT_EQ(dlg->NumChildren(), c.buttons) << c.resId;
    delete dlg;
  }
}

TEST_F(Dialogs, MergingPoursATemplateIntoThePlaceholderAndDestroyingEmptiesIt) {
  HINSTANCE me = app->GetInstance();
  platform::res::AddResource(me, RT_DIALOG, kMergeDlg, vltest::MergeHostTemplate());
  platform::res::AddResource(me, RT_DIALOG, kPage, vltest::MergePageTemplate());
  // Of the page's controls only 62 is in the map, so 61 is merged as a plain control and 62 also
  // gets a button object.
  platform::res::AddResource(me, vlui::kSmartButtonMapType, kPage, Words({8901, 62, 0, 0}));

  auto* dlg = new UIQMMergeDialog(main, kMergeDlg, nullptr, "", &brushes, nullptr, &balloon,
                                  palettes.get(), app.get());
  ASSERT_TRUE(dlg->Create());
  // A template that cannot be found answers 0, and the dialog can still take the next merge.
  EXPECT_EQ(dlg->MergeControlsIntoDlg(kPlaceholder, me, MAKEINTRESOURCE(9999)), 0);
  ASSERT_EQ(dlg->MergeControlsIntoDlg(kPlaceholder, me, MAKEINTRESOURCE(kPage)), 1);
  HWND wrap = GetDlgItem(dlg->HWindow, 61);
  ASSERT_NE(wrap, HWND{});
  RECT place{}, r{};
  GetWindowRect(GetDlgItem(dlg->HWindow, kPlaceholder), &place);
  GetWindowRect(wrap, &r);
  RECT units{10, 10, 70, 20};
  // The template gives positions in dialog units, whose size in pixels depends on the dialog's
  // font. Converting the 10 through the same dialog makes the comparison independent of the font.
  MapDialogRect(dlg->HWindow, &units);
  EXPECT_EQ(r.left - place.left, units.left) << "moved by the placeholder's offset";
  auto* more = dynamic_cast<UISmartButton*>(dlg->ChildWithId(62));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->HWindow, GetDlgItem(dlg->HWindow, 62)) << "bound to the merged control";
  // A second merge adds a second set; destroying removes both and the buttons' objects.
  ASSERT_EQ(dlg->MergeControlsIntoDlg(kPlaceholder, me, MAKEINTRESOURCE(kPage)), 1);
  dlg->DestroyControlsInChangeableArea(kPlaceholder);
  EXPECT_EQ(GetDlgItem(dlg->HWindow, 61), HWND{});
  EXPECT_EQ(GetDlgItem(dlg->HWindow, 62), HWND{});
  // One object per record of the map is deleted; what is left of the first merge has no window.
  for (owl::TWindow* c : dlg->Children()) {
    if (c->GetId() == 62) {
      EXPECT_EQ(c->HWindow, HWND{});
    }
  }
  // The placeholder itself survives, so the area can be filled again, and controls outside it are
  // untouched.
  EXPECT_NE(GetDlgItem(dlg->HWindow, kPlaceholder), HWND{});
  EXPECT_NE(GetDlgItem(dlg->HWindow, IDOK), HWND{});
  delete dlg;
}

TEST_F(Dialogs, SnapshotsOfADialogWithSmartButtonsABalloonAndTheStatusBar) {
  const std::string dir = vltest::MakeScratchDir("snapshots");
  // With the variable set, the pictures go to that directory instead of the scratch one.
  const std::string keep = std::getenv("VL_SNAPSHOT_DIR") ? std::getenv("VL_SNAPSHOT_DIR") : dir;
  auto* bar = new QMStatusBar(main, &brushes, palettes.get(), 0, app.get());
  // Position and size are set before Create, which is when OWL uses them for the window.
  bar->Attr.Y = 340;
  bar->Attr.W = 600;
  bar->Attr.H = 30;
  ASSERT_TRUE(bar->Create());
  SendMessage(bar->HWindow, WM_SIZE, 0, MAKELONG(600, 30));
  char db[] = "PERSONAL";
  bar->UpdateDbName(db, 0);
  bar->UpdateSelectionCount(2);
  bar->UpdateEmailFlag(1);
  // Paints at once; the image is saved without a message loop running in between.
  UpdateWindow(main->HWindow);
  EXPECT_TRUE(platform::SaveWindowImage(main->HWindow, keep + "/status_bar.png"));

  UIQMDialog* dlg = Make(kDlg, nullptr, "ORG.HLP", vlui::Module());
  ASSERT_TRUE(dlg->Create());
  // A mouse move over OK is what brings up the balloon whose picture is taken below.
  SendMessage(GetDlgItem(dlg->HWindow, IDOK), WM_MOUSEMOVE, 0, MAKELONG(4, 4));
  ASSERT_NE(balloon, nullptr);
  // The buttons are child windows, so they have to be included for the dialog's picture to show
  // them.
  RedrawWindow(dlg->HWindow, nullptr, HRGN{}, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(platform::SaveWindowImage(dlg->HWindow, keep + "/dialog.png"));
  // Shows the balloon without activating it, so the dialog keeps its activation.
  ShowWindow(balloon->HWindow, SW_SHOWNA);
  UpdateWindow(balloon->HWindow);
  EXPECT_TRUE(platform::SaveWindowImage(balloon->HWindow, keep + "/balloon.png"));
  // This only proves that something was written; how the pictures look is left to the person who
  // opens them.
  for (const char* f : {"/status_bar.png", "/dialog.png", "/balloon.png"})
    EXPECT_GT(std::filesystem::file_size(keep + f), 100u) << f;
  delete dlg;
}
