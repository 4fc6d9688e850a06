// A key typed into a word-wrapped window repaints no more than it changed, and no less: after
// each key the window shows the pixels a repaint of the whole window shows.
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "kal.h"
#include "testsupport/hosted_control.h"
#include "vlplatform/gdi.h"

namespace {

using kaltest::kParaEnd;

std::string Para(const std::string& text) { return text + kParaEnd; }

// What a line is made of, as the painter reads it.
struct LineState {
  std::string text;
  uint32_t flags = 0;
  int16_t paraId = 0;
  bool operator==(const LineState&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const LineState& l) {
    std::string shown = l.text;
    std::replace(shown.begin(), shown.end(), kParaEnd, '$');
    return out << '"' << shown << "\" flags " << l.flags << " para " << l.paraId;
  }
};

std::vector<LineState> LinesOf(kal::WindowState* s) {
  std::vector<LineState> out;
  for (int32_t l = 0; l < s->lineCount; ++l) {
    const kal::LineRecord* rec = kal::Line(s, l);
    out.push_back({kaltest::LineText(s, l), rec->lineFlags, rec->paraId});
  }
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum Key { kBackspace, kDelete, kLetter };

class TypingRepaint : public ::testing::Test {
 protected:
  explicit TypingRepaint(uint32_t style = KAL_WORD_WRAP) : w_(Options(style)) {}

  static kaltest::HostedOptions Options(uint32_t style) {
    kaltest::HostedOptions o;
    o.kalStyle = style;
    o.width = 260;
    o.height = 220;
    o.focus = true;
    return o;
  }

  // Three paragraphs, the second centred, wrapped and drawn whole.
  void Reset() {
    kal::WindowState* s = w_.state();
    ASSERT_TRUE(w_.SetLines({Para("The quick brown fox jumps over the lazy dog while seven tired "
                                  "writers watch from their desks."),
                             Para("In silence a second paragraph follows, centred and long "
                                  "enough for three lines of text."),
                             Para("A short last one.")}));
    ASSERT_EQ(KALREWRAP(w_.hwnd()), 1);
    // The caret into the second paragraph for its format.
    w_.Place(s->lineCount / 2, 0);
    ASSERT_EQ(SETKALPARAFMT(w_.hwnd(), 1, 1, 0), 1);
    ASSERT_EQ(KALREWRAP(w_.hwnd()), 1);
    ASSERT_GE(s->lineCount, 7);
  }

  // Where this test keeps its pictures: names of its own process, since tests (also of other
  // build trees) run at the same time and share the temporary folder.
  static std::string PicturePrefix() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "/typing_repaint_" + std::to_string(getpid()) + "_" +
           test->test_suite_name() + "_" + test->name() + "_";
  }

  // The window's pixels, as a PNG file holds them.
  std::string Picture(const char* name) const {
    const std::string path = PicturePrefix() + name + ".png";
    EXPECT_TRUE(platform::SaveWindowImage(w_.hwnd(), path));
    return ReadFile(path);
  }

  // Keeps the last picture of that name for a person to look at.
  static std::string Keep(const char* name, int key, int32_t line, int16_t col) {
    const std::string from = PicturePrefix() + name + ".png";
    const std::string to = PicturePrefix() + std::to_string(key) + "_" +
                           std::to_string(line) + "_" + std::to_string(col) + "_" + name + ".png";
    std::ofstream(to, std::ios::binary) << ReadFile(from);
    return to;
  }

  // The key at (line, col) of a window drawn whole, then the same lines drawn whole again by
  // a pass that rewraps nothing: the two pictures are the same.
  void ExpectKeyDrawsWhatAWholeRepaintDraws(Key key, int32_t line, int16_t col) {
    w_.Place(line, col);
    KALREPAINT(w_.hwnd(), 0);
    switch (key) {
      case kBackspace:
        w_.Key(VK_BACK);
        break;
      case kDelete:
        w_.Key(VK_DELETE);
        break;
      case kLetter:
        w_.Type("W");
        break;
    }
    const std::string shown = Picture("key");
    w_.state()->wrapScope = 0;
    KALREPAINT(w_.hwnd(), 0);
    EXPECT_TRUE(Picture("whole") == shown)
        << "key " << key << " at " << line << "," << col << ": the window after the key is in "
        << Keep("key", key, line, col) << ", repainted whole in " << Keep("whole", key, line, col);
  }

  kaltest::HostedControl w_;
};

// Backspace, Delete and a typed letter at the starts, ends and middles of the lines of three
// paragraphs: words move between lines, paragraphs join and take another format, a line
// ends up empty, the caret moves on to the next line.
TEST_F(TypingRepaint, AKeyLeavesWhatAWholeRepaintShows) {
  for (Key key : {kBackspace, kDelete, kLetter}) {
    for (int32_t line = 0; line < 7; ++line) {
      Reset();
      const auto length = static_cast<int16_t>(kaltest::LineText(w_.state(), line).size());
      for (int16_t col : {int16_t{0}, int16_t{1}, static_cast<int16_t>(length / 2),
                          static_cast<int16_t>(length - 1), length}) {
        if (col < 0 || col > length) continue;
        Reset();
        ExpectKeyDrawsWhatAWholeRepaintDraws(key, line, col);
      }
    }
  }
}

// Without word wrap: lines join at their ends, and the caret stands in the space past one.
class TypingRepaintUnwrapped : public TypingRepaint {
 protected:
  TypingRepaintUnwrapped() : TypingRepaint(0) {}
};

TEST_F(TypingRepaintUnwrapped, AKeyLeavesWhatAWholeRepaintShows) {
  const std::vector<std::string> lines{"A first line", "and a second one", "then the third"};
  for (Key key : {kBackspace, kDelete, kLetter}) {
    for (int16_t col : {0, 1, 7, 15, 16, 20}) {
      ASSERT_TRUE(w_.SetLines(lines));
      ExpectKeyDrawsWhatAWholeRepaintDraws(key, 1, col);
    }
  }
}

// Backspace inside a paragraph that moves no line break draws the row of its line alone.
TEST_F(TypingRepaint, ABackspaceThatMovesNoBreakDrawsItsRowAlone) {
  Reset();
  kal::WindowState* s = w_.state();
  w_.Place(0, 6);
  KALREPAINT(w_.hwnd(), 0);
  const std::vector<LineState> before = LinesOf(s);
  platform::gdi::StartWindowLog(w_.hwnd());
  w_.Key(VK_BACK);
  const auto log = platform::gdi::WindowLog(w_.hwnd());
  platform::gdi::StopWindowLog(w_.hwnd());
  const std::vector<LineState> after = LinesOf(s);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0].text, before[0].text.substr(0, 5) + before[0].text.substr(6));
  for (size_t l = 1; l < after.size(); ++l) ASSERT_EQ(after[l], before[l]) << l;

  std::vector<platform::gdi::DrawLogEntry> calls;
  for (const auto& call : log)
    if (call.call == "ExtTextOut") calls.push_back(call);
  ASSERT_FALSE(calls.empty());
  int texts = 0;
  for (const auto& call : calls) {
    ASSERT_GE(call.args.size(), 9u);
    EXPECT_EQ(call.args[3], 1) << "clipped to its row";
    EXPECT_EQ(call.args[5], calls.front().args[5]) << "the top of the row";
    EXPECT_EQ(call.args[7], calls.front().args[7]) << "the bottom of the row";
    if (call.args[8] > 0) ++texts;
  }
  EXPECT_EQ(texts, 1) << "the line's text once";
}

}  // namespace
