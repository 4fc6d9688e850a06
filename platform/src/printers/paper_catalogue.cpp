// The DMPAPER_ paper sizes: names as drivers list them, and sizes in tenths of a millimetre
// (upright).
#include "vlplatform/printers.h"

namespace platform::printers {

namespace {

// Maps paper ids to a display name and a size through one constant table and a linear search over
// it. Inch sizes are inches times 254, rounded to a whole number: 8 1/2 x 11 gives 2159 x 2794.
// Exact halves went either way, 7 1/4 in to 1841 and 4 3/4 in to 1207, so recomputing a row can
// shift it by one. Width may exceed length, as for Ledger, and several ids share a size, so a size
// alone does not identify a paper.
constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, "Letter 8 1/2 x 11 in", 2159, 2794},
    {DMPAPER_LETTERSMALL, "Letter Small 8 1/2 x 11 in", 2159, 2794},
    {DMPAPER_TABLOID, "Tabloid 11 x 17 in", 2794, 4318},
    {DMPAPER_LEDGER, "Ledger 17 x 11 in", 4318, 2794},
    {DMPAPER_LEGAL, "Legal 8 1/2 x 14 in", 2159, 3556},
    {DMPAPER_STATEMENT, "Statement 5 1/2 x 8 1/2 in", 1397, 2159},
    {DMPAPER_EXECUTIVE, "Executive 7 1/4 x 10 1/2 in", 1841, 2667},
    {DMPAPER_A3, "A3 297 x 420 mm", 2970, 4200},
    {DMPAPER_A4, "A4 210 x 297 mm", 2100, 2970},
    {DMPAPER_A4SMALL, "A4 Small 210 x 297 mm", 2100, 2970},
    {DMPAPER_A5, "A5 148 x 210 mm", 1480, 2100},
    {DMPAPER_B4, "B4 250 x 354 mm", 2500, 3540},
    {DMPAPER_B5, "B5 182 x 257 mm", 1820, 2570},
    {DMPAPER_FOLIO, "Folio 8 1/2 x 13 in", 2159, 3302},
    {DMPAPER_QUARTO, "Quarto 215 x 275 mm", 2150, 2750},
    {DMPAPER_10X14, "10 x 14 in", 2540, 3556},
    {DMPAPER_11X17, "11 x 17 in", 2794, 4318},
    {DMPAPER_NOTE, "Note 8 1/2 x 11 in", 2159, 2794},
    {DMPAPER_ENV_9, "Envelope #9 3 7/8 x 8 7/8 in", 984, 2254},
    {DMPAPER_ENV_10, "Envelope #10 4 1/8 x 9 1/2 in", 1048, 2413},
    {DMPAPER_ENV_11, "Envelope #11 4 1/2 x 10 3/8 in", 1143, 2635},
    {DMPAPER_ENV_12, "Envelope #12 4 3/4 x 11 in", 1207, 2794},
    {DMPAPER_ENV_14, "Envelope #14 5 x 11 1/2 in", 1270, 2921},
    {DMPAPER_CSHEET, "C size sheet 17 x 22 in", 4318, 5588},
    {DMPAPER_DSHEET, "D size sheet 22 x 34 in", 5588, 8636},
    {DMPAPER_ESHEET, "E size sheet 34 x 44 in", 8636, 11176},
    {DMPAPER_ENV_DL, "Envelope DL 110 x 220 mm", 1100, 2200},
    {DMPAPER_ENV_C5, "Envelope C5 162 x 229 mm", 1620, 2290},
    {DMPAPER_ENV_C3, "Envelope C3 324 x 458 mm", 3240, 4580},
    {DMPAPER_ENV_C4, "Envelope C4 229 x 324 mm", 2290, 3240},
    {DMPAPER_ENV_C6, "Envelope C6 114 x 162 mm", 1140, 1620},
    {DMPAPER_ENV_C65, "Envelope C65 114 x 229 mm", 1140, 2290},
    {DMPAPER_ENV_B4, "Envelope B4 250 x 353 mm", 2500, 3530},
    {DMPAPER_ENV_B5, "Envelope B5 176 x 250 mm", 1760, 2500},
    {DMPAPER_ENV_B6, "Envelope B6 176 x 125 mm", 1760, 1250},
    {DMPAPER_ENV_ITALY, "Envelope 110 x 230 mm", 1100, 2300},
    {DMPAPER_ENV_MONARCH, "Envelope Monarch 3 7/8 x 7 1/2 in", 984, 1905},
    {DMPAPER_ENV_PERSONAL, "6 3/4 Envelope 3 5/8 x 6 1/2 in", 921, 1651},
    {DMPAPER_FANFOLD_US, "US Std Fanfold 14 7/8 x 11 in", 3778, 2794},
    {DMPAPER_FANFOLD_STD_GERMAN, "German Std Fanfold 8 1/2 x 12 in", 2159, 3048},
    {DMPAPER_FANFOLD_LGL_GERMAN, "German Legal Fanfold 8 1/2 x 13 in", 2159, 3302},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. Ids are unique in the table, so the order of rows does not affect the answer.
const Paper* FindPaper(int16_t id) {
  for (const Paper& p : kPapers) {
    if (p.id == id) return &p;
  }
  // Reached for DMPAPER_USER too, which drivers may list but which has no fixed size; callers have
  // to check for null before reading a width or length.
  return nullptr;
}

}  // namespace platform::printers
