/*
 * Holds an edit control's text as plain bytes with a selection and one undo snapshot, and
 * separately computes the lines that text is shown in. Positions pass through Fix on their way in,
 * which keeps them inside the text and out of the middle of a CR LF pair. Edits end in
 * ReplaceRange, which decides whether to take a new snapshot or to continue the current run. The
 * layout stores offsets and no text, so it must be built again after each change before its lines
 * are used with the new text.
 */
#include "controls/edit_text.h"

#include <algorithm>
#include <utility>

namespace platform::controls {

namespace {

bool IsWordChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

}  // namespace

size_t EditText::Fix(size_t pos) const {
  pos = std::min(pos, text_.size());
  // In "a\r\nb" position 2 lies between CR and LF and becomes 1.
  if (pos > 0 && pos < text_.size() && text_[pos - 1] == '\r' && text_[pos] == '\n') --pos;
  return pos;
}

void EditText::Select(size_t anchor, size_t caret) {
  anchor_ = Fix(anchor);
  caret_ = Fix(caret);
  // Moving the selection ends the run, so typing resumed after a click or an arrow key is undone
  // separately.
  run_ = Run::None;
}

void EditText::SetText(std::string text) {
  text_ = std::move(text);
  anchor_ = caret_ = 0;
  canUndo_ = false;
  run_ = Run::None;
}

void EditText::ReplaceSelection(const std::string& with, Run run) {
  ReplaceRange(selStart(), selEnd(), with, run);
}

void EditText::ReplaceRange(size_t start, size_t end, const std::string& with, Run run) {
  start = Fix(start);
  // A reversed range becomes empty at start and turns into a plain insertion.
  end = std::max(start, Fix(end));
  // Typing continues a run only as an insertion where the last one ended. Deleting continues on
  // either side, since Backspace removes up to that point and Delete removes from it. Typing "abc"
  // thus takes one snapshot, before the "a".
  const bool continues =
      run != Run::None && run == run_ &&
      (run == Run::Typing ? start == end && start == runEnd_ : end == runEnd_ || start == runEnd_);
  if (!continues) {
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    canUndo_ = true;
  }
  text_.replace(start, end - start, with);
  anchor_ = caret_ = start + with.size();
  run_ = run;
  runEnd_ = caret_;
}

bool EditText::Undo() {
  if (!canUndo_) return false;
  // The swap keeps the undone text as the new snapshot, and canUndo_ stays true, so the next call
  // brings it back.
  std::swap(text_, undoText_);
  std::swap(anchor_, undoAnchor_);
  std::swap(caret_, undoCaret_);
  anchor_ = Fix(anchor_);
  caret_ = Fix(caret_);
  run_ = Run::None;
  return true;
}

size_t EditText::Prev(size_t pos) const {
  pos = Fix(pos);
  if (pos == 0) return 0;
  if (pos >= 2 && text_[pos - 2] == '\r' && text_[pos - 1] == '\n') return pos - 2;
  return pos - 1;
}

size_t EditText::Next(size_t pos) const {
  pos = Fix(pos);
  if (pos >= text_.size()) return text_.size();
  if (text_[pos] == '\r' && pos + 1 < text_.size() && text_[pos + 1] == '\n') return pos + 2;
  return pos + 1;
}

// Blanks before the position are skipped first, then the word: in "one two" position 4 goes to 0.
size_t EditText::WordStart(size_t pos) const {
  pos = Fix(pos);
  while (pos > 0 && !IsWordChar(text_[pos - 1])) pos = Prev(pos);
  while (pos > 0 && IsWordChar(text_[pos - 1])) --pos;
  return pos;
}

// This stops at the start of the next word, not at the end of the current one: in "one two"
// position 1 goes to 4.
size_t EditText::WordEnd(size_t pos) const {
  pos = Fix(pos);
  while (pos < text_.size() && IsWordChar(text_[pos])) ++pos;
  while (pos < text_.size() && !IsWordChar(text_[pos])) pos = Next(pos);
  return pos;
}

void EditLayout::Build(const std::string& text, bool multiline, int wrapWidth,
                       const Measure& measure) {
  lines_.clear();
  if (!multiline) {
    // Even empty text gets one line, so callers may rely on Count being at least 1.
    lines_.push_back({0, text.size(), false});
    return;
  }
  size_t begin = 0;
  while (true) {
    size_t brk = text.find("\r\n", begin);
    size_t end = brk == std::string::npos ? text.size() : brk;
    // Wrap [begin, end).
    size_t pos = begin;
    while (wrapWidth > 0 && end - pos > 1 && measure(text.data() + pos, end - pos) > wrapWidth) {
      size_t fit = 1;  // characters that fit, at least one
      size_t lo = 1, hi = end - pos;
      // A binary search for the longest prefix that fits, which relies on widths not shrinking as
      // characters are added. Starting fit at 1 makes each pass advance even when one character is
      // too wide.
      while (lo <= hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (measure(text.data() + pos, mid) <= wrapWidth) {
          fit = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      size_t cut = pos + fit;
      if (text[cut] == ' ') {
        while (cut < end && text[cut] == ' ') ++cut;  // blanks stay at the end of the line
      } else {
        // In "one two three" with 9 characters fitting, the last blank is at 7, so the line takes
        // 8 characters and the next starts at "three". A blank before pos belongs to an earlier
        // line, and the word is then split.
        size_t blank = text.rfind(' ', cut - 1);
        if (blank != std::string::npos && blank >= pos) cut = blank + 1;
      }
      if (cut >= end) break;
      lines_.push_back({pos, cut - pos, true});
      pos = cut;
    }
    // Text that ends in CR LF comes round once more and gets an empty last line, where the caret
    // can stand.
    lines_.push_back({pos, end - pos, false});
    if (brk == std::string::npos) break;
    begin = brk + 2;
  }
}

size_t EditLayout::LineOf(size_t pos) const {
  // This finds the first line starting beyond pos and steps back one. With lines starting at 0 and
  // 8, position 7 is on the first and 8 on the second.
  auto it = std::upper_bound(lines_.begin(), lines_.end(), pos,
                             [](size_t p, const EditLine& l) { return p < l.start; });
  if (it == lines_.begin()) return 0;
  return static_cast<size_t>(it - lines_.begin()) - 1;
}

std::string EditLayout::WithSoftBreaks(const std::string& text) const {
  std::string out;
  out.reserve(text.size() + lines_.size() * 3);
  size_t from = 0;
  for (const EditLine& l : lines_) {
    if (!l.soft) continue;
    // Only wraps are marked; real CR LF pairs are copied along with the text between them.
    size_t cut = l.start + l.length;
    out.append(text, from, cut - from);
    out += "\r\r\n";
    from = cut;
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace platform::controls
