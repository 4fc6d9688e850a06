// Mail-merge fields and the style searches as a host calls them: double-underlined runs found
// by KALLOCATESTYLE, characters by KALLOCATESTYLECHAR, and KALMERGEFIELDS replacing the runs
// by the data or by what the parent window answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/library/message_codes.h"
#include "kal.h"
#include "testsupport/hosted_control.h"

namespace {

constexpr uint16_t kDouble = 0x0100;
constexpr uint16_t kBold = 0x0002;

// A window without word wrap whose lines carry the font ids given per character: ' ' the
// default font, 'd' double underline, 'b' bold, 'p' a picture slot that is double underlined.
class StyleSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KALSETFLAGS(HWND{}, 1, 0x4);
    w_ = std::make_unique<kaltest::HostedControl>();
    const HWND h = w_->hwnd();
    double_ = KALCREATEFONT(h, -1, 0, "Arial", 12, kDouble, 0, 0x00FFFFFF, 0, 0);
    bold_ = KALCREATEFONT(h, -1, 0, "Arial", 12, kBold, 0, 0x00FFFFFF, 0, 0);
    picture_ = KALCREATEFONT(h, -1, 0, "Arial", 12, kDouble, 0, 0x00FFFFFF, 0, 0);
    ASSERT_GT(double_, 0);
    ASSERT_GT(bold_, 0);
    ASSERT_GT(picture_, 0);
    // A picture slot: the table marks it as one.
    w_->state()->fontTable.items[picture_].styleBits |= 0x0080;
  }
  void Lines(const std::vector<std::pair<std::string, std::string>>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto& [text, kinds] = lines[i];
      std::vector<int16_t> ids;
      for (char k : kinds) ids.push_back(k == 'd' ? double_ : k == 'b' ? bold_ : k == 'p' ? picture_ : 0);
      ids.resize(text.size() + 1, 0);
      ASSERT_EQ(KALSETLINE(w_->hwnd(), static_cast<int32_t>(i), text.c_str(), ids.data()), 1);
    }
  }
  std::unique_ptr<kaltest::HostedControl> w_;
  int16_t double_ = 0, bold_ = 0, picture_ = 0;
};

TEST_F(StyleSearchTest, RunsOfAStyleAreFoundInOrderAndNeverCrossALineEnd) {
  Lines({{"ab NAME cd", "   dddd   "},  // a run inside a line
         {"PXQ", "dpd"},                // a picture between two runs is passed over
         {"", ""},
         {"ALL", "ddd"}});              // a run to the end, then a line wholly in one font
  struct Run {
    int32_t line;
    uint16_t col;
    int16_t length;
  };
  const std::vector<Run> expected = {{0, 3, 4}, {1, 0, 1}, {1, 2, 1}, {3, 0, 3}};
  std::vector<Run> found;
  int32_t line = 0;
  uint16_t col = 0;
  int16_t length = 0;
  while (KALLOCATESTYLE(w_->hwnd(), kDouble, &line, &col, &length)) {
    found.push_back({line, col, length});
    col = static_cast<uint16_t>(col + length);
  }
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].line, expected[i].line) << i;
    EXPECT_EQ(found[i].col, expected[i].col) << i;
    EXPECT_EQ(found[i].length, expected[i].length) << i;
  }
  // The picture is found when the mask asks for pictures.
  line = 1, col = 1;
  ASSERT_EQ(KALLOCATESTYLE(w_->hwnd(), static_cast<int16_t>(kDouble | 0x80), &line, &col, &length), 1);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(length, 2);
  // A start past the end of its line goes on with the next line.
  line = 0, col = 50;
  ASSERT_EQ(KALLOCATESTYLE(w_->hwnd(), kDouble, &line, &col, &length), 1);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(KALLOCATESTYLE(HWND{}, kDouble, &line, &col, &length), 0);
}

TEST_F(StyleSearchTest, NearestCharacterWithOrWithoutTheStyleInBothDirections) {
  Lines({{"ab CD", "   dd"}, {"xPy", "bpd"}});
  struct Case {
    int16_t present, forward;
    int32_t line;
    int16_t col;
    int16_t answer;
    int32_t wantLine;
    int16_t wantCol;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 1, 0, 3},   // forwards to the first double-underlined character
      {1, 1, 0, 5, 1, 1, 2},   // the picture at 1,1 is passed over
      {1, 0, 1, 1, 1, 0, 4},   // backwards from the picture to the line before
      {0, 1, 0, 3, 1, 1, 0},   // the first one without the style: bold x
      {0, 0, 1, 2, 1, 1, 0},   // backwards, the picture is no "without" either
      {1, 0, 0, 2, 0, 0, 2},   // none before: unchanged, 0
      {0, 1, 1, 1, 0, 1, 1},   // none after the picture but the underlined y: 0
  };
  for (const Case& c : cases) {
    int32_t line = c.line;
    int16_t col = c.col;
    EXPECT_EQ(KALLOCATESTYLECHAR(w_->hwnd(), kDouble, c.present, &line, &col, c.forward),
              c.answer)
        << c.line << "," << c.col;
    if (c.answer) {
      EXPECT_EQ(line, c.wantLine) << c.line << "," << c.col;
      EXPECT_EQ(col, c.wantCol) << c.line << "," << c.col;
    }
  }
}

// A word-wrap window with a letter whose fields are double underlined.
class MergeFieldsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { KALSETFLAGS(HWND{}, 1, 0x4); }
  void Make(const std::string& text, uint32_t style, WNDPROC hostProc = DefWindowProc) {
    kaltest::HostedOptions o;
    o.kalStyle = style;
    o.text = text;
    kaltest::HostedControl::Host host;
    host.proc = hostProc;
    host.className = hostProc == DefWindowProc ? "KalMergeHost" : "KalMergeAskingHost";
    w_ = std::make_unique<kaltest::HostedControl>(host, o);
    KALRESETLASTMESSAGE();
  }
  // Double underline on columns c0..c1 - 1 of the line.
  void Field(int32_t line, int16_t c0, int16_t c1) {
    ASSERT_EQ(SELECTKALTEXT(w_->hwnd(), line, c0, line, c1, 0), 1);
    ASSERT_EQ(SETKALCHARSTYLE(w_->hwnd(), kDouble, 1, 0), 1);
    DESELECTKALTEXT(w_->hwnd(), 0);
  }
  std::string Text(int32_t line) const {
    std::string t = w_->Text(line);
    if (!t.empty() && t.back() == kaltest::kParaEnd) t.pop_back();
    return t;
  }
  bool DoubleAt(int32_t line, int16_t col) const {
    uint16_t bits = 0;
    GETFONTINFO(w_->hwnd(), KALGETCURFONT(w_->hwnd(), line, col), nullptr, nullptr, &bits);
    return (bits & kDouble) != 0;
  }
  std::unique_ptr<kaltest::HostedControl> w_;
};

TEST_F(MergeFieldsTest, NamesInAnyCaseBecomeTheirValuesAndLoseTheDoubleUnderline) {
  Make("Dear  name  of city, hi.", KAL_WORD_WRAP);
  Field(0, 4, 12);   // "  name  " with its spaces
  Field(0, 15, 19);  // "city"
  ASSERT_EQ(KALMERGEFIELDS(w_->hwnd(), "NAME|CITY", "Ada|", 0), 1);
  EXPECT_EQ(Text(0), "Dear  Ada  of , hi.");
  for (int16_t c = 0; c < 19; ++c) EXPECT_FALSE(DoubleAt(0, c)) << c;
  EXPECT_GT(KALISMODIFY(w_->hwnd()), 0);
  // Nothing to merge with: done, nothing changed.
  EXPECT_EQ(KALMERGEFIELDS(w_->hwnd(), nullptr, "x", 0), 1);
  EXPECT_EQ(KALMERGEFIELDS(w_->hwnd(), "A", nullptr, 0), 1);
  EXPECT_EQ(KALMERGEFIELDS(HWND{}, "A", "x", 0), 0);
}

TEST_F(MergeFieldsTest, BadListsFailWithTheirMessagesAndChangeNothing) {
  Make("Hello NAME", KAL_WORD_WRAP);
  Field(0, 6, 10);
  struct Case {
    const char* names;
    const char* data;
    int16_t message;
  };
  const Case cases[] = {
      {"NAME|CITY", "Ada", kal::kMsgMergeFieldCountMismatch},
      {"NAME", "Ada|Bob|Cy", kal::kMsgMergeFieldCountMismatch},
      {"|NAME", "x|y", kal::kMsgEmptyMergeFieldName},
      {"NAME||CITY", "x|y|z", kal::kMsgEmptyMergeFieldName},
      {"", "", kal::kMsgEmptyMergeFieldName},
  };
  for (const Case& c : cases) {
    KALRESETLASTMESSAGE();
    EXPECT_EQ(KALMERGEFIELDS(w_->hwnd(), c.names, c.data, 0), 0) << c.names;
    EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), c.message) << c.names;
    EXPECT_EQ(Text(0), "Hello NAME") << c.names;
  }
  // A separator before the end closes the list of names.
  EXPECT_EQ(KALMERGEFIELDS(w_->hwnd(), "NAME|", "Ada", 0), 1);
  EXPECT_EQ(Text(0), "Hello Ada");
}

TEST_F(MergeFieldsTest, AnUnknownFieldStaysWithoutAParentAndIsAskedOfOne) {
  Make("To WHO now", KAL_WORD_WRAP);
  Field(0, 3, 6);
  ASSERT_EQ(KALMERGEFIELDS(w_->hwnd(), "NAME", "Ada", 0), 1);
  EXPECT_EQ(Text(0), "To WHO now");  // the host window answers nothing
  EXPECT_TRUE(DoubleAt(0, 3));

  static std::vector<std::string> asked;
  static BOOL enabledWhileAsked = TRUE;
  asked.clear();
  auto proc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == KAL_MERGE_FIELD_VALUE) {
      asked.emplace_back(reinterpret_cast<const char*>(lParam));
      enabledWhileAsked = IsWindowEnabled(static_cast<HWND>(static_cast<uint16_t>(wParam)));
      return reinterpret_cast<LRESULT>("the world");
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  Make("To  WHO  now", KAL_WORD_WRAP, proc);
  Field(0, 2, 9);
  ASSERT_EQ(KALMERGEFIELDS(w_->hwnd(), "NAME", "Ada", 0), 1);
  EXPECT_EQ(asked, std::vector<std::string>{"WHO"});
  EXPECT_FALSE(enabledWhileAsked);
  EXPECT_TRUE(IsWindowEnabled(w_->hwnd()));
  EXPECT_EQ(Text(0), "To  the world  now");
  EXPECT_FALSE(DoubleAt(0, 6));
}

TEST_F(MergeFieldsTest, LongValuesRewrapWithWordWrapAndAreRefusedWithout) {
  const std::string longValue(150, 'v');
  Make("Hi NAME", KAL_WORD_WRAP);
  Field(0, 3, 7);
  ASSERT_EQ(KALMERGEFIELDS(w_->hwnd(), "NAME", longValue.c_str(), 0), 1);
  std::string all;
  for (const std::string& l : w_->Lines()) all += l;
  EXPECT_NE(all.find(longValue), std::string::npos);

  // Without word wrap the line is never cut: the merge is refused and nothing changes.
  Make("Hi NAME", 0);
  Field(0, 3, 7);
  EXPECT_EQ(KALMERGEFIELDS(w_->hwnd(), "NAME", longValue.c_str(), 0), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgMergeDataTooLong);
  EXPECT_EQ(w_->Text(0), "Hi NAME");
  // A short value that would make the line too long is refused the same way.
  const std::string wide(290, 'x');
  Make(wide + " NAME", 0);
  Field(0, 291, 295);
  EXPECT_EQ(KALMERGEFIELDS(w_->hwnd(), "NAME", "0123456789", 0), 0);
  EXPECT_EQ(KALGETLASTMESSAGE(nullptr, nullptr), kal::kMsgMergeDataTooLong);
  EXPECT_EQ(w_->Text(0), wide + " NAME");
}

}  // namespace
