// The printer and preview output layer: every drawing of the library goes through these
// calls, in thousandths of an inch on the current page. The state is library-wide: one
// view pass prints or previews at a time.
#pragma once

#include <cstdint>

#include "vlrpt/font.h"
#include "vlrpt/paper_form.h"
#include "windows.h"

namespace vlrpt::output {

constexpr int kFontCacheSize = 20;
constexpr int kStatusControl = 3352;  // the Printing dialog's status line

enum PenStyle : int16_t { kPenSolid = 0, kPenPattern = 1, kPenDotted = 2 };
enum BrushKind : int16_t {
  kBrushHollow = 0,
  kBrushLightGrey = 1,
  kBrushGrey = 2,
  kBrushBlack = 3,
  kBrushWhite = 4,
  kBrushLightGreen = 5,
};

// The objects a device context had selected when the layer took it over.
struct MadeObjects {
  HGDIOBJ brush{}, pen{}, font{};
};

struct CachedFont {
  LOGFONT description{};
  HFONT font{};
};

struct OutputState {
  HDC current{};  // the printer's context, or the preview's while it paints
  HDC printer{};
  HDC preview{};
  MadeObjects printerMade, previewMade;
  int printerLevel = 0;  // SaveDC at creation
  int sheetLevel = 0;    // SaveDC at the start of a sheet
  int previewLevel = 0;
  int subViewportLevel = 0;
  int16_t savedLeft = 0, savedTop = 0;  // offsets kept while a sub-viewport is mapped

  const PaperForm* form = nullptr;
  int16_t leftOffset = 0, topOffset = 0;
  int16_t gapAcross = 0, gapDown = 0;

  int16_t ppiX = 0, ppiY = 0;
  POINT printOffset{}, physicalSize{};
  int16_t deviceWidth = 0, deviceHeight = 0;  // HORZRES, VERTRES

  int16_t previewScale = 100;
  POINT previewOrigin{};

  int16_t penWidth = 1;
  int16_t penStyle = kPenSolid;
  COLORREF textColour = RGB(0, 0, 0);
  HPEN pen{};
  HBRUSH patternBrush{};
  HBITMAP patternBitmap{};
  HBRUSH inkBrush{};
  HBITMAP inkBitmap{};
  HBRUSH brush{};  // the solid brush made for kinds 1, 2 and 5
  int16_t brushKind = kBrushHollow;
  int16_t greyLevel = 0;  // of the printer's paper handling; 0 = the built-in greys

  CachedFont fonts[kFontCacheSize];
  int16_t rotation = 0;  // tenths of a degree, 0 or 1800
  bool turn = false;
  int16_t hAlign = 0, vAlign = 0;

  int sheetCounter = 0;
  bool errorFlag = false;

  // Job state the print job fills and the release frees.
  HWND owner{};
  HWND printingDialog{};
  bool userCancelled = false;  // the Printing dialog's Cancel was pressed
  HINSTANCE driverModule{};
  HGLOBAL workingDevMode{};
  int16_t passCount = 1;
  bool driverDuplexes = false;
};

OutputState& State();

// Takes over a printer device context made by the print job: remembers its selected
// objects and saved state, reads its resolution, printing offset and physical size.
void AttachPrinter(HDC printer, int16_t greyLevel);
// Closes the job windows, frees the driver and the working device mode, restores and
// deletes the printer context with every object made for it, empties the font cache.
void ReleasePrinter();

int16_t StartSheet(int16_t side);  // side 1 front, 0 back
int16_t EndSheet();
void SetSheetMapping(int16_t side);
const PaperForm* SetCurrentForm(const PaperForm* form, int16_t side);
int16_t SetPageOrigin(int16_t row, int16_t column, int16_t pageXOffset, int16_t turn);
void BeginPreviewOutput(HDC* previewDC);
void EndPreviewOutput();
void SetPreviewScale(int16_t percent);
void SetPreviewOrigin(int16_t x, int16_t y);
void SetSubViewport(const RECT* deviceRect);

// Drawing.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawBox(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawFrame(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawEllipse(int16_t left, int16_t top, int16_t right, int16_t bottom);
void DrawRoundRect(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t cornerW,
                   int16_t cornerH);
void DrawTextAt(int16_t x, int16_t y, const char* text, int16_t count);
void DrawTextInRect(const char* text, int16_t count, const RECT* rect, UINT format);
void DrawAnchoredText(int16_t left, int16_t right, int16_t y, const char* text, const FONT* font,
                      int16_t hAlign, int16_t vAlign);
void DrawPostnetBars(int16_t x, int16_t y, const char* bars, int16_t count);
// The library's string resource in a shared buffer, valid until the next call.
const char* LoadResourceText(UINT id);
void PrintRichTextBlock(uint32_t start, const RECT* rect, const char* text, uint16_t length);

// State.
void SelectFont(const char* face, int16_t height, int16_t width, int16_t weight, int16_t italic,
                int16_t underline, int16_t strikeOut, int16_t direction);
COLORREF SetTextColour(COLORREF colour);
void SetPenStyle(int16_t style);
void SetPenWidth(int16_t width);
void SetBrush(int16_t kind);
void SetTextAlignment(int16_t horizontal, int16_t vertical);
void SetBackgroundMode(int16_t mode);
bool SetTurn(bool turn);
void ClearTurn();

// Measurement, always on the printer.
int16_t MeasureText(const char* text, int16_t count, int16_t* height, int16_t* width);
void PrintableArea(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom);
int16_t PostnetWidth(int16_t count);
int16_t PostnetBarHeight();

// Getters for the job's settings.
bool DriverDuplexes();
int16_t PassCount();
int16_t LeftOffset();
int16_t TopOffset();
int16_t GapAcross();
int16_t GapDown();
int16_t SmallerResolution();

}  // namespace vlrpt::output
