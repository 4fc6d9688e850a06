// How a printer feeds, turns and stacks paper: the answers the paper-handling test learns
// per printer and keeps in the caller's settings file, and the orientation codes that say
// how a sheet must lie in the input tray.
#pragma once

#include <cstdint>

#include "vlrpt_export.h"

#pragma pack(push, 1)
// Nine words. answer[0] is answer 1 (sheets come out in order), answer[1] answer 2 (the
// second pass prints on the side the first printed), answer[2] answer 3, answer[3] answer 4
// (the printer prints both sides by itself), answer[4] answer 5 (the second pass comes out
// turned), answer[5] answer 6 (the pre-printed side shows), answer[6] answer 7 (holes).
struct paper_handling {
  int16_t answer[7];
  int16_t greyLevel;  // shading grey, 0 to 255; 0 = the built-in greys
  int16_t lowMemory;
};
#pragma pack(pop)
static_assert(sizeof(paper_handling) == 18);

// A printer's names: device, driver and port as three zero-ended texts one after another,
// then pointers to each.
struct PrinterNames {
  char names[100];
  char* device;
  char* driver;
  char* port;
};

extern "C" {
// Fills `answers` from the printer's "Paper Handling" value in the settings file, or from
// its "Printer Defaults" when the user accepts them; 1 when the answers are known, 0 with
// the built-in defaults otherwise.
VLRPT_API int16_t READPAPERHANDLINGSETTINGS(const char* settingsFile, const PrinterNames* printer,
                                            paper_handling* answers);
// The orientation code for a form as the printer turns it: codes 0 to 3 of form 1
// (landscape planner paper) become 4 to 7; other forms keep their code.
VLRPT_API int16_t ROTATEORIENTATION(int16_t code, int16_t formId, int16_t answer6,
                                    int16_t landscapeAngle);
}
