// Cursors and icons: the system's shapes, a module's shared ones, and the current cursor.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "vlplatform/modules.h"
#include "vlplatform/resources.h"
#include "vlplatform/ui_state.h"

using platform::HandleKind;

namespace {

// Three rows of four characters, which is where the width of 4 and height of 3 that DescribeCursor
// is later expected to answer come from. Changing the picture means changing those numbers too.
const std::vector<std::string> kShape = {
    "#.. ",
    "##. ",
    "###.",
};

// The static is set by the first call, so the module and its resources are registered once however
// many tests ask for it, and in whatever order they run.
HINSTANCE Module() {
  static HINSTANCE module = [] {
    HINSTANCE m = platform::RegisterModule("MENUSCUR.DLL");
    platform::res::AddCursor(m, "Hyperlink", 1, 2, kShape);
    platform::res::AddCursor(m, 12, 0, 0, kShape);
    platform::res::AddIcon(m, "Organizer", kShape);
    return m;
  }();
  return module;
}

}  // namespace

// System shapes are loaded with a null instance. Each one is loaded twice to show that the handle
// stays the same, then given to the destroy call, which has to refuse it.
TEST(MenusCursors, SystemShapesAreMadeOnceAndNeverDestroyed) {
  struct Shape {
    LPCSTR id;
    const char* name;
  };
  const Shape cursors[] = {
      {IDC_ARROW, "IDC_ARROW"},   {IDC_IBEAM, "IDC_IBEAM"},       {IDC_WAIT, "IDC_WAIT"},
      {IDC_CROSS, "IDC_CROSS"},   {IDC_UPARROW, "IDC_UPARROW"},   {IDC_SIZE, "IDC_SIZE"},
      {IDC_ICON, "IDC_ICON"},     {IDC_SIZENWSE, "IDC_SIZENWSE"}, {IDC_SIZENESW, "IDC_SIZENESW"},
      {IDC_SIZEWE, "IDC_SIZEWE"}, {IDC_SIZENS, "IDC_SIZENS"},
  };
  // Two ids sharing one handle would collapse into a single entry, so the size check after the
  // loop proves that the 11 cursors are all distinct.
  std::set<uint16_t> seen;
  for (const Shape& s : cursors) {
    SCOPED_TRACE(s.name);
    HCURSOR c = LoadCursor(HINSTANCE{}, s.id);
    ASSERT_NE(c, HCURSOR{});
    EXPECT_EQ(LoadCursor(HINSTANCE{}, s.id), c);
    seen.insert(HandleValue(c));
    platform::ui::CursorInfo info = platform::ui::DescribeCursor(c);
    EXPECT_TRUE(info.valid);
    EXPECT_TRUE(info.system);
    EXPECT_EQ(info.name, s.name);
    EXPECT_EQ(info.width, GetSystemMetrics(SM_CXCURSOR));
    EXPECT_FALSE(DestroyCursor(c));
    // The refusal above is not enough by itself: the handle must still describe a live cursor
    // afterwards.
    EXPECT_TRUE(platform::ui::DescribeCursor(c).valid);
  }
  EXPECT_EQ(seen.size(), std::size(cursors));

  const Shape icons[] = {{IDI_APPLICATION, "IDI_APPLICATION"},
                         {IDI_HAND, "IDI_HAND"},
                         {IDI_QUESTION, "IDI_QUESTION"},
                         {IDI_EXCLAMATION, "IDI_EXCLAMATION"},
                         {IDI_ASTERISK, "IDI_ASTERISK"}};
  for (const Shape& s : icons) {
    SCOPED_TRACE(s.name);
    HICON i = LoadIcon(HINSTANCE{}, s.id);
    ASSERT_NE(i, HICON{});
    EXPECT_EQ(LoadIcon(HINSTANCE{}, s.id), i);
    EXPECT_EQ(platform::ui::DescribeIcon(i).name, s.name);
    // The icon's raw value is passed off as a cursor. It must be turned down because of its kind,
    // although the number itself belongs to a live handle.
    EXPECT_FALSE(platform::ui::DescribeCursor(static_cast<HCURSOR>(HandleValue(i))).valid);
    EXPECT_FALSE(DestroyIcon(i));
  }
  // Icons and cursors with the same number are different shapes of different kinds.
  EXPECT_NE(HandleValue(LoadIcon(HINSTANCE{}, IDI_APPLICATION)),
            HandleValue(LoadCursor(HINSTANCE{}, IDC_ARROW)));
  // A number that no system shape has, and a null id, both answer the null handle.
  EXPECT_EQ(LoadCursor(HINSTANCE{}, MAKEINTRESOURCE(32700)), HCURSOR{});
  EXPECT_EQ(LoadCursor(HINSTANCE{}, nullptr), HCURSOR{});
  // A module asked for a system number looks in its own resources only.
  EXPECT_EQ(LoadCursor(Module(), IDC_ARROW), HCURSOR{});
}

TEST(MenusCursors, ModuleShapesAreSharedAndCountTheirLoads) {
  // System cursors loaded by an earlier test stay alive, so the handle counts below are compared
  // with this starting point and not with zero.
  size_t before = platform::LiveHandleCount(HandleKind::Cursor);
  HCURSOR link = LoadCursor(Module(), "Hyperlink");
  ASSERT_NE(link, HCURSOR{});
  // Names match in any case. This also counts as a second load of the same cursor, so two destroys
  // are needed further down.
  EXPECT_EQ(LoadCursor(Module(), "HYPERLINK"), link);
  platform::ui::CursorInfo info = platform::ui::DescribeCursor(link);
  EXPECT_FALSE(info.system);
  EXPECT_EQ(info.name, "Hyperlink");
  EXPECT_EQ(info.module, Module());
  EXPECT_EQ(info.width, 4);
  EXPECT_EQ(info.height, 3);
  EXPECT_EQ(info.hotX, 1);
  EXPECT_EQ(info.hotY, 2);

  HCURSOR numbered = LoadCursor(Module(), MAKEINTRESOURCE(12));
  ASSERT_NE(numbered, HCURSOR{});
  // The text "#12" and the number 12 name one resource, so this is a second load of it and makes
  // no new handle.
  EXPECT_EQ(LoadCursor(Module(), "#12"), numbered);
  EXPECT_EQ(platform::ui::DescribeCursor(numbered).name, "#12");
  EXPECT_EQ(LoadCursor(Module(), "Missing"), HCURSOR{});
  // Four loads succeeded but made only two handles, one per resource, and the failed load of
  // "Missing" added none.
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Cursor), before + 2);

  // Two loads of "Hyperlink": the first destroy leaves it, the second frees it.
  EXPECT_TRUE(DestroyCursor(link));
  EXPECT_TRUE(platform::ui::DescribeCursor(link).valid);
  EXPECT_TRUE(DestroyCursor(link));
  EXPECT_FALSE(platform::ui::DescribeCursor(link).valid);
  EXPECT_FALSE(DestroyCursor(link));
  // Loaded once by number and once as "#12", so it takes two destroys to free it.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(DestroyCursor(numbered));
  EXPECT_EQ(platform::LiveHandleCount(HandleKind::Cursor), before);
  // Loading again after the last destroy makes it afresh.
  HCURSOR again = LoadCursor(Module(), "hyperlink");
  EXPECT_TRUE(platform::ui::DescribeCursor(again).valid);
  DestroyCursor(again);

  HICON icon = LoadIcon(Module(), "organizer");
  ASSERT_NE(icon, HICON{});
  EXPECT_EQ(platform::ui::DescribeIcon(icon).name, "organizer");  // as the load named it
  EXPECT_EQ(LoadCursor(Module(), "Organizer"), HCURSOR{});        // an icon is no cursor
  EXPECT_TRUE(DestroyIcon(icon));
  // The icon was loaded once, so the first destroy freed it and this one finds nothing.
  EXPECT_FALSE(DestroyIcon(icon));
}

TEST(MenusCursors, SetCursorAnswersThePreviousOneAndShowCursorCounts) {
  HCURSOR arrow = LoadCursor(HINSTANCE{}, IDC_ARROW);
  HCURSOR wait = LoadCursor(HINSTANCE{}, IDC_WAIT);
  // Loaded once in this test, so the single DestroyCursor below is its last, provided that other
  // tests have given back their own loads.
  HCURSOR link = LoadCursor(Module(), "Hyperlink");
  // Another test may have left a cursor set. Clearing it makes the answer of the next SetCursor
  // known.
  SetCursor(HCURSOR{});
  EXPECT_EQ(SetCursor(arrow), HCURSOR{});
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(platform::ui::CurrentCursorName(), "IDC_WAIT");
  EXPECT_EQ(SetCursor(link), wait);
  EXPECT_EQ(platform::ui::CurrentCursorName(), "Hyperlink");
  // Something that is no cursor changes nothing.
  EXPECT_EQ(SetCursor(static_cast<HCURSOR>(HandleValue(LoadIcon(HINSTANCE{}, IDI_HAND)))),
            HCURSOR{});
  // The refused call answered null, which could also mean that no cursor was set before, so the
  // current cursor is checked separately.
  EXPECT_EQ(GetCursor(), link);
  // The current cursor freed with its last load is no longer current.
  DestroyCursor(link);
  EXPECT_EQ(GetCursor(), HCURSOR{});
  EXPECT_EQ(platform::ui::CurrentCursorName(), "");

  // The count is read first because its starting value is not assumed. ShowCursor answers the
  // count after the change, so two hides give start - 1 and start - 2, and two shows bring it back
  // for later tests.
  int start = platform::ui::CursorDisplayCount();
  EXPECT_EQ(ShowCursor(FALSE), start - 1);
  EXPECT_EQ(ShowCursor(FALSE), start - 2);
  EXPECT_EQ(ShowCursor(TRUE), start - 1);
  EXPECT_EQ(ShowCursor(TRUE), start);
  EXPECT_EQ(platform::ui::CursorDisplayCount(), start);
}
