// Building, storing and reading back PARAGRAPH blocks.
#include "vlrpt/paragraph.h"

#include <cstdarg>
#include <cstring>

#include "output/output_layer.h"
#include "paragraph/paragraph_internal.h"
#include "vlrpt/output.h"

namespace {

constexpr uint32_t kMaxBuffer = 0xFFFF;  // the heap's blocks are at most 64K

// A block that points into someone else's buffer gets copies of its own before it grows.
bool Own(PARAGRAPH& p) {
  if (p.borrowed == 0) return true;
  // Both copies are made before the block is changed, so a failure leaves it still borrowing and
  // intact.
  auto* commands = static_cast<ParagraphCommand*>(
      vlrpt::paragraph::Grow(nullptr, static_cast<uint16_t>(p.commandCount * sizeof(ParagraphCommand))));
  auto* text = static_cast<uint8_t*>(vlrpt::paragraph::Grow(nullptr, p.textLength));
  // A null pointer counts as failure only where bytes were wanted; an empty buffer may come back
  // null.
  if ((p.commandCount != 0 && commands == nullptr) || (p.textLength != 0 && text == nullptr)) {
    vlrpt::paragraph::Release(commands);
    vlrpt::paragraph::Release(text);
    return false;
  }
  if (p.commandCount != 0) std::memcpy(commands, p.commands, p.commandCount * sizeof(ParagraphCommand));
  if (p.textLength != 0) std::memcpy(text, p.text, p.textLength);
  // The old pointers are dropped without being released, because they belong to the buffer they
  // were borrowed from.
  p.commands = commands;
  p.text = text;
  p.borrowed = 0;
  return true;
}

// Returns false with the text and its length unchanged, so callers can give up without undoing
// anything.
bool AppendText(PARAGRAPH& p, const void* bytes, uint32_t count) {
  if (count == 0) return true;
  if (p.textLength + count > kMaxBuffer || !Own(p)) return false;
  void* grown = vlrpt::paragraph::Grow(p.text, static_cast<uint16_t>(p.textLength + count));
  if (grown == nullptr) return false;
  p.text = static_cast<uint8_t*>(grown);
  std::memcpy(p.text + p.textLength, bytes, count);
  p.textLength = static_cast<uint16_t>(p.textLength + count);
  return true;
}

bool AppendCommand(PARAGRAPH& p, uint16_t type, uint32_t value) {
  // A packed command takes 6 bytes, so 10922 commands (65532 bytes) still fit and one more would
  // not.
  uint32_t size = (p.commandCount + 1u) * sizeof(ParagraphCommand);
  if (size > kMaxBuffer || !Own(p)) return false;
  void* grown = vlrpt::paragraph::Grow(p.commands, static_cast<uint16_t>(size));
  if (grown == nullptr) return false;
  p.commands = static_cast<ParagraphCommand*>(grown);
  p.commands[p.commandCount] = ParagraphCommand{type, value};
  ++p.commandCount;
  return true;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
// The terminating zero counts as a word end, so scans that look for one cannot run past the
// string.
bool EndsWord(char c) { return c == 0 || c == ' ' || IsLineEnd(c); }

int16_t Width(const char* text, int count) {
  return WIDTHOFTEXT(text, static_cast<int16_t>(count));
}

}  // namespace

// wrapWidth and maxLines start at 0, which makes FormatText do nothing until SetFormattingOptions
// has been called.
PARAGRAPH::PARAGRAPH(FONT* title, FONT* body, int lineHeightArg)
    : height(0),
      commandCount(0),
      commands(nullptr),
      textLength(0),
      text(nullptr),
      indent(0),
      currentFont(-1),
      lineX(0),
      lineCount(0),
      titleFont(title),
      bodyFont(body),
      lineHeight(static_cast<int16_t>(lineHeightArg)),
      maxLines(0),
      wrapWidth(0),
      trimLineEnds(0),
      borrowed(0) {}

PARAGRAPH::~PARAGRAPH() {
  if (borrowed != 0) return;
  vlrpt::paragraph::Release(commands);
  vlrpt::paragraph::Release(text);
}

// The other building methods record through here. Indent, font, line position and line count are
// updated only after the command is stored, so they agree with what a later walk over the commands
// will find.
void PARAGRAPH::AddToParagraph(unsigned type, unsigned long value, const void* data) {
  uint32_t v = static_cast<uint32_t>(value);
  switch (type) {
    case kParaText:
      // The command is recorded even when there is nothing to copy.
      if (v > 0 && data != nullptr && !AppendText(*this, data, v)) return;
      AppendCommand(*this, kParaText, v);
      return;
    case kParaIndent:
      // Repeating the indent already in force records nothing; the same holds for the font below.
      if (static_cast<int16_t>(v) == indent) return;
      if (AppendCommand(*this, kParaIndent, v)) indent = static_cast<int16_t>(v);
      return;
    case kParaControl:
      switch (v) {
        case kParaBodyFont:
        case kParaTitleFont: {
          int16_t font = static_cast<int16_t>(v);
          if (currentFont == font) return;
          if (!AppendCommand(*this, kParaControl, v)) return;
          currentFont = font;
          // Selected at once, so that the words that follow are measured in it.
          PRSETFONT(font == kParaBodyFont ? bodyFont : titleFont);
          return;
        }
        case kParaSolidRule:
        case kParaDottedRule:
        case kParaBarCode: {
          static constexpr uint8_t kZero[4] = {};
          // These commands take two 16-bit values from the text, so four bytes are stored even
          // when the caller gives none.
          if (!AppendText(*this, data != nullptr ? data : kZero, 4)) return;
          // Without its command the four bytes must go again: readers advance through the text by
          // command, and stray bytes would shift everything after them.
          if (!AppendCommand(*this, kParaControl, v)) textLength = static_cast<uint16_t>(textLength - 4);
          return;
        }
        case kParaLineBreak:
          if (!AppendCommand(*this, kParaControl, v)) return;
          lineX = 0;
          ++lineCount;
          return;
        default:
          AppendCommand(*this, kParaControl, v);
          return;
      }
    default:
      AppendCommand(*this, static_cast<uint16_t>(type), v);
      return;
  }
}

// Joins strings up to a null pointer, which must end the argument list. The first pass measures
// and the second copies. Returns the width of the joined line in the font now selected, or 0 when
// the buffer cannot be allocated.
int PARAGRAPH::AddLineToParagraph(const char* first, ...) {
  uint32_t total = 0;
  va_list args;
  va_start(args, first);
  for (const char* s = first; s != nullptr; s = va_arg(args, const char*)) total += std::strlen(s);
  va_end(args);
  // Leaves room for the terminating zero, so total + 1 still fits the 16-bit size that Grow takes.
  if (total > kMaxBuffer - 1) total = kMaxBuffer - 1;
  char* line = static_cast<char*>(vlrpt::paragraph::Grow(nullptr, static_cast<uint16_t>(total + 1)));
  if (line == nullptr) return 0;
  uint32_t used = 0;
  va_start(args, first);
  for (const char* s = first; s != nullptr; s = va_arg(args, const char*)) {
    uint32_t n = static_cast<uint32_t>(std::strlen(s));
    // Past the cap, a piece is cut to the room left and later pieces add nothing.
    if (n > total - used) n = total - used;
    std::memcpy(line + used, s, n);
    used += n;
  }
  va_end(args);
  line[used] = 0;
  AddToParagraph(kParaText, used, line);
  AddToParagraph(kParaControl, kParaLineBreak, nullptr);
  int width = Width(line, static_cast<int>(used));
  vlrpt::paragraph::Release(line);
  return width;
}

// The pieces, ended by a null pointer, flow on from each other through lineX. They share one line
// count, which starts at 0 for each call, and the first piece to reach the limit ends the loop.
void PARAGRAPH::FormatText(char* first, ...) {
  if (wrapWidth <= 0 || maxLines == 0) return;
  int32_t lines = 0;
  va_list args;
  va_start(args, first);
  for (char* s = first; s != nullptr; s = va_arg(args, char*))
    if (formatString(s, &lines) != 0) break;
  va_end(args);
}

// Wraps one piece greedily, editing the caller's string in place, so it must be writable. Returns
// 1 once the line limit is reached, otherwise 0.
int PARAGRAPH::formatString(char* str, int32_t* lines) {
  if (str == nullptr) return 0;
  size_t length = std::strlen(str);
  if (trimLineEnds != 0 && std::strspn(str, " ") != length) {
    while (length > 0 && IsLineEnd(str[length - 1])) str[--length] = 0;
  }
  // Compacts in place: characters of code 127 are dropped and tabs become spaces. The write index
  // never passes the read index, so no unread character is overwritten.
  size_t kept = 0;
  for (size_t i = 0; i < length; ++i) {
    if (str[i] == 127) continue;
    str[kept++] = str[i] == '\t' ? ' ' : str[i];
  }
  str[kept] = 0;

  size_t pos = 0;
  // A piece that continues a started line first records where it begins, because printing a run
  // does not move the pen. Leading spaces are kept there, but skipped at the start of a line.
  if (lineX > 0)
    AddToParagraph(kParaPosition, static_cast<uint16_t>(lineX), nullptr);
  else
    while (str[pos] == ' ') ++pos;

  bool limit = false;
  int16_t lastWidth = 0;  // width used on the current line by the last piece
  // Recording the break also resets lineX to 0, and lastWidth must follow, or the final addition
  // would count text from the line before.
  auto breakLine = [&] {
    AddToParagraph(kParaControl, kParaLineBreak, nullptr);
    ++*lines;
    lastWidth = 0;
  };
  while (str[pos] != 0 && !limit) {
    size_t lineStart = pos;
    size_t brk = 0;
    bool found = false;
    int16_t brkWidth = 0;
    size_t scan = pos;
    // Each turn adds one more word and measures again from the line start, so the spaces between
    // are included. brk keeps the last end that fitted.
    for (;;) {
      size_t end = scan;
      while (!EndsWord(str[end])) ++end;
      int16_t width = Width(str + lineStart, static_cast<int>(end - lineStart));
      // The fit is strict: with wrapWidth 100, indent 10 and lineX 20, a width of 69 fits and 70
      // does not.
      if (indent + lineX + width >= wrapWidth) break;
      brk = end;
      brkWidth = width;
      found = true;
      if (str[end] != ' ') break;
      scan = end + 1;
    }
    // A line end is consumed even when the indent and earlier text already fill the line;
    // otherwise the loop would meet it again.
    if (found || IsLineEnd(str[lineStart])) {
      if (!found) brk = lineStart;
      AddToParagraph(kParaText, brk - lineStart, str + lineStart);
      lastWidth = found ? brkWidth : 0;
      char c = str[brk];
      // With maxLines at -1 the first line end in the text stops the formatting.
      if (IsLineEnd(c) && maxLines == -1) limit = true;
      if (c != 0) {
        // The space or line end at the break is swallowed by the break itself, hence brk + 1.
        breakLine();
        pos = brk + 1;
      } else {
        pos = brk;
      }
    } else if (lineX > 0) {
      // The break sets lineX to 0, so the second try cannot come back to this branch.
      breakLine();
      continue;  // the same word again, on the new line
    } else {
      // A word longer than a line: as many characters as fit, at least one.
      size_t end = lineStart;
      while (!EndsWord(str[end])) ++end;
      int wordLength = static_cast<int>(end - lineStart);
      int wordWidth = Width(str + lineStart, wordLength);
      // Estimates from the average character width: wrapWidth 100 with 40 characters 400 wide
      // gives 10. The loops below then correct it by measuring, and the minimum of 1 guarantees
      // progress.
      int fit = wordWidth > 0 ? static_cast<int>(static_cast<int32_t>(wrapWidth) * wordLength / wordWidth) : 1;
      if (fit < 1) fit = 1;
      if (fit > wordLength) fit = wordLength;
      while (fit < wordLength && Width(str + lineStart, fit + 1) < wrapWidth) ++fit;
      while (fit > 1 && Width(str + lineStart, fit) >= wrapWidth) --fit;
      AddToParagraph(kParaText, static_cast<uint32_t>(fit), str + lineStart);
      breakLine();
      pos = lineStart + static_cast<size_t>(fit);
    }
    if (maxLines > 0 && *lines >= maxLines) limit = true;
    while (str[pos] == ' ') ++pos;
  }
  // After breaks lineX is 0, so this leaves the end of the last piece: 20 already used plus 30
  // gives 50 for the next call.
  lineX = static_cast<int16_t>(lineX + lastWidth);
  return limit ? 1 : 0;
}

void PARAGRAPH::LineBreak() {
  if (wrapWidth > 0 && maxLines != 0 && lineX > 0) AddToParagraph(kParaControl, kParaLineBreak, nullptr);
}

void PARAGRAPH::SetColor(unsigned long colour) { AddToParagraph(kParaColour, colour, nullptr); }

// A width of 0 or less, or 0 lines, turns FormatText off. A positive line count is a limit, and -1
// stops at the first line end.
void PARAGRAPH::SetFormattingOptions(int lines, int trim, int width) {
  maxLines = static_cast<int16_t>(lines);
  trimLineEnds = static_cast<int16_t>(trim);
  wrapWidth = static_cast<int16_t>(width);
}

// Adds up the line breaks, rules and bar codes: at a line height of 100, two breaks and a rule
// give 300. Text after the last break adds nothing. The steps through the text must match those in
// PrintParagraph.
int32_t PARAGRAPH::Height() {
  int32_t total = 0;
  uint32_t at = 0;
  // The walk stops at a run or a parameter block that would reach past the text.
  for (uint16_t i = 0; i < commandCount; ++i) {
    const ParagraphCommand c = commands[i];
    if (c.type == kParaText) {
      // at never exceeds textLength, so the unsigned subtraction cannot wrap.
      if (c.value > textLength - at) break;
      at += c.value;
    } else if (c.type == kParaControl) {
      if (c.value == kParaLineBreak) {
        total += lineHeight;
      } else if (c.value == kParaSolidRule || c.value == kParaDottedRule) {
        if (4 > textLength - at) break;
        at += 4;
        total += lineHeight;
      } else if (c.value == kParaBarCode) {
        if (4 > textLength - at) break;
        // The second parameter is the drop above the bars. The bar pattern itself follows as a
        // text run and is stepped over by the text branch.
        total += vlrpt::paragraph::Read16(text + at + 2) + vlrpt::output::PostnetBarHeight() +
                 vlrpt::paragraph::kBarCodeGap;
        at += 4;
      }
    }
  }
  height = total;
  return total;
}

// Reads what WriteParagraph stores and returns the address just after it. Nothing is copied: the
// image must outlive the block, or at least last until the first append makes Own copy it. The
// counts are taken as they stand, so the caller must check them beforehand.
const void* PARAGRAPH::ExtractParagraph(const void* image) {
  if (borrowed == 0) {
    vlrpt::paragraph::Release(commands);
    vlrpt::paragraph::Release(text);
  }
  const auto* at = static_cast<const uint8_t*>(image);
  // Read16 is signed; the cast turns a count such as 40000, read as -25536, back into 40000.
  commandCount = static_cast<uint16_t>(vlrpt::paragraph::Read16(at));
  at += 2;
  commands = reinterpret_cast<ParagraphCommand*>(const_cast<uint8_t*>(at));
  at += commandCount * sizeof(ParagraphCommand);
  textLength = static_cast<uint16_t>(vlrpt::paragraph::Read16(at));
  at += 2;
  text = const_cast<uint8_t*>(at);
  at += textLength;
  if (commandCount == 0) commands = nullptr;
  if (textLength == 0) text = nullptr;
  // From here the destructor leaves the buffers alone and appending copies them first.
  borrowed = 1;
  return at;
}
