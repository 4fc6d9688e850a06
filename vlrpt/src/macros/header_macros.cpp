// The heading-line template language: macros start with '%', groups between "%(" and "%)"
// can be dropped by a condition, "%Font" changes the font and draws what came before.
// Text is gathered in one buffer of 299 characters; what does not fit is left out.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "macros/macros.h"
#include "output/output_layer.h"
#include "viewpass/view_pass_calls.h"
#include "vlos/vlos.h"

namespace vlrpt {

namespace {

// Expands a heading template in one walk over its text and draws the result. FindHeaderMacro
// recognises each macro, ExpandHeaderMacrosV acts on it, and LineBuffer gathers the output until a
// font change or the end of the line draws it. The gathered text lives in the global g_text, which
// every LineBuffer clears when constructed, so one expansion must finish before another begins.
struct MacroName {
  int16_t code;
  char name[8];
  int16_t length;
};

// Searched in this order: a longer name that starts like a shorter one comes first.
constexpr MacroName kMacros[] = {
    {kMacroCloseGroup, "%)", 2},     {kMacroOpenGroup, "%(", 2},
    {kMacroDay, "%Dy#", 4},          {kMacroWeek, "%Wk#", 4},
    {kMacroWeekRange, "%WkRg", 5},   {kMacroWeekIf, "%Wk?", 4},
    {kMacroWeekZeroIf, "%Wk0?", 5},  {kMacroYear, "%Yr#", 4},
    {kMacroDayOfYear, "%DyYr#", 6},  {kMacroDaysLeft, "%DyLf#", 6},
    {kMacroWeekday, "%Dy*", 4},      {kMacroWeekdayCaps, "%DY*", 4},
    {kMacroMonth, "%Mn*", 4},        {kMacroMonthCaps, "%MN*", 4},
    {kMacroSuffix, "%Sufx", 5},      {kMacroFont, "%Font", 5},
    {kMacroHoliday, "%Hldy", 5},     {kMacroString, "%s", 2},
};

char g_text[kHeaderTextSize];

class LineBuffer {
 public:
  LineBuffer() { Clear(); }
  void Clear() {
    length_ = 0;
    g_text[0] = 0;
  }
  void Add(const char* text) {
    while (text && *text) Add(*text++);
  }
  void Add(char c) {
    if (length_ >= kHeaderTextSize - 1) return;
    g_text[length_++] = c;
    // Terminated after each character, so g_text can be drawn or measured at any point.
    g_text[length_] = 0;
  }
  void AddNumber(int number) {
    // Room for any 16-bit value: "-32768" takes 7 bytes with its terminator.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%d", number);
    Add(digits);
  }
  bool Empty() const { return length_ == 0; }
  char* End() { return g_text + length_; }
  int Room() const { return kHeaderTextSize - 1 - length_; }

 private:
  int length_;
};

// A number of "%Font": "%d" takes the next argument; else an optionally signed decimal.
// Blanks before it are skipped only when a number follows; a missing number reads as 0.
int16_t ReadFontNumber(const char** position, va_list* args) {
  const char* q = *position;
  while (*q == ' ') ++q;
  if (q[0] == '%' && q[1] == 'd') {
    *position = q + 2;
    return static_cast<int16_t>(va_arg(*args, int));
  }
  const char* digits = (*q == '-' || *q == '+') ? q + 1 : q;
  // The position stays put here, so blanks and text after the last number are still printed:
  // "%Font 3 Title" reads 3, 0 and 0 and leaves " Title".
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return 0;
  // Digits past the limit are consumed but not added, so a long number cannot overflow before it
  // is clamped to 16 bits.
  int value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*digits)); ++digits)
    if (value < 100000) value = value * 10 + (*digits - '0');
  *position = digits;
  if (*q == '-') value = -value;
  return static_cast<int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

void AddShortDate(LineBuffer& out, const DatePartsRecord& parts) {
  char month[4] = {};
  std::memcpy(month, parts.monthName, 3);
  out.Add(month);
  out.Add(' ');
  out.AddNumber(parts.day);
  out.Add(OrdinalSuffix(parts.day));
}

void AddUpper(LineBuffer& out, const char* text) {
  // toupper is undefined for negative values, hence the cast for characters above 127.
  for (; *text; ++text) out.Add(static_cast<char>(std::toupper(static_cast<unsigned char>(*text))));
}

}  // namespace

// Moves the position past the name only on a match; the caller relies on that to step over an
// unknown '%' itself.
int16_t FindHeaderMacro(const char** position) {
  for (const MacroName& m : kMacros) {
    if (std::strncmp(*position, m.name, static_cast<size_t>(m.length)) == 0) {
      *position += m.length;
      return m.code;
    }
  }
  return kMacroNone;
}

void ExpandHeaderMacrosV(view_pass* pass, uint32_t date, const HeaderLine* line, va_list args) {
  if (pass == nullptr || line == nullptr || line->text == nullptr) return;
  va_list rest;
  // The copy leaves the caller's list alone, and being a true local va_list its address can go to
  // ReadFontNumber, which must advance it.
  va_copy(rest, args);
  DatePartsRecord parts{};
  // With date 0 the parts stay zero: numbers print as 0 and names as nothing.
  if (date != 0) DateParts(date, &parts);
  int16_t left = static_cast<int16_t>(pass->pageX + line->xLeft);
  int16_t right = static_cast<int16_t>(pass->pageX + line->xRight);
  const bool pointAnchored = line->xLeft == line->xRight;
  LineBuffer out;
  FONT font{};
  bool haveFont = false;
  int depth = 0;
  // The number printed last, from which "%Sufx" takes its ending.
  int16_t last = 0;

  auto draw = [&] {
    // Text is drawn only once a "%Font" has chosen a font; a line without one draws nothing.
    if (out.Empty() || !haveFont) return;
    output::DrawAnchoredText(left, right, line->y, g_text, &font, line->hAlign, line->vAlign);
  };

  const char* p = line->text;
  while (*p) {
    // A condition macro sets depth to 1 from inside its group, so what came before it in the group
    // stays and the rest is dropped up to the matching "%)", nested groups included. A "%s" or
    // "%d" in the dropped part takes no argument.
    if (depth > 0) {
      if (p[0] == '%' && p[1] == ')') {
        p += 2;
        --depth;
      } else if (p[0] == '%' && p[1] == '(') {
        p += 2;
        ++depth;
      } else {
        ++p;
      }
      continue;
    }
    if (*p != '%') {
      out.Add(*p++);
      continue;
    }
    const int16_t code = FindHeaderMacro(&p);
    switch (code) {
      case kMacroNone:
        ++p;  // the '%' alone is dropped
        break;
      case kMacroDay:
        out.AddNumber(last = parts.day);
        break;
      case kMacroWeek:
        out.AddNumber(last = parts.week);
        break;
      case kMacroWeekIf:
        // Dropped in week 0 and on Sundays, where weekday is 1.
        if (parts.week == 0 || parts.weekday == 1)
          depth = 1;
        else
          out.AddNumber(last = parts.week);
        break;
      case kMacroWeekZeroIf:
        if (parts.week == 0) depth = 1;
        break;
      case kMacroWeekRange: {
        AddShortDate(out, parts);
        out.Add(" - ");
        un_date_time later;
        later.value = date;
        // On success the date itself moves on, so macros later in the line describe the last day:
        // March 3 prints "Mar 3rd - Mar 9th" and a following "%Dy#" prints 9.
        if (AddToDate(&later, 6, 'D') == 0) {
          date = later.value;
          DateParts(date, &parts);
        }
        AddShortDate(out, parts);
        break;
      }
      case kMacroYear:
        out.AddNumber(last = parts.year);
        break;
      case kMacroDayOfYear:
        out.AddNumber(last = parts.dayOfYear);
        break;
      case kMacroDaysLeft:
        out.AddNumber(last = parts.daysLeft);
        break;
      case kMacroWeekday:
        out.Add(parts.weekdayName);
        break;
      case kMacroWeekdayCaps:
        AddUpper(out, parts.weekdayName);
        break;
      case kMacroMonth:
        out.Add(parts.monthName);
        break;
      case kMacroMonthCaps:
        AddUpper(out, parts.monthName);
        break;
      case kMacroSuffix:
        out.Add(OrdinalSuffix(last));
        break;
      case kMacroFont: {
        // Text gathered before the first font is not cleared; it is drawn later, in that first
        // font.
        if (!out.Empty() && haveFont) {
          draw();
          int16_t width = 0;
          output::MeasureText(g_text, -1, nullptr, &width);
          out.Clear();
          // The next piece starts where this one ended: left 100 and width 40 give 140. With
          // hAlign 1 the right edge moves in instead, so later pieces stand to the left of earlier
          // ones.
          if (line->hAlign == 0) left = static_cast<int16_t>(left + width);
          if (line->hAlign == 1) right = static_cast<int16_t>(right - width);
          if (pointAnchored) {  // the other anchor follows
            if (line->hAlign == 1)
              left = right;
            else
              right = left;
          }
        }
        // All three numbers are read before the font is looked up, so the text position and the
        // arguments stay in step even when the font is unknown.
        const int16_t number = ReadFontNumber(&p, &rest);
        const int16_t height = ReadFontNumber(&p, &rest);
        const int16_t width = ReadFontNumber(&p, &rest);
        // A number the pass has no font for keeps the font in use.
        if (const FONT* chosen = ViewPassFont(pass, number)) {
          font = *chosen;
          font.height = height;
          font.width = width;
          haveFont = true;
        }
        break;
      }
      case kMacroHoliday: {
        int n = 0;
        // The number and its '?' are consumed even when there is no holiday callback, so they are
        // never printed.
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
          if (n < 10000) n = n * 10 + (*p - '0');
        if (*p) ++p;  // the '?' after the number
        if (Callbacks().holiday == nullptr) break;
        // The query writes into a buffer of a whole line's size; what fits is kept.
        char name[kHeaderTextSize] = {};
        const int16_t named = Callbacks().holiday(date, static_cast<int16_t>(n), name);
        if (named) {
          name[kHeaderTextSize - 1] = 0;
          out.Add(name);
          // The rest of the group is the text for a day without a holiday: it is dropped once a
          // name was added.
          depth = 1;
        }
        break;
      }
      case kMacroString:
        out.Add(va_arg(rest, const char*));
        break;
      default:  // group marks outside a dropped group
        break;
    }
  }
  // Draws what was gathered since the last font change.
  draw();
  va_end(rest);
}

// The arguments after `line` are taken in the order the text uses them: a const char* for each
// "%s" and an int for each "%d" of a "%Font".
void ExpandHeaderMacros(view_pass* pass, uint32_t date, const HeaderLine* line, ...) {
  va_list args;
  va_start(args, line);
  ExpandHeaderMacrosV(pass, date, line, args);
  va_end(args);
}

}  // namespace vlrpt
