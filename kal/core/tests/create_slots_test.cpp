// Controls living in windows of other classes are bound through the library's 200 window
// slots; every call maps a handle back to its state, and a handle of no control records 129.
#include "testsupport/create_support.h"
#include "core/library/message_codes.h"

using namespace create;

namespace {

HWND MakeForeign(HWND parent) {
  RegisterClasses();
  return CreateWindow("CreateForeign", "", WS_CHILD, 0, 0, 50, 50, parent, HMENU{},
                      platform::ProgramInstance(), nullptr);
}

// Builds a control in a window of the host's class, as a host that feeds the control its
// messages does at the window's creation.
int16_t AttachControl(HWND foreign) {
  CREATESTRUCT cs{};
  cs.style = WS_CHILD | KAL_WORD_WRAP;
  cs.hwndParent = GetParent(foreign);
  cs.cx = 50;
  cs.cy = 50;
  cs.lpszName = "";
  return kal::InitKal(foreign, &cs);
}

TEST(CreateSlots, TwoHundredForeignWindowsThenMessage117ThenReuse) {
  HWND host = MakeHost();
  Live before = Count();
  KALSETFLAGS(HWND{}, 1, 0x4);
  std::vector<HWND> foreign;
  for (int i = 0; i < 200; ++i) {
    HWND w = MakeForeign(host);
    ASSERT_EQ(AttachControl(w), 1) << i;
    foreign.push_back(w);
  }
  EXPECT_EQ(kal::Lib().windowSlotsUsed, 200);
  kal::WindowState* s = kal::GetWindowState(foreign[7]);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->slotBound, 1);
  EXPECT_EQ(s->hWnd, foreign[7]);
  EXPECT_EQ(GetWindowLong(foreign[7], 0), 0);

  HWND extra = MakeForeign(host);
  KALRESETLASTMESSAGE();
  EXPECT_EQ(AttachControl(extra), 0);
  char text[80] = {};
  char tag[100] = {};
  EXPECT_EQ(KALGETLASTMESSAGE(text, tag), kal::kMsgWindowSlotsFull);
  EXPECT_STREQ(text, "Ran out of non-standard window slots.");
  EXPECT_STREQ(tag, "InitKal");
  EXPECT_EQ(kal::Lib().openWindowCount, 200);

  // Closing a slot-bound control destroys its window and frees the slot for the next one.
  HWND gone = foreign[7];
  EXPECT_EQ(CLOSEKAL(gone, 0), 1);
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(kal::Lib().windowSlots[7].inUse, 0);
  EXPECT_EQ(AttachControl(extra), 1);
  EXPECT_EQ(kal::Lib().windowSlots[7].hwnd, extra);
  EXPECT_EQ(kal::Lib().windowSlotsUsed, 200);
  foreign[7] = extra;

  for (HWND w : foreign) EXPECT_EQ(CLOSEKAL(w, 0), 1);
  KALSETFLAGS(HWND{}, 0, 0x4);
  EXPECT_EQ(kal::Lib().openWindowCount, 0);
  platform::input::Pump();
  EXPECT_EQ(Count(), before);
  DestroyWindow(host);
}

TEST(CreateSlots, HandlesOfNoControlRecord129WithoutABox) {
  HWND host = MakeHost();
  platform::user::ClearLog();
  KALRESETLASTMESSAGE();
  char tag[100] = {};
  // A tag recorded before stays.
  std::strcpy(kal::Lib().lastMessageTag, "Earlier");
  for (HWND h : {host, HWND{}, static_cast<HWND>(0x7777)}) {
    kal::Lib().lastMessageCode = 0;
    EXPECT_EQ(kal::GetWindowState(h), nullptr);
    EXPECT_EQ(KALGETLASTMESSAGE(nullptr, tag), kal::kMsgInvalidWindowHandle);
    EXPECT_STREQ(tag, "Earlier");
  }
  EXPECT_EQ(CLOSEKAL(host, 0), 0);
  EXPECT_TRUE(IsWindow(host));
  EXPECT_TRUE(Boxes().empty());
  KALRESETLASTMESSAGE();
  DestroyWindow(host);
}

TEST(CreateSlots, TheClassNameIsComparedOnItsFirstEighteenCharactersWithoutCase) {
  HWND host = MakeHost();
  CreateArgs a = Args(host);
  HWND w = CREATEKALWINDOW(&a);
  ASSERT_NE(w, HWND{});
  EXPECT_TRUE(kal::IsControlClass(w));
  EXPECT_FALSE(kal::IsControlClass(host));
  // The class was registered application-global: a window made under another instance with
  // the name in another case is a control window too.
  HWND other = CreateWindow("vlkal16class", "", WS_CHILD, 0, 0, 100, 100, host, HMENU{},
                            HINSTANCE{}, nullptr);
  ASSERT_NE(other, HWND{});
  EXPECT_NE(kal::GetWindowState(other), nullptr);
  EXPECT_EQ(CLOSEKAL(other, 0), 1);
  EXPECT_EQ(CLOSEKAL(w, 0), 1);
  DestroyWindow(host);
}

}  // namespace
