// The text of an edit control apart from its window: the characters, the selection, one
// level of undo, and the lines the text is laid out in. Multi-line text separates its
// lines with CR LF, which positions never split.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform::controls {

class EditText {
 public:
  // Consecutive typing (or deleting) at the same place is undone as one change.
  enum class Run { None, Typing, Deleting };

  const std::string& text() const { return text_; }
  size_t size() const { return text_.size(); }
  size_t anchor() const { return anchor_; }
  size_t caret() const { return caret_; }
  size_t selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  size_t selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool hasSelection() const { return anchor_ != caret_; }

  // Positions are clamped to the text and moved off the middle of a CR LF pair.
  void Select(size_t anchor, size_t caret);
  // New text, caret at the start, nothing to undo.
  void SetText(std::string text);
  // Replaces the selection; the caret follows the new text.
  void ReplaceSelection(const std::string& with, Run run);
  // Replaces start..end (a Backspace or Delete without a selection).
  void ReplaceRange(size_t start, size_t end, const std::string& with, Run run);

  bool CanUndo() const { return canUndo_; }
  // Swaps the text with the one before the last change (so a second undo redoes).
  bool Undo();
  void EmptyUndo() {
    canUndo_ = false;
    run_ = Run::None;
  }
  // Any other action ends a typing run.
  void EndRun() { run_ = Run::None; }

  // The position before/after `pos`, stepping over CR LF as one.
  size_t Prev(size_t pos) const;
  size_t Next(size_t pos) const;
  // Word boundaries for Ctrl+arrows and double clicks.
  size_t WordStart(size_t pos) const;
  size_t WordEnd(size_t pos) const;

 private:
  size_t Fix(size_t pos) const;
  std::string text_;
  size_t anchor_ = 0, caret_ = 0;
  std::string undoText_;
  size_t undoAnchor_ = 0, undoCaret_ = 0;
  bool canUndo_ = false;
  Run run_ = Run::None;
  size_t runEnd_ = 0;
};

struct EditLine {
  size_t start = 0;
  size_t length = 0;  // characters, without the line break
  bool soft = false;  // ends where the text wraps, not at a CR LF
};

class EditLayout {
 public:
  // Width in pixels of the first `count` characters of a line starting at `line`.
  using Measure = std::function<int(const char* line, size_t count)>;

  // One line for single-line text; multi-line text breaks at CR LF and, with a wrap
  // width above 0, after the last blank that lets a line fit (or inside a word too long).
  void Build(const std::string& text, bool multiline, int wrapWidth, const Measure& measure);

  size_t Count() const { return lines_.size(); }
  const EditLine& Line(size_t i) const { return lines_[i]; }
  // The line showing a position; a position where the text wraps starts the next line.
  size_t LineOf(size_t pos) const;
  // The text with CR CR LF where it wraps (EM_FMTLINES).
  std::string WithSoftBreaks(const std::string& text) const;

 private:
  std::vector<EditLine> lines_{EditLine{}};
};

}  // namespace platform::controls
