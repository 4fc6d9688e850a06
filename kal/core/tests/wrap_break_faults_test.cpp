// Breaking a paragraph when the line table, the text blocks or a layout record cannot be had:
// nothing of the text is lost, nothing is written past the tables, and the error is told.
#include <algorithm>
#include <string>
#include <vector>

#include "core/tests/wrap_break_fixture.h"

namespace {

using platform::faults::Fault;

class BreakFaults : public wrapbreak::WrapWindow {};

const std::string kLong = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii$";  // three lines

// With the line table at its maximum (three lines) a paragraph that needs five keeps its old
// lines exactly as they were, and "Max Line Exceeded!" is shown once.
TEST_F(BreakFaults, AParagraphThatCannotGrowKeepsItsOldLines) {
  Open(KAL_WORD_WRAP, 3);
  struct Case {
    std::vector<std::string> document;
  };
  const Case cases[] = {
      {{"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm$"}},
      {{"aaaa bbbb ", "cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm$"}},
  };
  for (const Case& c : cases) {
    platform::user::ClearLog();
    SetLines(c.document);
    const std::vector<std::string> before = Lines();
    WrapAll();
    EXPECT_EQ(Lines(), before);
    EXPECT_LE(s_->lineCount, 3);
    EXPECT_LE(s_->lineCount, s_->lineCapacity);
    EXPECT_EQ(create::Boxes(), (std::vector<std::string>{"WrapParseBuffer|Max Line Exceeded!"}));
  }
  // A paragraph that still fits is wrapped as ever.
  platform::user::ClearLog();
  EXPECT_EQ(Wrap({"aaaa bbbb cccc dddd eeee$"}),
            (std::vector<std::string>{"aaaa bbbb cccc ", "dddd eeee$"}));
  EXPECT_TRUE(create::Boxes().empty());
}

// Slots are taken in wrapGrowLines steps, cut to the room that is left; the ones not needed
// go again.
TEST_F(BreakFaults, GrowthStepsAreCutToTheRoomLeft) {
  Open(KAL_WORD_WRAP, 8);
  s_->wrapGrowLines = 50;
  EXPECT_EQ(Wrap({kLong}),
            (std::vector<std::string>{"aaaa bbbb cccc ", "dddd eeee ffff ", "gggg hhhh iiii$"}));
  EXPECT_TRUE(create::Boxes().empty());
  EXPECT_LE(s_->lineCount, s_->lineCapacity);
  // Inside the document the surplus slots stay empty for the next paragraph or go.
  SetLines({kLong, "next$"});
  WrapAll();
  EXPECT_EQ(Text(), kLong + "next$");
  EXPECT_EQ(Lines().back(), "next$");
}

// A layout record that cannot be allocated is told (message 108) and the line is written
// without it; the process goes on.
TEST_F(BreakFaults, ALayoutRecordThatCannotBeHadIsToldAndSkipped) {
  Open();
  Wrap({"a>b$", "c$"});
  ASSERT_NE(Info(0), nullptr);
  ASSERT_EQ(kal::FreeLineInfo(s_, 0), 1);
  platform::user::ClearLog();
  platform::faults::FailAlways(Fault::LocalAlloc);
  WrapAll();
  platform::faults::Clear(Fault::LocalAlloc);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a>b$", "c$"}));
  EXPECT_EQ(Info(0), nullptr);
  const std::vector<std::string> boxes = create::Boxes();
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "WrapParseBuffer|Ran Out of Memory"),
            boxes.end());
  // Once memory is there again the line gets its record.
  WrapAll();
  EXPECT_NE(Info(0), nullptr);
}

// Text blocks that cannot be had leave the paragraph's lines as they were, also when a
// gathered line's block was already to go on to a new line (it stays that line's).
TEST_F(BreakFaults, TextBlocksThatCannotBeHadLeaveTheLines) {
  Open();
  struct Case {
    std::vector<std::string> document, wrapped;
  };
  const Case cases[] = {
      {{"aaaa ", "bbbb ", "cccc$"}, {"aaaa bbbb cccc$"}},
      {{"aaaa bbbb cccc ", "", "", "dddd eeee ffff gggg ", "hh$"},
       {"aaaa bbbb cccc ", "dddd eeee ffff ", "gggg hh$"}},
  };
  for (const Case& c : cases) {
    SetLines(c.document);
    platform::faults::FailAlways(Fault::LocalAlloc);
    WrapAll();
    platform::faults::Clear(Fault::LocalAlloc);
    EXPECT_EQ(Lines(), c.document);
    WrapAll();
    EXPECT_EQ(Lines(), c.wrapped);
  }
}

// A paragraph whose new lines can all take the blocks of its gathered lines rewraps even with
// no memory to be had, and its text comes through whole.
TEST_F(BreakFaults, GatheredLinesHandTheirBlocksOn) {
  Open();
  SetLines({"aaaa bbbb cccc ", "", "", "dddd eeee ffff gggg$", "next$"});
  platform::user::ClearLog();
  platform::faults::FailAlways(Fault::LocalAlloc);
  WrapAll();
  platform::faults::Clear(Fault::LocalAlloc);
  EXPECT_TRUE(create::Boxes().empty());
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"aaaa bbbb cccc ", "dddd eeee ffff gggg$", "next$"}));
}

// Odd wrap state answers without writing anything.
TEST_F(BreakFaults, BadArgumentsWriteNothing) {
  Open();
  SetLines({"abc$"});
  for (int32_t first : {-1, 1, 5000}) {
    s_->wrapLength = 3;
    EXPECT_EQ(kal::WrapParseBuffer(s_, first), 1);
    EXPECT_EQ(s_->wrapOutLine, first - 1);
  }
  ASSERT_EQ(kal::FillWrapBuffer(s_, 0, 1), 1);
  s_->wrapLength = 32000;  // more than the buffer holds
  s_->wrapLastLine = 900;  // a line that is not there
  EXPECT_EQ(kal::WrapParseBuffer(s_, 0), 1);
  EXPECT_LE(s_->lineCount, s_->lineCapacity);
  EXPECT_EQ(create::LineText(w_, 0).substr(0, 4), wrapbreak::Doc("abc$"));
}

}  // namespace
