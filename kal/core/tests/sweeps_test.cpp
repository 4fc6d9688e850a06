// Fault sweeps over what a host does with a control window: each guarded call of each kind
// fails in turn, and every run either does the whole job or says that it could not, leaving
// nothing behind.
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/dispatch/command_ids.h"
#include "testsupport/clip_support.h"
#include "testsupport/create_support.h"
#include "testsupport/fault_sweep.h"
#include "vlplatform/printers.h"

using namespace create;
using platform::input::kCtrl;
using platform::input::kShift;
using sweep::Outcome;

namespace {

using kal::command_names::kCmdCopy;
using kal::command_names::kCmdCut;
using kal::command_names::kCmdPaste;
using kal::command_names::kCmdUndo;

// A failure is told when the control recorded a message or showed a box.
bool Told() { return KALGETLASTMESSAGE(nullptr, nullptr) != 0 || !Boxes().empty(); }

// The document's lines as the host reads them back, without paragraph marks.
std::vector<std::string> Lines(HWND w) {
  std::vector<std::string> out;
  const kal::WindowState* s = State(w);
  for (int32_t l = 0; s && l < s->lineCount; ++l) {
    std::string line = LineText(w, l);
    if (!line.empty() && line.back() == kaltest::kParaEnd) line.pop_back();
    out.push_back(line);
  }
  return out;
}
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else if (c == kaltest::kParaEnd)
      out += "\\x15";
    else
      out += c;
  }
  return out;
}
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "|";
  return out;
}

class Sweeps : public HostedWindows {
 protected:
  void SetUp() override {
    platform::printers::InstallPrinters();
    HostedWindows::SetUp();
    KALSETFLAGS(HWND{}, 1, 0x4);  // reports are recorded, not shown
  }
  void TearDown() override {
    KALSETFLAGS(HWND{}, 0, 0x4);
    platform::faults::ClearAll();
    HostedWindows::TearDown();
  }
  // Every run starts with no message told.
  static void Fresh() {
    KALRESETLASTMESSAGE();
    platform::user::ClearLog();
  }
  // A hosted control on `text` (lines joined by CR LF) with the focus, made before the
  // faults start.
  static kaltest::HostedOptions On(const std::string& text, uint32_t bits = 0) {
    return {.kalStyle = bits, .text = text, .focus = true};
  }
  static void Close(HWND w) {
    if (State(w)) KALSETMODIFY(w, 0);
    EXPECT_EQ(CLOSEKAL(w, 0), 1);
    platform::input::Pump();
  }
};

// Creation on a document block, in the plain and the print view, and closing again.
TEST_F(Sweeps, CreatingAndClosingAWindow) {
  const std::string text = "first line\r\nsecond line\r\n";
  for (uint32_t bits : {uint32_t{KAL_WORD_WRAP | KAL_VSCROLL}, uint32_t{KAL_PRINT_VIEW}}) {
    SCOPED_TRACE(bits);
    sweep::SweepAll([&] {
      Fresh();
      CreateArgs a = Args(host_, bits);
      a.hBuffer = Block(text);
      a.bufferLength = static_cast<int32_t>(text.size());
      sweep::Arm();
      HWND w = CREATEKALWINDOW(&a);
      platform::input::Pump();
      // No window is the failure answer.
      if (!w) {
        sweep::Disarm();
        return Outcome::Reported;
      }
      const std::vector<std::string> lines = Lines(w);
      const int16_t closed = CLOSEKAL(w, 0);
      platform::input::Pump();
      sweep::Disarm();
      EXPECT_EQ(closed, 1);
      if (IsWindow(w)) Close(w);
      if (lines == std::vector<std::string>{"first line", "second line"}) return Outcome::Succeeded;
      // A document cut short by a failed line is told as the window opens.
      EXPECT_TRUE(Told()) << "lines lost silently: " << Joined(lines);
      return Outcome::Reported;
    });
  }
}

// Typing into a window, selecting with the keyboard and deleting the block.
TEST_F(Sweeps, TypingAndBlockEdits) {
  sweep::SweepAll([&] {
    Fresh();
    kaltest::HostedControl w(On("alpha\r\nomega\r\n", KAL_WORD_WRAP));
    sweep::Arm();
    w.Type("one two");
    w.Key(VK_RETURN);
    w.Type("three");
    w.Key(VK_HOME, kShift);
    KALDELETEBLOCK(w.hwnd(), 1);
    w.Key(VK_DOWN);
    w.Key(VK_END);
    w.Key(VK_LEFT, kShift);
    w.Key(VK_LEFT, kShift);
    w.Type("XY");
    sweep::Disarm();
    const std::vector<std::string> lines = Lines(w.hwnd());
    const bool told = Told();
    if (lines == std::vector<std::string>{"one two", "alpha", "omeXY"}) return Outcome::Succeeded;
    EXPECT_TRUE(told) << "the edit went wrong silently: " << Joined(lines);
    return Outcome::Reported;
  });
}

// Deleting a selection and taking the deletion back with Undo.
TEST_F(Sweeps, UndoingABlockDelete) {
  sweep::SweepAll([&] {
    Fresh();
    kaltest::HostedControl w(On("alpha beta\r\ngamma\r\n"));
    sweep::Arm();
    w.Key(VK_RIGHT);
    w.SelectRight(5);
    w.Key(VK_DELETE);
    const std::vector<std::string> deleted = Lines(w.hwnd());
    w.Command(kCmdUndo);
    sweep::Disarm();
    const std::vector<std::string> lines = Lines(w.hwnd());
    const bool told = Told();
    if (deleted == std::vector<std::string>{"abeta", "gamma"} &&
        lines == std::vector<std::string>{"alpha beta", "gamma"})
      return Outcome::Succeeded;
    EXPECT_TRUE(told) << "the edit went wrong silently: " << Joined(deleted) << " then "
                      << Joined(lines);
    return Outcome::Reported;
  });
}

// Copying a selection, pasting it back, cutting it, and pasting text another program put.
TEST_F(Sweeps, TheClipboard) {
  sweep::SweepAll([&] {
    Fresh();
    clip::EmptyIt();
    std::vector<std::string> lines;
    std::string onClipboard;
    bool told = false;
    {
      kaltest::HostedControl w(On("alpha beta\r\n"));
      sweep::Arm();
      w.SelectRight(5);
      w.Command(kCmdCopy);
      w.Key(VK_END);
      w.Command(kCmdPaste);
      w.Key(VK_HOME, kCtrl);
      w.SelectRight(1);
      w.Command(kCmdCut);
      sweep::Disarm();
      lines = Lines(w.hwnd());
      onClipboard = clip::ClipboardText();
      told = Told();
    }
    clip::EmptyIt();
    if (lines == std::vector<std::string>{"lpha betaalpha", ""} && onClipboard == "a\r\n")
      return Outcome::Succeeded;
    EXPECT_TRUE(told) << "the clipboard went wrong silently: " << Joined(lines) << " "
                      << Escaped(onClipboard);
    return Outcome::Reported;
  });
}

// Reading a plain-text file into a window and saving it back as the window closes.
TEST_F(Sweeps, ReadingAndSavingPlainText) {
  const std::string dir = Scratch("sweep_plain");
  const std::string path = dir + "/NOTE.TXT";
  sweep::SweepAll([&] {
    Fresh();
    WriteFileText(path, "line one\r\nline two\r\n");
    CreateArgs a = Args(host_);
    a.inputType = 'F';
    a.outputFormat = 1;
    lstrcpyn(a.fileName, path.c_str(), sizeof a.fileName);
    sweep::Arm();
    HWND w = CREATEKALWINDOW(&a);
    platform::input::Pump();
    if (!w) {
      sweep::Disarm();
      EXPECT_EQ(FileText(path), "line one\r\nline two\r\n");
      return Outcome::Reported;
    }
    const std::vector<std::string> read = Lines(w);
    SetFocus(w);
    platform::input::KeyPress(VK_END);
    platform::input::TypeText("!");
    platform::input::Pump();
    const int16_t saved = CLOSEKAL(w, 1);
    platform::input::Pump();
    sweep::Disarm();
    const bool told = Told();
    if (IsWindow(w)) Close(w);
    const std::string file = FileText(path);
    if (saved == 1 && read == std::vector<std::string>{"line one", "line two"} &&
        file == "line one!\r\nline two\r\n")
      return Outcome::Succeeded;
    EXPECT_TRUE(told) << "the save went wrong silently: " << file;
    // What is on disk is either the old text or the new, never a part of it.
    EXPECT_TRUE(file == "line one\r\nline two\r\n" || file == "line one!\r\nline two\r\n" ||
                (read != std::vector<std::string>{"line one", "line two"}))
        << Escaped(file);
    return Outcome::Reported;
  });
}

// Closing a changed file window, the user answering Yes to the save question.
TEST_F(Sweeps, ClosingWithTheSaveQuestion) {
  const std::string path = Scratch("sweep_question") + "/ASKED.TXT";
  sweep::SweepAll([&] {
    Fresh();
    WriteFileText(path, "old\r\n");
    CreateArgs a = Args(host_);
    a.inputType = 'F';
    a.outputFormat = 1;
    lstrcpyn(a.fileName, path.c_str(), sizeof a.fileName);
    HWND w = CREATEKALWINDOW(&a);
    EXPECT_NE(w, HWND{});
    SetFocus(w);
    platform::input::KeyPress(VK_END);
    platform::input::TypeText("er");
    platform::input::Pump();
    platform::user::Script yes;
    yes.Box(IDYES);
    platform::user::ScopedResponder answer(yes);
    sweep::Arm();
    const int16_t closed = CLOSEKAL(w, 0);
    platform::input::Pump();
    sweep::Disarm();
    const bool told = Told() && closed == 0;
    if (IsWindow(w)) Close(w);
    const std::string file = FileText(path);
    if (closed == 1 && file == "older\r\n") return Outcome::Succeeded;
    // A save that fails keeps the window (and the old file) for the user to try again.
    EXPECT_TRUE(told) << "the close went wrong silently: " << Escaped(file);
    EXPECT_EQ(file, "old\r\n");
    return Outcome::Reported;
  });
}

// Choosing the window's printer, by name and with a device mode of the host's.
TEST_F(Sweeps, SettingUpThePrinter) {
  sweep::SweepAll([&] {
    Fresh();
    kaltest::HostedControl window(On("text\r\n", KAL_WORD_WRAP | KAL_PRINT_VIEW));
    HWND w = window.hwnd();
    kal::WindowState* s = window.state();
    HGLOBAL mine = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODE));
    auto* dm = static_cast<DEVMODE*>(GlobalLock(mine));
    std::memcpy(dm, s->devMode, sizeof(DEVMODE));
    dm->dmDriverExtra = 0;
    GlobalUnlock(mine);
    sweep::Arm();
    const int32_t byName = KALSETPRINTER(w, "PCL Laser Printer", "HPPCL", "LPT2:", HGLOBAL{});
    const int32_t byMode = KALSETPRINTER(w, nullptr, nullptr, nullptr, mine);
    const int16_t byDefault = KALSETDEFPRINTER("PCL Laser Printer", "HPPCL.DRV", "LPT2:");
    const int32_t again = KALSETPRINTER(w, nullptr, nullptr, nullptr, HGLOBAL{});
    sweep::Disarm();
    const bool told = Told();
    const bool ready = s->printerReady != 0;
    KALSETDEFPRINTER(nullptr, nullptr, nullptr);
    GlobalFree(mine);
    if ((byName & 0xFFFF) == 1 && (byMode & 0xFFFF) == 1 && byDefault == 1 &&
        (again & 0xFFFF) == 1 && ready)
      return Outcome::Succeeded;
    // A failure answer is the report here; a window left without a printer says so.
    EXPECT_TRUE(told || (byName & 0xFFFF) != 1 || (byMode & 0xFFFF) != 1 || byDefault != 1 ||
                (again & 0xFFFF) != 1);
    return Outcome::Reported;
  });
}

// A document handed in as a block and taken back, edited, with the block kept by the host
// (keep 0) or given to the control (keep 1), in a window that reads blocks and in one that
// reads files.
TEST_F(Sweeps, HandingABlockInAndTakingItBack) {
  for (const char type : {'B', 'F'}) {
    for (const int16_t keep : {int16_t{0}, int16_t{1}}) {
      SCOPED_TRACE(std::string(1, type) + " keep " + std::to_string(keep));
      sweep::SweepAll([&] {
        Fresh();
        CreateArgs a = Args(host_);
        a.inputType = type;
        a.outputFormat = 1;
        const HWND w = CREATEKALWINDOW(&a);
        EXPECT_NE(w, HWND{});
        HGLOBAL in = Block("one\r\ntwo\r\n");
        sweep::Arm();
        const int16_t read = SETKALBUFFER(w, in, 10, "Handed", keep, 13);
        const std::vector<std::string> lines = Lines(w);
        const int16_t set = KALSETLINE(w, 1, "three", nullptr);
        KALSETMODIFY(w, 1);
        int32_t size = -1;
        HGLOBAL out = GETKALBUFFER(w, &size);
        sweep::Disarm();
        const bool told = Told();
        char title[20] = {};
        GetWindowText(w, title, sizeof title);
        Close(w);
        const std::string back = !!out ? BlockText(out, size) : "";
        // The host frees what is its own: its block with keep 0, and the block it took back.
        if (keep == 0) GlobalFree(in);
        if (!!out) GlobalFree(out);
        EXPECT_EQ(!!out, size > 0) << "the length answered with the block";
        if (read == 1 && lines == std::vector<std::string>{"one", "two"} && set == 1 &&
            back == "one\r\nthree\r\n" && std::string(title) == "Handed")
          return Outcome::Succeeded;
        EXPECT_TRUE(told) << "the exchange went wrong silently: " << read << " " << Joined(lines)
                          << " " << set << " " << Escaped(back);
        return Outcome::Reported;
      });
    }
  }
}

// A file read into a window, edited and saved under another name.
TEST_F(Sweeps, ReadingAndSavingFilesByName) {
  const std::string dir = Scratch("sweep_named_files");
  const std::string from = dir + "/FROM.TXT", to = dir + "/TO.TXT";
  WriteFileText(from, "line one\r\nline two\r\n");
  sweep::SweepAll([&] {
    Fresh();
    std::remove(to.c_str());
    kaltest::HostedControl w(On("old\r\n"));
    sweep::Arm();
    const int16_t read = READKALFILE(w.hwnd(), from.c_str());
    const std::vector<std::string> lines = Lines(w.hwnd());
    char title[260] = {};
    GetWindowText(w.hwnd(), title, sizeof title);
    KALSETLINE(w.hwnd(), 0, "line one!", nullptr);
    const int16_t saved = SAVEKALFILE(w.hwnd(), to.c_str());
    sweep::Disarm();
    const bool told = Told();
    std::string held;  // the window's document as a plain-text file holds it
    for (const std::string& line : Lines(w.hwnd())) held += line + "\r\n";
    const std::string file = FileText(to);
    std::remove(to.c_str());
    EXPECT_EQ(FileText(from), "line one\r\nline two\r\n") << "the file read was changed";
    if (read == 1 && lines == std::vector<std::string>{"line one", "line two"} && title == from &&
        saved == 1 && file == "line one!\r\nline two\r\n")
      return Outcome::Succeeded;
    // A file that cannot be opened is answered 0 with the document as it was.
    if (read == 0 && lines == std::vector<std::string>{"old"} && saved == 1) {
      EXPECT_EQ(file, "line one!\r\n");
      return Outcome::Reported;
    }
    EXPECT_TRUE(told) << "the files went wrong silently: " << read << " " << Joined(lines) << " "
                      << saved << " " << Escaped(file);
    // What is written is the window's whole document or nothing (a document read or reset
    // as new is saved in the native form, its text first); a document cut short by a failed
    // line was told as it was read.
    const std::string text = file.substr(0, std::min(file.size(), held.size()));
    EXPECT_TRUE(file.empty() || text == held) << Escaped(file) << " of " << Escaped(held);
    return Outcome::Reported;
  });
}

// Text appended by the host: a line of its own, then text of several lines.
TEST_F(Sweeps, AppendingText) {
  sweep::SweepAll([&] {
    Fresh();
    kaltest::HostedControl w(On("first\r\n", KAL_WORD_WRAP));
    sweep::Arm();
    const int16_t one = KALAPPENDTEXTEX(w.hwnd(), "second\r\n", -1, -1, -1, -1, 1);
    const int16_t more = KALAPPENDTEXTEX(w.hwnd(), "third\r\nfourth\r\nfifth", -1, -1, -1, -1, 1);
    sweep::Disarm();
    const std::vector<std::string> lines = Lines(w.hwnd());
    const bool told = Told();
    if (one == 1 && more == 1 &&
        lines == std::vector<std::string>{"first", "second", "third", "fourth", "fifth"})
      return Outcome::Succeeded;
    EXPECT_TRUE(told) << "the text went in wrong silently: " << one << " " << more << " "
                      << Joined(lines);
    return Outcome::Reported;
  });
}

}  // namespace

namespace {

// The sweep itself: a run that leaks what it took, or crashes, when a call fails is caught.
TEST(SweepRoutine, CatchesALeakAndACrash) {
  const auto leaky = [] {
    sweep::Arm();
    HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 16);
    HGLOBAL second = GlobalAlloc(GMEM_MOVEABLE, 16);
    sweep::Disarm();
    if (!first || !second) return Outcome::Reported;  // the block that came is left behind
    GlobalFree(first);
    GlobalFree(second);
    return Outcome::Succeeded;
  };
  EXPECT_NONFATAL_FAILURE(sweep::SweepAll(leaky), "call 0 of GlobalAlloc failing: the run broke");
  const auto careless = [] {
    sweep::Arm();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    sweep::Disarm();
    volatile char* p = static_cast<char*>(GlobalLock(block));
    p[0] = 1;  // a null block crashes here
    GlobalUnlock(block);
    GlobalFree(block);
    return Outcome::Succeeded;
  };
  EXPECT_NONFATAL_FAILURE(sweep::SweepAll(careless),
                          "call 0 of GlobalAlloc failing: the run crashed");
}

}  // namespace
