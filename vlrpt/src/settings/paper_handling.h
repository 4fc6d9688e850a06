// The printer's paper-handling answers as the settings file keeps them, and what follows
// from them: the orientation code of the paper for each pass and its loading sentence.
#pragma once

#include <string>

#include "vlrpt/paper_handling.h"

namespace vlrpt {

// The answers of a printer nobody has asked: sheets come out in order, grey level 240.
paper_handling DefaultPaperHandling();

// Stores answers 1 to 7 as the printer's "Paper Handling" letters; whatever followed the
// letters in the old value (the grey level, LOWMEMORY) stays.
void WritePaperHandlingSettings(const char* settingsFile, const PrinterNames* printer,
                                const paper_handling* answers);

// The orientation code (0 to 7) of the paper for a pass: 0 single-sided, 1 the first and
// 2 the second pass of manual two-sided printing.
int16_t PassOrientation(const paper_handling* answers, int16_t pass, int16_t formId,
                        int16_t landscapeAngle);

// Appends how to load the paper for an orientation code: the dashed sentences about the
// notice side and, on planner forms 0 to 3, the holes; on plain paper (forms above 5) the
// printed side and the top or bottom of the paper.
void BuildLoadingSentence(std::string& text, int16_t code, int16_t formId);

}  // namespace vlrpt
