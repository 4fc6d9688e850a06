// WinHelp requests: logged with the file, the command and its data, the key texts read out.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "vlplatform/user.h"
#include "windows.h"

namespace user = platform::user;

// Sends WinHelp requests and reads them back from the log. What the data argument means depends on
// the command: a number for HELP_CONTEXT, a string pointer for keys and macros, and a pointer to a
// sized record for HELP_MULTIKEY, whose letter and phrase are logged as one text. The tests cover
// a table of commands, a record without an ending zero, and calls without a file name.
TEST(WinHelpTest, EveryCommandIsLoggedWithItsData) {
  static const char key[] = "Printing";
  static const char partial[] = "Pri";
  static const char macro[] = "JumpId(\"notes.hlp\", \"a\")";
  // A HELP_MULTIKEY record: size, key-table letter, phrase.
  alignas(2) static unsigned char multi[16] = {};
  const char phrase[] = "margins";
  // The size counts the whole record: two bytes of size, one letter, and "margins" with its zero,
  // 3 + 8 = 11. The high byte stays 0.
  multi[0] = static_cast<unsigned char>(3 + sizeof phrase);
  multi[2] = 'K';
  std::memcpy(multi + 3, phrase, sizeof phrase);

  struct Case {
    UINT command;
    ULONG_PTR data;
    std::string text;
  };
  // HELP_KEY also appears with data 0, a null pointer, which must give an empty text.
  const std::vector<Case> cases = {
      {HELP_CONTEXT, 637, ""},
      {HELP_INDEX, 0, ""},
      {HELP_KEY, reinterpret_cast<ULONG_PTR>(key), "Printing"},
      {HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>(partial), "Pri"},
      {HELP_COMMAND, reinterpret_cast<ULONG_PTR>(macro), macro},
      {HELP_MULTIKEY, reinterpret_cast<ULONG_PTR>(multi), "K:margins"},
      {HELP_KEY, 0, ""},
      {HELP_QUIT, 0, ""},
  };
  user::ClearLog();
  HWND owner = static_cast<HWND>(0x1234);
  for (const Case& c : cases) EXPECT_TRUE(WinHelp(owner, "NOTES.HLP", c.command, c.data));
  std::vector<user::LogEntry> log = user::LogOf(user::Request::WinHelp);
  ASSERT_EQ(log.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log[i].owner, owner);
    EXPECT_EQ(log[i].caption, "NOTES.HLP");
    EXPECT_EQ(log[i].flags, cases[i].command);
    // The raw value is logged as well, even where it is a pointer whose string was read out.
    EXPECT_EQ(log[i].data, static_cast<intptr_t>(cases[i].data));
    EXPECT_EQ(log[i].text, cases[i].text);
    EXPECT_EQ(log[i].answer, TRUE);
  }
}

TEST(WinHelpTest, MultiKeyPhraseIsReadNoFurtherThanItsSize) {
  // Size 6 less the three leading bytes leaves three for the phrase, so "abc" is read and the d
  // and e behind it are not.
  alignas(2) unsigned char multi[8] = {6, 0, 'A', 'a', 'b', 'c', 'd', 'e'};  // no ending zero
  user::ClearLog();
  WinHelp(HWND{}, "X.HLP", HELP_MULTIKEY, reinterpret_cast<ULONG_PTR>(multi));
  ASSERT_EQ(user::Log().size(), 1u);
  EXPECT_EQ(user::Log()[0].text, "A:abc");
}

TEST(WinHelpTest, OnlyQuitAndHelpOnHelpGoWithoutAFile) {
  user::ClearLog();
  EXPECT_TRUE(WinHelp(HWND{}, nullptr, HELP_QUIT, 0));
  EXPECT_TRUE(WinHelp(HWND{}, "", HELP_HELPONHELP, 0));
  // A null name and an empty one both count as no file, and these commands need one.
  EXPECT_FALSE(WinHelp(HWND{}, nullptr, HELP_CONTEXT, 5));
  EXPECT_FALSE(WinHelp(HWND{}, "", HELP_INDEX, 0));
  // The two refused requests are logged too.
  EXPECT_EQ(user::LogOf(user::Request::WinHelp).size(), 4u);
}
