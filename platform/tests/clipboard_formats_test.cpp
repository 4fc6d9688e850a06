// Registered formats and their names, and what the clipboard offers: availability, count,
// enumeration order and the priority list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard_test_support.h"
#include "windows.h"

using namespace cliptest;

namespace {

TEST(ClipboardFormats, RegisteredFormatsShareTheGlobalAtoms) {
  UINT rtf = RegisterClipboardFormat("Rich Text Format");
  UINT native = RegisterClipboardFormat("Native");
  EXPECT_GE(rtf, 0xC000u);
  EXPECT_LE(rtf, 0xFFFFu);
  EXPECT_NE(rtf, native);
  EXPECT_EQ(RegisterClipboardFormat("RICH TEXT FORMAT"), rtf);
  EXPECT_EQ(GlobalFindAtom("rich text format"), rtf);
  EXPECT_EQ(RegisterWindowMessage("ObjectLink"), RegisterClipboardFormat("objectlink"));

  struct Name {
    UINT format;
    int size;
    int answer;
    const char* text;  // what the buffer holds afterwards
  };
  const Name names[] = {
      {rtf, 64, 16, "Rich Text Format"},  // the name as first registered
      {rtf, 5, 4, "Rich"},                // cut to the buffer, ended
      {native, 64, 6, "Native"},
      {CF_TEXT, 64, 0, "unchanged"},  // predefined formats have no name
      {CF_PRIVATEFIRST, 64, 0, "unchanged"},
      {0xFFF0, 64, 0, ""},  // never registered
  };
  for (const Name& n : names) {
    char buffer[64] = "unchanged";
    EXPECT_EQ(GetClipboardFormatName(n.format, buffer, n.size), n.answer) << n.format;
    EXPECT_STREQ(buffer, n.text) << n.format;
  }
  char buffer[8] = "x";
  EXPECT_EQ(GetClipboardFormatName(rtf, buffer, 0), 0);
  EXPECT_EQ(GetClipboardFormatName(rtf, nullptr, 8), 0);
  // Names that are not names register nothing.
  EXPECT_EQ(RegisterClipboardFormat(nullptr), 0u);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
  EXPECT_EQ(RegisterClipboardFormat("#12"), 0u);
  EXPECT_EQ(RegisterClipboardFormat(MAKEINTATOM(12)), 0u);
  EXPECT_EQ(RegisterClipboardFormat(std::string(300, 'a').c_str()), 0u);
}

TEST(ClipboardFormats, EnumerationListsFormatsAsSetThenThoseMadeFromThem) {
  UINT rtf = RegisterClipboardFormat("Rich Text Format");
  HWND w = MakeWindow();
  ASSERT_TRUE(OpenClipboard(w));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  SetClipboardData(rtf, TextBlock("{\\rtf1}"));
  SetClipboardData(CF_BITMAP, CreateBitmap(4, 4, 1, 1, nullptr));
  SetClipboardData(CF_TEXT, TextBlock("t"));
  SetClipboardData(CF_METAFILEPICT, HANDLE{});
  // Replacing a format keeps its place.
  SetClipboardData(rtf, TextBlock("{\\rtf1 again}"));
  const std::vector<UINT> offered{rtf, CF_BITMAP, CF_TEXT, CF_METAFILEPICT, CF_OEMTEXT, CF_DIB};
  EXPECT_EQ(Enumerated(), offered);
  EXPECT_EQ(CountClipboardFormats(), 6);
  // Making a format does not move it, and a format not offered ends the list.
  EXPECT_NE(GetClipboardData(CF_OEMTEXT), HANDLE{});
  EXPECT_EQ(Enumerated(), offered);
  EXPECT_EQ(EnumClipboardFormats(CF_DIB), 0u);
  EXPECT_EQ(EnumClipboardFormats(CF_WAVE), 0u);
  // Setting a made format makes it the owner's, listed after the others it set.
  SetClipboardData(CF_OEMTEXT, TextBlock("o"));
  EXPECT_EQ(Enumerated(),
            (std::vector<UINT>{rtf, CF_BITMAP, CF_TEXT, CF_METAFILEPICT, CF_OEMTEXT, CF_DIB}));
  SetClipboardData(CF_DIB, HANDLE{});
  EXPECT_EQ(Enumerated(),
            (std::vector<UINT>{rtf, CF_BITMAP, CF_TEXT, CF_METAFILEPICT, CF_OEMTEXT, CF_DIB}));
  EXPECT_EQ(TextOf(GetClipboardData(CF_OEMTEXT)), "o");
  EmptyClipboard();
  CloseClipboard();
  DestroyWindow(w);
}

TEST(ClipboardFormats, PriorityListAnswersTheFirstOffered) {
  UINT rtf = RegisterClipboardFormat("Rich Text Format");
  UINT list[] = {rtf, CF_METAFILEPICT, CF_DIB, CF_BITMAP};
  EXPECT_EQ(GetPriorityClipboardFormat(list, 4), 0);  // empty clipboard
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  struct Case {
    const char* what;
    std::vector<UINT> set;
    int answer;
  };
  const Case cases[] = {
      {"none of the list", {CF_TEXT}, -1},
      {"a later one", {CF_TEXT, CF_DIB}, CF_DIB},
      {"the first wins over the order set", {CF_BITMAP, CF_METAFILEPICT}, CF_METAFILEPICT},
      {"one made from another counts", {CF_BITMAP}, CF_DIB},
      {"registered first", {CF_DIB, rtf}, static_cast<int>(rtf)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EmptyClipboard();
    for (UINT f : c.set) SetClipboardData(f, HANDLE{});
    CloseClipboard();
    EXPECT_EQ(GetPriorityClipboardFormat(list, 4), c.answer) << c.what;
    for (UINT f : c.set) EXPECT_TRUE(IsClipboardFormatAvailable(f)) << c.what;
  }
  EXPECT_EQ(GetPriorityClipboardFormat(list, 0), -1);
  EXPECT_EQ(GetPriorityClipboardFormat(nullptr, 4), -1);
  EXPECT_FALSE(IsClipboardFormatAvailable(0));
}

}  // namespace
