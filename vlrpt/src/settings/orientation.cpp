// Orientation codes: how a sheet must lie in the input tray for each pass, from the
// printer's answers, and the sentences that tell the user.
#include <string>

#include "settings/paper_handling.h"

namespace vlrpt {

namespace {

// Codes by answers 1, 2, 6 and 7 (a1 x 8 + a2 x 4 + a6 x 2 + a7) and the pass: single-sided,
// first pass, second pass. Answer 5 does not change them.
constexpr int8_t kPassOrientation[16][3] = {
    {2, 2, 1}, {3, 3, 0}, {1, 3, 2}, {0, 2, 3}, {2, 0, 1}, {3, 1, 0}, {1, 1, 2}, {0, 0, 3},
    {2, 1, 2}, {3, 0, 3}, {1, 2, 3}, {0, 3, 2}, {2, 1, 0}, {3, 0, 1}, {1, 2, 1}, {0, 3, 0}};

// What each code says: the notice (or printed) side up, and where the holes are or which
// end of plain paper goes toward the printer.
enum Holes { kLeft, kRight, kTowardYou, kAwayFromYou };
struct CodeWords {
  bool up;
  Holes holes;
  bool topTowardPrinter;  // plain paper
};
constexpr CodeWords kCodes[8] = {
    {true, kLeft, true},       {true, kRight, false},       {false, kLeft, false},
    {false, kRight, true},     {true, kTowardYou, true},    {true, kAwayFromYou, false},
    {false, kTowardYou, false}, {false, kAwayFromYou, true}};

// The sentence starts as stored; each is shown with the first space of its line as a dash.
constexpr const char* kNoticeStart = "  Place the copyright information facing ";
constexpr const char* kHolesStart = "\r  Place the loose-leaf holes ";
constexpr const char* kPrintedStart = "\r  Place the printed side face ";

std::string Dashed(const char* start) {
  std::string s = start;
  const size_t line = s.find_first_not_of('\r');
  const size_t space = s.find(' ', line == std::string::npos ? 0 : line);
  if (space != std::string::npos) s[space] = '-';
  return s;
}

}  // namespace

int16_t PassOrientation(const paper_handling* answers, int16_t pass, int16_t formId,
                        int16_t landscapeAngle) {
  const int row = (answers->answer[0] ? 8 : 0) + (answers->answer[1] ? 4 : 0) +
                  (answers->answer[5] ? 2 : 0) + (answers->answer[6] ? 1 : 0);
  const int column = pass < 0 || pass > 2 ? 0 : pass;
  return ROTATEORIENTATION(kPassOrientation[row][column], formId, answers->answer[5],
                           landscapeAngle);
}

void BuildLoadingSentence(std::string& text, int16_t code, int16_t formId) {
  const CodeWords& w = kCodes[code >= 0 && code < 8 ? code : 0];
  const char* side = w.up ? "up" : "down";
  if (formId > 5) {
    text += Dashed(kPrintedStart) + side + ", with the " + (w.topTowardPrinter ? "top" : "bottom") +
            " of the paper " + "toward" + " the printer" + ".";
    return;
  }
  text += Dashed(kNoticeStart) + side + ".";
  if (formId == 4 || formId == 5) return;
  text += Dashed(kHolesStart);
  switch (w.holes) {
    case kLeft: text += std::string("on the ") + "left"; break;
    case kRight: text += std::string("on the ") + "right"; break;
    case kTowardYou: text += std::string("toward") + " you"; break;
    case kAwayFromYou: text += std::string("away from") + " you"; break;
  }
  text += ".";
}

}  // namespace vlrpt

extern "C" int16_t ROTATEORIENTATION(int16_t code, int16_t formId, int16_t answer6,
                                     int16_t landscapeAngle) {
  // Landscape planner paper lies across the tray: its codes are the turned ones.
  if (formId != 1 || code < 0 || code > 3) return code;
  constexpr int16_t kTurnedOneWay[4] = {5, 4, 7, 6};
  constexpr int16_t kTurnedOtherWay[4] = {4, 5, 6, 7};
  const bool oneWay = landscapeAngle == 90 ? answer6 == 0 : answer6 != 0;
  return oneWay ? kTurnedOneWay[code] : kTurnedOtherWay[code];
}
