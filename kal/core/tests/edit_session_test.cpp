// Long editing sessions of random keys, clicks, drags, block and clipboard commands on a
// word-wrapped window, as a user would work: the document keeps its shape after every step,
// Undo right after typing or deleting a character gives back the text as it was, and closing
// the window gives back every global block it took.
#include <random>
#include <string>

#include "core/editing/undo.h"
#include "vlplatform/kernel.h"
#include "testsupport/wndproc_fixture.h"

namespace {

using platform::input::KeyPress;
using platform::input::Pump;
using platform::input::TypeText;

// What must hold after every step.
void CheckDocument(kal::WindowState* s, int step) {
  ASSERT_GE(s->lineCount, 1) << step;
  ASSERT_GE(s->curLine, 0) << step;
  ASSERT_LT(s->curLine, s->lineCount) << step;
  for (int32_t l = 0; l < s->lineCount; ++l) {
    const kal::LineRecord* rec = kal::Line(s, l);
    ASSERT_NE(rec, nullptr) << step << " line " << l;
    ASSERT_LE(rec->length, 300) << step << " line " << l;
    ASSERT_GE(rec->length, 0) << step << " line " << l;
  }
  const kal::LineRecord* cur = kal::Line(s, s->curLine);
  ASSERT_GE(s->curCol, 0) << step;
  ASSERT_LE(s->curCol, std::max<int16_t>(cur->length, 0)) << step;
}

std::string DocumentText(kal::WindowState* s) {
  std::string out;
  for (int32_t l = 0; l < s->lineCount; ++l) {
    const kal::LineRecord* rec = kal::Line(s, l);
    if (rec && rec->text) out.append(rec->text, static_cast<size_t>(rec->length));
  }
  return out;
}

class EditSession : public ::testing::Test {
 protected:
  wndproc::ControlWindow w{[] {
    wndproc::Options o;
    o.kalStyle = KAL_WORD_WRAP | KAL_VSCROLL;
    return o;
  }()};
  kal::WindowState* s = nullptr;
  void SetUp() override {
    s = w.state();
    ASSERT_NE(s, nullptr);
    SetFocus(w.hwnd());
    Pump();
  }
  std::string Text() const { return DocumentText(s); }
  void CheckShape(int step) const { CheckDocument(s, step); }
};

TEST_F(EditSession, RandomKeysKeepTheDocumentSound) {
  std::mt19937 random(20261221);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string letters = "abcdefghij klmnopqrst uvwxyz.,-";
  const BYTE moves[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
  int undoneTyping = 0, undoneDeletes = 0;
  for (int step = 0; step < 2000; ++step) {
    const int kind = pick(100);
    if (kind < 55) {
      TypeText(
          std::string(1, letters[static_cast<size_t>(pick(static_cast<int>(letters.size())))]));
    } else if (kind < 62) {
      KeyPress(VK_RETURN);
    } else if (kind < 70) {
      KeyPress(VK_BACK);
    } else if (kind < 76) {
      KeyPress(VK_DELETE);
    } else if (kind < 79) {
      KeyPress(VK_TAB);
    } else if (kind < 92) {
      KeyPress(moves[pick(8)], pick(4) == 0 ? static_cast<unsigned>(platform::input::kCtrl) : 0u);
    } else {
      // Undo right after a step gives back the text as it was before the step.
      // A fresh list, so that the step is not merged with typing just before it.
      kal::FreeUndo(s);
      const std::string before = Text();
      const int16_t count = s->undoCount;
      const bool typing = pick(2) == 0;
      if (typing) {
        TypeText("q");
      } else {
        KeyPress(VK_BACK);
      }
      Pump();
      const bool recorded = s->undoCount > count || (typing && Text() != before);
      KeyPress(VK_F8, platform::input::kShift);
      Pump();
      if (recorded && Text() != before) {
        ADD_FAILURE() << "step " << step << ": undo of " << (typing ? "typing" : "a deletion")
                      << " did not restore the text";
        return;
      }
      (typing ? undoneTyping : undoneDeletes) += recorded;
    }
    Pump();
    CheckShape(step);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(undoneTyping, 20);
  EXPECT_GT(undoneDeletes, 5);
}

TEST(EditSessionMouse, ClicksDragsBlocksAndTheClipboardKeepTheDocumentSound) {
  using platform::input::ButtonDown;
  using platform::input::ButtonUp;
  using platform::input::Click;
  using platform::input::DoubleClick;
  using platform::input::MouseMove;
  const size_t globalBefore = platform::GlobalLiveBlocks();
  {
    wndproc::ControlWindow w{[] {
      wndproc::Options o;
      o.kalStyle = KAL_WORD_WRAP | KAL_VSCROLL;
      return o;
    }()};
    kal::WindowState* s = w.state();
    ASSERT_NE(s, nullptr);
    SetFocus(w.hwnd());
    TypeText("The quick brown fox jumps over the lazy dog.\nA second paragraph of words.\n");
    Pump();
    std::mt19937 random(1221);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto point = [&](bool outside) {
      const RECT r = s->textRect;
      const int width = std::max<int>(r.right - r.left, 1);
      const int height = std::max<int>(r.bottom - r.top, 1);
      POINT p{static_cast<int16_t>(r.left + pick(width)),
              static_cast<int16_t>(r.top + pick(height))};
      if (outside)
        p.y = static_cast<int16_t>(pick(2) ? r.top - 5 - pick(40) : r.bottom + 5 + pick(40));
      return p;
    };
    for (int step = 0; step < 1500; ++step) {
      const int kind = pick(100);
      if (kind < 30) {
        TypeText(std::string(1, "abcdefg hijklmn opqrst."[pick(23)]));
      } else if (kind < 36) {
        KeyPress(VK_RETURN);
      } else if (kind < 42) {
        KeyPress(VK_BACK);
      } else if (kind < 46) {
        KeyPress(VK_DELETE);
      } else if (kind < 54) {
        Click(w.hwnd(), point(false));
      } else if (kind < 58) {
        DoubleClick(w.hwnd(), point(false));
      } else if (kind < 66) {
        // A drag, now and then out of the text area so that the view scrolls.
        ButtonDown(w.hwnd(), point(false));
        Pump();
        MouseMove(w.hwnd(), point(pick(4) == 0));
        Pump();
        ButtonUp(w.hwnd(), point(false));
      } else if (kind < 72) {
        const BYTE moves[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END};
        KeyPress(moves[pick(6)], platform::input::kShift);
      } else if (kind < 75) {
        KeyPress(VK_F8);
      } else if (kind < 79) {
        KeyPress('C', platform::input::kAlt);  // copy the block to the caret
      } else if (kind < 82) {
        KeyPress('M', platform::input::kAlt);  // move the block to the caret
      } else if (kind < 86) {
        KeyPress('C', platform::input::kCtrl);
      } else if (kind < 89) {
        KeyPress('X', platform::input::kCtrl);
      } else if (kind < 94) {
        KeyPress('V', platform::input::kCtrl);
      } else {
        KeyPress(VK_F8, platform::input::kShift);  // undo
      }
      Pump();
      CheckDocument(s, step);
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_FALSE(DocumentText(s).empty());
    KALSETMODIFY(w.hwnd(), 0);
  }
  // The clipboard's own data is the clipboard's: emptied before the count.
  if (OpenClipboard(HWND{})) {
    EmptyClipboard();
    CloseClipboard();
  }
  EXPECT_EQ(platform::GlobalLiveBlocks(), globalBefore);
}

}  // namespace
