// A paper form: the sheet, the block of pages on it and the page geometry, in thousandths
// of an inch. 21 words; the page records and layouts refer to forms by this layout.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct PaperForm {
  int16_t id;
  int16_t orientation;  // 1 portrait, 2 landscape
  int16_t word2;        // 5 in every form
  int16_t paperCode;    // device-mode paper size; 0 = custom size
  int16_t sheetHeight, sheetWidth;
  int16_t offsetTop, offsetLeft, offsetRight, offsetBottom;  // the block of pages on the sheet
  int16_t pagesAcross, pagesDown;
  int16_t pageWidth, pageHeight;
  int16_t bodyHeight;
  int16_t marginTop, marginBottom, marginLeft, marginRight;
  int16_t imposition;  // 0 in order, 1 booklet, 2 one page per sheet
  int16_t fitToPrinter;  // sheet size from the printer's page, no gaps
};
#pragma pack(pop)
static_assert(sizeof(PaperForm) == 42);
static_assert(offsetof(PaperForm, offsetTop) == 12);
static_assert(offsetof(PaperForm, pagesAcross) == 20);
static_assert(offsetof(PaperForm, marginTop) == 30);
static_assert(offsetof(PaperForm, fitToPrinter) == 40);
