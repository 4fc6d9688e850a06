// Planner report runs as a host drives them: the paper forms and page layouts a report is
// laid out on, the view pass that holds one run, its record stores and temporary page file,
// and the exported calls that start, feed and end a run. Lengths are thousandths of an inch.
// Records without pointers keep their exact byte layout; records that hold pointers are
// ordinary structs with their fields in the documented order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vlrpt/font.h"
#include "vlrpt/paper_form.h"
#include "vlrpt_export.h"
#include "drivinit.h"
#include "windows.h"

#pragma pack(push, 1)
// One area of a page that one kind of content fills (17 words).
struct PanelDef {
  int16_t kind;
  int16_t number;  // 1-based; above 99 for an overdue panel
  int16_t height;
  int16_t page;    // 0 left (or only), 1 right
  int16_t column;  // 0 to 3
  int16_t top;
  int16_t headingAllowance;
  int16_t span;  // 1, or 2 across both pages of a spread
  struct {
    int16_t left, right;
  } columns[4];  // empty when left = right
  int16_t format;  // entry format, 0 = none
};
static_assert(sizeof(PanelDef) == 34);

// A layout font: height, then the weight code and italic word of the FONT it becomes.
struct LayoutFont {
  int16_t height;
  int16_t weight;
  int16_t italic;
};
static_assert(sizeof(LayoutFont) == 6);
#pragma pack(pop)

struct PanelGroup {
  int16_t word;  // read by the formatters
  int16_t count;
  PanelDef* panels;
};

// One header line of a layout's header group; a null text ends a list.
struct HeaderLine;
struct HeaderGroup {
  HeaderLine* lines;
  void* thumbnail;
};

struct PageLayout {
  int16_t id;
  int16_t pagesPerSpread;
  int16_t columnsPerPage;
  int16_t bodyWidth;
  int16_t headingHeight;
  int16_t referenceHeight;
  int16_t slotsPerHour;
  int16_t spacing;
  int16_t leftTops[4];
  int16_t rightTops[4];
  int16_t continuationTops[4];
  HeaderGroup* headerGroups;
  int16_t pageOffsets[2];
  PaperForm* form;
  int16_t fontCount;
  LayoutFont* fonts;
  int16_t panelCount;
  PanelDef* panels;
  int16_t extraCount;
  PanelDef* extras;
  PanelDef* overdue;
  int16_t groupCount;
  PanelGroup* groups[2];
  int16_t columnHeadingHeight;
  int16_t columnHeadingFont;
  int16_t turned;
  int16_t cellWidth;
  int16_t alternateOffsets[2];
};

// The caller's settings; only the fields a run reads are named. Flags and options are
// 16-bit words, several of them at odd offsets.
#pragma pack(push, 1)
struct ReportSettings {
  uint8_t reserved0[42];
  int16_t formId;
  uint8_t reserved44[48 - 44];
  char headerText1[83 - 48];  // address-book page headers and footer, zero-ended
  char headerText2[143 - 83];
  char footerText[203 - 143];
  int16_t headerOption1;
  int16_t headerOption2;
  int16_t footerOption;
  int16_t paragraphOption;
  int16_t slotsPerHour;  // schedule rows per hour; 0 takes the layout's
  int16_t onePage;
  int16_t customPanels;
  int16_t panelKinds[15];  // ended by 0 (or by the end of this list)
  int16_t sortOrder;       // 0 names first, else companies first
  uint8_t reserved249[261 - 249];
  int16_t indexLetters;  // address-book pages show their index letters
  uint8_t reserved263[267 - 263];
  int16_t letterPages;  // each index letter starts a page
  uint8_t reserved269[273 - 269];
  int16_t labelBarCodes;  // labels carry the postal bar code
  uint8_t reserved275[279 - 275];
  int16_t multiDayBars;  // month pages draw entries over several days as bars
  int16_t useColours;    // address-book entries in the two colours below
  COLORREF nameColour;
  COLORREF phoneColour;
  int16_t senderAtCorner;    // envelope sender at the printable area's corner
  int16_t recipientCentred;  // envelope recipient placed by the envelope's size
  uint8_t reserved295;
  int16_t senderY, recipientX, senderX, recipientY;  // envelope positions otherwise
  uint8_t reserved304[504 - 304];
  int16_t twoSided;
  uint8_t reserved506[2];
  int16_t barStyle;  // schedule bars: 0 none, 1 hatched, 2 shaded box, 3 solid stripe
};
static_assert(offsetof(ReportSettings, formId) == 42);
static_assert(offsetof(ReportSettings, headerText1) == 48);
static_assert(offsetof(ReportSettings, headerText2) == 83);
static_assert(offsetof(ReportSettings, footerText) == 143);
static_assert(offsetof(ReportSettings, headerOption1) == 203);
static_assert(offsetof(ReportSettings, headerOption2) == 205);
static_assert(offsetof(ReportSettings, footerOption) == 207);
static_assert(offsetof(ReportSettings, paragraphOption) == 209);
static_assert(offsetof(ReportSettings, onePage) == 213);
static_assert(offsetof(ReportSettings, customPanels) == 215);
static_assert(offsetof(ReportSettings, panelKinds) == 217);
static_assert(offsetof(ReportSettings, slotsPerHour) == 211);
static_assert(offsetof(ReportSettings, sortOrder) == 247);
static_assert(offsetof(ReportSettings, indexLetters) == 261);
static_assert(offsetof(ReportSettings, letterPages) == 267);
static_assert(offsetof(ReportSettings, labelBarCodes) == 273);
static_assert(offsetof(ReportSettings, multiDayBars) == 279);
static_assert(offsetof(ReportSettings, useColours) == 281);
static_assert(offsetof(ReportSettings, nameColour) == 283);
static_assert(offsetof(ReportSettings, phoneColour) == 287);
static_assert(offsetof(ReportSettings, senderAtCorner) == 291);
static_assert(offsetof(ReportSettings, recipientCentred) == 293);
static_assert(offsetof(ReportSettings, senderY) == 296);
static_assert(offsetof(ReportSettings, recipientX) == 298);
static_assert(offsetof(ReportSettings, senderX) == 300);
static_assert(offsetof(ReportSettings, recipientY) == 302);
static_assert(offsetof(ReportSettings, twoSided) == 504);
static_assert(offsetof(ReportSettings, barStyle) == 508);
#pragma pack(pop)

// The caller's request for one report run.
struct PrintRequest {
  int16_t showPreview;
  uint8_t reserved2[8];
  FONT font1;
  FONT font2;
  uint8_t paperHandling[18];
  int16_t firstMinute;
  int16_t lastMinute;
  uint8_t reserved68[2];
  int16_t labelWidth;
  int16_t labelHeight;
  ReportSettings* settings;
  int16_t reportType;
  int16_t rotate;
  int16_t mondayFirst;
  int16_t twentyFourHour;  // hour labels and times in 24-hour form
};

struct view_pass;

// The caller's printer record; the run copies it whole when printing starts.
struct PrinterContext {
  HWND owner;
  int16_t printToFile;
  char names[100];  // device, driver, port: three zero-ended names one after the other
  char* device;
  char* driver;
  char* port;
  const DEVMODE* devMode;  // the caller's device mode to start from, or null
  view_pass* pass;
  int16_t twoSided;
  uint8_t paperHandling[18];
  int16_t landscapeAngle;
  struct {
    int16_t size;
    const char* documentName;
    char* outputName;  // null: print to the port
  } document;
};

// A growable array of fixed-size records; it moves to a temporary file of its own once
// it would need 65500 bytes of memory.
struct RecordStore {
  uint16_t recordSize;
  int32_t count;
  char* spillName;
  uint8_t* block;
  HFILE spill;  // 0 while the records are in memory
  uint8_t* scratch;
};

#pragma pack(push, 1)
// A page record: one formatted block of a panel.
struct data_entry {
  int16_t panel;
  int16_t code;
  uint8_t kind;
  uint8_t mark;
  int32_t left, top, right, bottom;
  int16_t firstLine;
  int32_t bodyPosition;
  uint16_t bodyLength;
  int16_t pageCounter;
  int32_t endMinute;
};
static_assert(sizeof(data_entry) == 36);

// One filled panel instance.
struct PageIndexRecord {
  int16_t sequence;
  int16_t panel;
  int16_t code;
  int32_t left, top, right, bottom;
  uint32_t firstDate;
  int16_t pageCounter;
  int32_t latestEnd;
};
static_assert(sizeof(PageIndexRecord) == 32);

// One page of the run (page placements) or one page on a sheet (sheet placements).
struct PagePlacement {
  int16_t position;
  int16_t sheet;
  int16_t side;
  int16_t row;
  int16_t column;
  int16_t pageCounter;
  int16_t layoutId;
  int16_t kind;  // 0 left or only, 1 right, 2 blank partner, 3 extra
  uint32_t firstDate;
  int16_t sequence;
};
static_assert(sizeof(PagePlacement) == 22);
#pragma pack(pop)

// One report run.
struct view_pass {
  PaperForm form;
  int16_t formattingOption;
  int16_t impositionType;
  RecordStore sheetPlacements;
  int16_t pageX;
  FONT font1, font2;
  int16_t spacing;
  int16_t fontCount;
  FONT* fonts;
  int16_t charHeight;
  PageLayout* layout;
  int16_t pageCounter;
  uint32_t firstDate, lastDate;
  RecordStore pageRecords;
  RecordStore pageIndex;
  RecordStore pagePlacements;
  HFILE pageFile;
  char* pageFileName;
  int16_t facingPages;
  int16_t sequence;
  PrintRequest* request;
};

// The context a formatter hands to the caller for each panel; the caller owns it and
// passes it to every formatter call and to FORMATITEM. Fields stay in this order: callers
// fill and copy it as a whole record.
struct FormatContext {
  uint32_t owner;  // the caller's own value; never read here
  // Feeds the panel's entries to FORMATITEM; 1 when not all of them fitted. The second and
  // third arguments are null except in the monthly pages.
  int16_t (*panelFill)(FormatContext*, FormatContext*, FormatContext*);
  view_pass* pass;
  PanelDef* panel;     // the current panel
  int32_t fillY;       // where the next entry goes, from the page's top
  int16_t index;       // instance number of the panel in the record code
  int16_t checkFit;    // nonzero: an entry ending below the panel's height is not stored
  uint32_t firstDate;  // un_date_time
  uint32_t lastDate;
  void* database;  // the caller's database object, for the date and time texts
};
static_assert(offsetof(FormatContext, owner) < offsetof(FormatContext, panelFill) &&
              offsetof(FormatContext, panelFill) < offsetof(FormatContext, pass) &&
              offsetof(FormatContext, pass) < offsetof(FormatContext, panel) &&
              offsetof(FormatContext, panel) < offsetof(FormatContext, fillY) &&
              offsetof(FormatContext, fillY) + 4 == offsetof(FormatContext, index) &&
              offsetof(FormatContext, index) + 2 == offsetof(FormatContext, checkFit) &&
              offsetof(FormatContext, checkFit) + 2 == offsetof(FormatContext, firstDate) &&
              offsetof(FormatContext, firstDate) + 4 == offsetof(FormatContext, lastDate) &&
              offsetof(FormatContext, lastDate) < offsetof(FormatContext, database));

// The exported data block: the two user forms, then the organizer's interface objects.
struct VlSharedData {
  PaperForm* userForm1;
  PaperForm* userForm2;
  void* helpId;
  void* helpFile;
  void* brushes;
  void* statusBar;
  void* helpBalloon;
  void* paletteManager;
};

struct VlCallbacks {
  void (*dayFinished)(FormatContext*, int16_t);
  int16_t (*holiday)(uint32_t date, int16_t index, char* text);
};

extern "C" {
VLRPT_API extern VlSharedData VLSHAREDDATA;

VLRPT_API view_pass* STARTVIEWPASS(PrinterContext* printer, PrintRequest* request);
VLRPT_API int16_t STOPVIEWPASS(view_pass* pass);
VLRPT_API FONT* GETFONT(view_pass* pass, int16_t type);
VLRPT_API void SETCALLBACKS(const VlCallbacks* callbacks);
VLRPT_API void* VLMALLOC(uint16_t size);
VLRPT_API void VLFREE(void* block);
VLRPT_API void* VLREALLOC(void* block, uint16_t size);
VLRPT_API char* VLSTRDUP(const char* text);

VLRPT_API data_entry* STARTAPAGE(FormatContext* context);
VLRPT_API int32_t COMPLETEAPAGE(FormatContext* context, data_entry* header);
VLRPT_API int32_t SETPAGEDATA(view_pass* pass, int16_t position, int16_t layoutId,
                              int16_t sequence, int16_t kind);
VLRPT_API HDC GETDCFROMVIEW();

VLRPT_API int32_t PAPERSIZEFROMFORM(int16_t formId);
VLRPT_API void MAKEFORMX(PaperForm* form);
}
