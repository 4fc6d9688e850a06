// Rewrapping ranges of lines: the cursor stays on its character, surplus lines are reused or
// removed, the document end stays sound, and typing that changes no break rewraps nothing.
#include <functional>
#include <string>
#include <vector>

#include "core/layout/line_widths.h"
#include "core/text/offsets.h"
#include "core/layout/word_wrap.h"
#include "testsupport/create_support.h"
#include "core/window/repaint_modes.h"

namespace {

using create::LineText;
using create::State;

constexpr char kEnd = 21;

std::string Para(const std::string& text) { return text + kEnd; }

// Ordinary prose of about `words` words.
std::string Prose(int words) {
  static const char* kWords[] = {"the",  "quick", "brown", "fox",   "jumps",   "over", "a",
                                 "lazy", "dog",   "while", "seven", "writers", "watch"};
  std::string out;
  for (int i = 0; i < words; ++i) {
    if (i) out += ' ';
    out += kWords[i % 13];
  }
  return out;
}

class Rewrap : public create::HostedWindows {
 protected:
  void SetUp() override {
    HostedWindows::SetUp();
    CreateArgs a = create::Args(host_, KAL_WORD_WRAP);
    a.width = 300;
    w_ = Make(a);
    ASSERT_NE(w_, HWND{});
    s_ = State(w_);
  }
  // The document's text, line by line joined.
  std::string Text() const {
    std::string out;
    for (int32_t l = 0; l < s_->lineCount; ++l) out += LineText(w_, l);
    return out;
  }
  void WrapAll() {
    s_->wrapScope = 3;
    ASSERT_EQ(kal::WordWrap(s_, 0, s_->lineCount), 1);
  }
  int32_t CursorOffset() const { return kal::LineColToOffset(s_, s_->curLine, s_->curCol); }
  // Lines of one paragraph as short pieces, each a few words, as if it had been narrower.
  std::vector<std::string> Pieces(const std::string& text, int perLine) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
      size_t n = std::min<size_t>(perLine, text.size() - at);
      out.push_back(text.substr(at, n));
      at += n;
    }
    out.back() += kEnd;
    return out;
  }
  HWND w_{};
  kal::WindowState* s_ = nullptr;
};

TEST_F(Rewrap, WithWordWrapOffNothingChanges) {
  create::SetDocument(w_, {Prose(60)});
  // Word wrap is fixed when the window is made; no call, command or message switches it
  s_->wordWrap = 0;
  EXPECT_EQ(kal::WordWrap(s_, 0, s_->lineCount), 1);
  EXPECT_EQ(s_->lineCount, 1);
  EXPECT_EQ(LineText(w_, 0), Prose(60));
}

// A long paragraph breaks into lines that fit; the text, the cursor's character and the
// modification count are kept.
TEST_F(Rewrap, AParagraphBreaksIntoLinesThatFit) {
  const std::string text = Para(Prose(45));
  create::SetDocument(w_, {text, Para("next")});
  KALSETMODIFY(w_, 0);
  for (int i = 0; i < 7; ++i) KALSETMODIFY(w_, 1);
  ASSERT_EQ(KALISMODIFY(w_), 7);
  s_->curLine = 0;
  s_->curCol = 150;
  WrapAll();
  EXPECT_GT(s_->lineCount, 3);
  EXPECT_EQ(Text(), text + Para("next"));
  for (int32_t l = 0; l + 2 < s_->lineCount; ++l) {
    EXPECT_LE(kal::LineTextExtent(s_, l, 0, 1), kal::LineTextWidth(s_, l)) << l;
    EXPECT_FALSE(kal::Line(s_, l)->lineFlags & kal::LF_ENDS_PARAGRAPH) << l;
  }
  EXPECT_TRUE(kal::Line(s_, s_->lineCount - 2)->lineFlags & kal::LF_ENDS_PARAGRAPH);
  EXPECT_EQ(CursorOffset(), 150);
  EXPECT_EQ(s_->modifyCount, 7);
}

// Rewrapping the whole document reaches its end even though every paragraph grows.
TEST_F(Rewrap, AWholeDocumentRewrapReachesTheEnd) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back(Para(Prose(40)));
  create::SetDocument(w_, lines);
  WrapAll();
  EXPECT_GT(s_->lineCount, 60);
  for (int32_t l = 0; l < s_->lineCount; ++l)
    EXPECT_LE(kal::LineTextExtent(s_, l, 0, 1), kal::LineTextWidth(s_, l)) << l;
}

// Wherever the cursor stood, it stands on the same character after the rewrap, whether the
// paragraph grew or shrank, and also when the rewrap starts at a line after the first.
TEST_F(Rewrap, TheCursorStaysOnItsCharacter) {
  const std::string a = Para(Prose(40)), b = Para(Prose(25));
  for (int narrow : {0, 1}) {
    for (int32_t at :
         {0, 1, 37, 120, static_cast<int32_t>(a.size()) - 1, static_cast<int32_t>(a.size()) + 5,
          static_cast<int32_t>(a.size() + b.size()) - 1}) {
      std::vector<std::string> lines{a, b};
      if (narrow) {
        lines = Pieces(a, 9);
        for (const std::string& l : Pieces(b, 9)) lines.push_back(l);
      }
      create::SetDocument(w_, lines);
      kal::OffsetToLineCol(s_, at, &s_->curLine, &s_->curCol);
      const char before = Text()[at];
      WrapAll();
      ASSERT_EQ(CursorOffset(), at) << "narrow " << narrow << " at " << at;
      EXPECT_EQ(LineText(w_, s_->curLine)[s_->curCol], before);
    }
  }
}

// A paragraph that needs more than 25 fewer lines gives the slots back at once, so the lines
// after it move up; with a few fewer the surplus slots are emptied in place and the next
// paragraph's text fills them. The record that held the next paragraph shows which.
TEST_F(Rewrap, SurplusLinesAreRemovedOrReused) {
  struct Case {
    int pieces;
    bool removedAtOnce;
  };
  for (const Case c : {Case{45, true}, Case{6, false}}) {
    const std::string a = Prose(c.pieces);
    const int perLine = (static_cast<int>(a.size()) + c.pieces - 1) / c.pieces;
    std::vector<std::string> lines = Pieces(a, perLine);
    const size_t next = lines.size();
    for (int i = 0; i < 5; ++i) lines.push_back(Para("short paragraph " + std::to_string(i)));
    create::SetDocument(w_, lines);
    const kal::LineRecord* holder = kal::Line(s_, static_cast<int32_t>(next));
    const std::string before = Text();
    s_->curLine = 0;
    s_->curCol = 0;
    WrapAll();
    EXPECT_EQ(Text(), before);
    int32_t at = 0;
    while (at < s_->lineCount && LineText(w_, at) != Para("short paragraph 0")) ++at;
    ASSERT_LT(at, s_->lineCount);
    EXPECT_EQ(s_->lineCount, at + 5) << "no empty line is left behind";
    EXPECT_EQ(static_cast<int32_t>(next) - at > 25, c.removedAtOnce)
        << "fewer lines: " << next - at;
    EXPECT_EQ(kal::Line(s_, at) == holder, c.removedAtOnce) << c.pieces;
  }
}

// The last paragraph gets its paragraph end; an empty cursor line gets a paragraph end; a
// cursor past the last paragraph end gets a line of its own.
TEST_F(Rewrap, TheDocumentEndStaysSound) {
  create::SetDocument(w_, {"no paragraph end"});
  s_->curLine = 0;
  s_->curCol = 3;
  WrapAll();
  EXPECT_EQ(Text(), Para("no paragraph end"));
  EXPECT_EQ(CursorOffset(), 3);

  create::SetDocument(w_, {""});
  s_->curCol = 0;
  WrapAll();
  EXPECT_EQ(s_->lineCount, 1);
  EXPECT_EQ(LineText(w_, 0), Para(""));

  create::SetDocument(w_, {Para("last")});
  s_->curCol = 5;
  WrapAll();
  ASSERT_EQ(s_->lineCount, 2);
  EXPECT_EQ(s_->curLine, 1);
  EXPECT_EQ(s_->curCol, 0);
  EXPECT_EQ(LineText(w_, 1), Para(""));
}

// When the rewrap leaves the cursor on the last line and that line is page-header text, body
// text goes on in an empty line after it.
TEST_F(Rewrap, HeaderTextAtTheEndGetsABodyLineAfterIt) {
  ASSERT_GE(s_->paraFormats.capacity, 2);
  s_->paraFormats.items[1] = {};
  s_->paraFormats.items[1].flags = kal::PF_PAGE_HEADER;
  s_->paraFormats.count = 2;
  create::SetDocument(w_, {Para("body"), Para("header")});
  kal::Line(s_, 1)->paraId = 1;
  s_->curLine = 1;
  s_->curCol = 2;
  WrapAll();
  ASSERT_EQ(s_->lineCount, 3);
  EXPECT_EQ(s_->curLine, 2);
  EXPECT_EQ(s_->curCol, 0);
  EXPECT_EQ(LineText(w_, 2), Para(""));
  EXPECT_EQ(kal::Line(s_, 2)->paraId, 0);
}

// Typing into a line that still fits leaves the line table alone and repaints only that line;
// the character that makes it overflow rewraps the paragraph.
TEST_F(Rewrap, TheQuickCheckKeepsAFittingLine) {
  create::SetDocument(w_, {Para("short line"), Para("after")});
  WrapAll();
  s_->curLine = 0;
  s_->curCol = 5;
  s_->wrapScope = 1;
  s_->repaintMode = kal::kRepaintWindow;
  s_->linesPaginated = 0;
  const kal::LineRecord* rec = kal::Line(s_, 0);
  ASSERT_EQ(kal::WordWrap(s_, 0, 10), 1);
  EXPECT_EQ(s_->repaintMode, kal::kRepaintCursorLine);
  EXPECT_EQ(s_->lineCount, 2);
  EXPECT_EQ(kal::Line(s_, 0), rec);
  EXPECT_EQ(s_->linesPaginated, 0) << "lines not yet paginated stay unpaginated";

  // A line grown past the width is rewrapped at once.
  create::SetDocument(w_, {Para(Prose(30)), Para("after")});
  s_->curLine = 0;
  s_->curCol = 40;
  s_->wrapScope = 1;
  s_->repaintMode = kal::kRepaintWindow;
  ASSERT_EQ(kal::WordWrap(s_, 0, 10), 1);
  EXPECT_GT(s_->lineCount, 2);
  EXPECT_EQ(s_->repaintMode, kal::kRepaintWindow);
  EXPECT_EQ(CursorOffset(), 40);
}

// A paragraph rewrap asked to repaint the cursor line alone keeps to that only while it changes
// no other line: another line rewritten differently, a surplus line emptied, or the cursor
// leaving the line widen the repaint to the window.
TEST_F(Rewrap, ACursorLineRepaintWidensWhenAnotherLineChanges) {
  struct Case {
    const char* what;
    std::function<void()> spoil;  // what the document looks like before the rewrap
    int16_t mode;                 // the repaint mode afterwards
  };
  const Case cases[] = {
      {"nothing else changes", [] {}, kal::kRepaintCursorLine},
      {"the line above takes another paragraph id", [&] { kal::Line(s_, 0)->paraId = 1; },
       kal::kRepaintWindow},
      {"the line below loses a stray flag",
       [&] { kal::Line(s_, 2)->lineFlags |= kal::LF_ENDS_PARAGRAPH; }, kal::kRepaintWindow},
      {"a line of the paragraph was split in two",
       [&] {
         const int32_t last = s_->lineCount - 2;  // the paragraph's last line
         const std::string text = LineText(w_, last);
         ASSERT_TRUE(kaltest::SetLineCount(s_, s_->lineCount + 1));
         for (int32_t l = s_->lineCount - 1; l > last + 1; --l)
           kaltest::SetLineText(s_, l, LineText(w_, l - 1));
         kaltest::SetLineText(s_, last, text.substr(0, 2));
         kaltest::SetLineText(s_, last + 1, text.substr(2));
       },
       kal::kRepaintWindow},
      {"the cursor stands past the end of its line",
       [&] { s_->curCol = static_cast<int16_t>(LineText(w_, 1).size()); }, kal::kRepaintWindow},
  };
  for (const Case& c : cases) {
    create::SetDocument(w_, {Para(Prose(30)), Para("after")});
    WrapAll();
    ASSERT_GT(s_->lineCount, 4);
    s_->curLine = 1;
    s_->curCol = 3;
    c.spoil();
    s_->wrapScope = 2;
    s_->repaintMode = kal::kRepaintCursorLine;
    ASSERT_EQ(kal::WordWrap(s_, 0, 10), 1);
    EXPECT_EQ(s_->repaintMode, c.mode) << c.what;
  }
}

// A character block keeps its characters through the rewrap.
TEST_F(Rewrap, ACharacterBlockKeepsItsCharacters) {
  const std::string text = Para(Prose(40));
  create::SetDocument(w_, {text});
  s_->blockMode = 2;
  s_->blockBeginLine = 0;
  s_->blockBeginCol = 20;
  s_->blockEndLine = 0;
  s_->blockEndCol = 170;
  WrapAll();
  EXPECT_EQ(kal::LineColToOffset(s_, s_->blockBeginLine, s_->blockBeginCol), 20);
  EXPECT_EQ(kal::LineColToOffset(s_, s_->blockEndLine, s_->blockEndCol), 170);
  EXPECT_GT(s_->blockEndLine, 0);
}

// Gathering a paragraph steps over lines that hold nothing (the empty lines a rewrap keeps
// for the paragraphs after it): they add no text and end no paragraph, each counts as a
// line, and the ids of the last line gathered are the paragraph's.
TEST_F(Rewrap, GatheringStepsOverEmptyLinesAndCountsThem) {
  struct Case {
    int32_t first, count;
    std::string text;
    int32_t lastLine;
    int16_t cellId;
  };
  const Case cases[] = {
      {0, 10, "aabb" + Para(""), 4, 5},  // through the empty lines to the paragraph end
      {0, 2, "aa", 1, 2},                // the count ends on the first empty line
      {0, 3, "aa", 2, 3},                // ... or on a later one
      {1, 2, "", 2, 3},                  // only empty lines
      {1, 3, "", 3, 4},
      {1, 4, "bb" + Para(""), 4, 5},  // empty lines first, then the text
      {3, 9, "bb" + Para(""), 4, 5},
  };
  for (const Case& c : cases) {
    create::SetDocument(w_, {"aa", "", "", "", Para("bb"), Para("next")});
    for (int32_t l = 0; l < s_->lineCount; ++l)
      kal::Line(s_, l)->cellId = static_cast<int16_t>(l + 1);
    ASSERT_EQ(kal::FillWrapBuffer(s_, c.first, c.count), 1);
    EXPECT_EQ(std::string(s_->wrapBuffer, s_->wrapLength), c.text) << c.first << " " << c.count;
    EXPECT_EQ(s_->wrapLastLine, c.lastLine) << c.first << " " << c.count;
    EXPECT_EQ(s_->wrapCellId, c.cellId) << c.first << " " << c.count;
  }
}

}  // namespace
