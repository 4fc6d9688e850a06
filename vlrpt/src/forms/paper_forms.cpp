// The built-in paper forms, the two user forms, and the small form operations.
#include <iterator>

#include "forms/forms.h"

namespace vlrpt {

namespace {

// In the order the forms are searched: 5, 4, 3, 2, 1, 6, 0, 7, 8, 9, 11.
PaperForm g_forms[] = {
    {5, 1, 5, 1, 11000, 8500, 1000, 1870, 1870, 0, 2, 2, 2380, 5000, 5000, 212, 298, 156, 160, 1, 0},
    {4, 1, 5, 1, 11000, 8500, 2260, 1350, 1390, 2334, 2, 1, 2880, 6406, 6406, 238, 162, 260, 196, 1, 0},
    {3, 1, 5, 1, 11000, 8500, 0, 0, 250, 1000, 3, 2, 2750, 5000, 4580, 250, 313, 478, 172, 0, 0},
    {2, 1, 5, 1, 11000, 8500, 0, 0, 1020, 4250, 2, 1, 3740, 6750, 6090, 375, 420, 445, 419, 0, 0},
    {1, 2, 5, 1, 8500, 11000, 0, 0, 0, 0, 2, 1, 5500, 8500, 7890, 325, 415, 589, 411, 0, 0},
    {6, 1, 5, 0, 8500, 8500, 0, 0, 3000, 0, 1, 1, 5500, 8500, 7890, 325, 415, 589, 411, 0, 0},
    {0, 1, 5, 1, 11000, 8500, 0, 0, 0, 0, 1, 1, 8500, 11000, 10350, 395, 363, 733, 415, 0, 0},
    {7, 1, 5, 9, 11693, 8268, 0, 0, 0, 0, 1, 1, 8268, 11693, 11043, 250, 333, 577, 375, 0, 0},
    {8, 1, 5, 11, 8268, 5846, 0, 0, 0, 0, 1, 1, 5846, 8268, 7588, 300, 290, 620, 462, 0, 0},
    {9, 2, 5, 9, 8268, 11693, 0, 1, 0, 0, 2, 1, 5846, 8268, 7588, 300, 290, 620, 462, 0, 0},
    {11, 1, 5, 1, 11000, 8500, 0, 0, 0, 0, 1, 1, 8500, 11000, 10350, 395, 363, 733, 415, 0, 0},
};

// The forms that carry a printer paper code, in the same order without form 6.
constexpr int16_t kPaperTable[] = {5, 4, 3, 2, 1, 0, 7, 8, 9, 11};

// Both user forms carry id 10, which the built-in table lacks, so they are reached through
// UserForm and not by id. Their sizes stay zero until filled.
PaperForm g_user[2] = {
    {10, 1, 5, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 1},
    {10, 1, 5, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 1},
};

}  // namespace

// The result points into the shared table: a change made through it, such as a rotation, is seen
// by every later lookup of that id.
PaperForm* BuiltInForm(int16_t id) {
  for (PaperForm& form : g_forms)
    if (form.id == id) return &form;
  return nullptr;
}

// Every value but 2 gives the first form, so the index stays in range.
PaperForm* UserForm(int which) { return &g_user[which == 2 ? 1 : 0]; }

// DOPRINTJOB divides by the product of these two counts, so neither may be 0.
int16_t PagesAcross(const PaperForm& form) { return form.pagesAcross ? form.pagesAcross : 1; }
int16_t PagesDown(const PaperForm& form) { return form.pagesDown ? form.pagesDown : 1; }

// Turns the form a quarter clockwise: margins of top 1, left 2, bottom 3, right 4 become 2, 3, 4,
// 1. Two calls restore the orientation but leave the margins half a turn round; four restore them.
void RotatePaperForm(PaperForm* form) {
  // The edges trade values in a ring, so they are read from a copy.
  const PaperForm old = *form;
  form->orientation = old.orientation == 2 ? 1 : 2;
  form->sheetHeight = old.sheetWidth;
  form->sheetWidth = old.sheetHeight;
  form->offsetTop = old.offsetLeft;
  form->offsetLeft = old.offsetBottom;
  form->offsetRight = old.offsetTop;
  form->offsetBottom = old.offsetRight;
  form->pagesAcross = old.pagesDown;
  form->pagesDown = old.pagesAcross;
  form->pageWidth = old.pageHeight;
  form->pageHeight = old.pageWidth;
  form->marginTop = old.marginLeft;
  form->marginBottom = old.marginRight;
  form->marginLeft = old.marginBottom;
  form->marginRight = old.marginTop;
}

}  // namespace vlrpt

// Low word: the paper code; high word: the position in kPaperTable, 7 for form 8.
extern "C" int32_t PAPERSIZEFROMFORM(int16_t formId) {
  // Each id in kPaperTable must also be in g_forms, since the lookup's result is used without a
  // null test.
  for (int16_t i = 0; i < static_cast<int16_t>(std::size(vlrpt::kPaperTable)); ++i)
    if (vlrpt::kPaperTable[i] == formId)
      return MAKELONG(static_cast<WORD>(vlrpt::BuiltInForm(formId)->paperCode), i);
  // Forms 6 and 10 end here, with code 0 and a position one past the last, 9.
  return MAKELONG(0, 10);
}

extern "C" void MAKEFORMX(PaperForm* form) {
  if (form) form->fitToPrinter = 1;
}
