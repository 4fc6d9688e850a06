// A report run: the layout chosen from the report type and form, the fonts scaled to the
// printer's character height, the temporary page file, and the end of the run.
#include <cstddef>
#include <cstring>

#include "forms/forms.h"
#include "output/output_layer.h"
#include "store/record_store.h"
#include "viewpass/allocator.h"
#include "viewpass/printing.h"
#include "viewpass/view_pass_calls.h"
#include "vlrpt/output.h"

namespace vlrpt {

namespace {

// All zero until SETCALLBACKS copies the caller's table in.
VlCallbacks g_callbacks{};

// Needs a local named settings where it is used.
#define SETTING(field) SettingsWord(settings, offsetof(ReportSettings, field))

}  // namespace

int16_t SettingsWord(const ReportSettings& settings, size_t offset) {
  int16_t word;
  std::memcpy(&word, reinterpret_cast<const uint8_t*>(&settings) + offset, 2);
  return word;
}

// Report type 0 with form 5 gives 25, or 45 when onePage is exactly 1. Just types 0 and 2 look at
// onePage, and types 5 to 7 have one layout whatever the form.
int16_t LayoutIdFor(int16_t reportType, int16_t form, int16_t onePage) {
  switch (reportType) {
    case 0: return static_cast<int16_t>((onePage == 1 ? 40 : 20) + form);
    case 1: return static_cast<int16_t>(60 + form);
    case 2: return static_cast<int16_t>((onePage == 1 ? 280 : 80) + form);
    case 3: return static_cast<int16_t>(140 + form);
    case 4: return static_cast<int16_t>(160 + form);
    case 5: return 230;
    case 6: return 190;
    case 7: return 250;
    default: return static_cast<int16_t>(260 + form);
  }
}

FONT* ViewPassFont(view_pass* pass, int16_t n) {
  // Font numbers come from layouts and formatting commands: one past the list has no font.
  if (!pass || !pass->fonts || n < 0 || n >= pass->fontCount) return nullptr;
  return &pass->fonts[n];
}

const VlCallbacks& Callbacks() { return g_callbacks; }

void ReleaseLayout(PageLayout* layout) { FreePanelLayout(layout); }

}  // namespace vlrpt

using namespace vlrpt;

// Builds the pass in dependent steps: layout, page file, form, printer, measured character height,
// then fonts and first pages. The request is kept by pointer, so it must outlive the pass.
extern "C" view_pass* STARTVIEWPASS(PrinterContext* printer, PrintRequest* request) {
  if (!printer || !request || !request->settings) return nullptr;
  const ReportSettings& settings = *request->settings;
  auto* pass = static_cast<view_pass*>(Allocate(sizeof(view_pass)));
  if (!pass) return nullptr;
  pass->request = request;
  InitRecordStore(&pass->pageRecords, sizeof(data_entry));
  InitRecordStore(&pass->pageIndex, sizeof(PageIndexRecord));
  InitRecordStore(&pass->pagePlacements, sizeof(PagePlacement));
  InitRecordStore(&pass->sheetPlacements, sizeof(PagePlacement));

  const int16_t id = LayoutIdFor(request->reportType, SETTING(formId), SETTING(onePage));
  PageLayout* layout = FindLayout(id);
  if (!layout) {
    Release(pass);
    return nullptr;
  }
  pass->layout = layout;
  pass->pageFile = CreatePageFile(&pass->pageFileName);
  if (!pass->pageFile) {
    // The name buffer is made before the file, so it can exist although the file does not.
    Release(pass->pageFileName);
    Release(pass);
    return nullptr;
  }
  // Later failures leave through here. The file goes before the pass because its handle and name
  // are stored in the pass, and a layout is released just when it has replaced the one found by
  // id.
  auto fail = [&] {
    output::ReleasePrinter();
    DeleteTempFile(&pass->pageFile, &pass->pageFileName);
    if (pass->layout != layout) ReleaseLayout(pass->layout);
    Release(pass->fonts);
    Release(pass);
    return nullptr;
  };

  // A copy, since rotating it or fitting it to the printer must not change the layout's own form.
  pass->form = *layout->form;
  if (request->rotate) RotatePaperForm(&pass->form);
  const int16_t twoSided = SETTING(twoSided);
  // Imposition 0 gives type 1 or 2 and imposition 1 gives 3 or 4, the higher one when two-sided;
  // any other gives 5 either way.
  switch (pass->form.imposition) {
    case 1: pass->impositionType = twoSided ? 4 : 3; break;
    case 0: pass->impositionType = twoSided ? 2 : 1; break;
    default: pass->impositionType = 5;
  }
  pass->spacing = layout->spacing;
  pass->font1 = request->font1;
  // A height of 0 asks for the layout's reference height.
  if (pass->font1.height == 0) pass->font1.height = layout->referenceHeight;
  pass->font2 = request->font2;
  if (pass->font2.height == 0) pass->font2.height = layout->referenceHeight;

  // Set before the start, because BeginPrinting copies the context and reads the form through the
  // copy's pass.
  printer->pass = pass;
  if (!BeginPrinting(printer)) return fail();

  // Measuring comes after the printer is attached, with font 1 selected, so the height is the
  // printer's own.
  PRSETFONT(&pass->font1);
  int16_t height = 0;
  output::MeasureText("X", 1, &height, nullptr);
  // Adds a seventh to the measured height: 70 becomes 80.
  pass->charHeight = static_cast<int16_t>(MulDiv(height, 8, 7));

  // Custom panels are built from the character height, so this waits until it is known.
  if (SETTING(customPanels)) {
    pass->layout = BuildPanelLayout(id, request, pass->charHeight);
    if (!pass->layout) return fail();
  }
  // Taken after the possible swap, so the fonts come from the layout really used.
  const PageLayout& l = *pass->layout;
  if (l.fontCount > 0 && l.fonts) {
    pass->fonts = static_cast<FONT*>(Allocate(sizeof(FONT) * static_cast<size_t>(l.fontCount)));
    if (!pass->fonts) return fail();
    pass->fontCount = l.fontCount;
    for (int i = 0; i < l.fontCount; ++i) {
      FONT& f = pass->fonts[i];
      // Just fonts 0, 1 and 3 follow the printer: a design height of 120 with a character height
      // of 80 and a reference of 100 becomes 96.
      const LayoutFont& design = l.fonts[i];
      // A layout without a reference height keeps its heights as they are.
      f.height = (i == 0 || i == 1 || i == 3) && l.referenceHeight
                     ? static_cast<int16_t>(MulDiv(design.height, pass->charHeight, l.referenceHeight))
                     : design.height;
      f.weight = design.weight;
      f.italic = design.italic;
      // The face is a literal, so freeing the font array is enough.
      f.face = "Times New Roman";
    }
  }
  pass->formattingOption = SETTING(paragraphOption);
  // Facing pages need both a two-sided setting and a layout with two pages to a spread.
  pass->facingPages = twoSided && l.pagesPerSpread == 2 ? 1 : 0;
  pass->sequence = 1;
  pass->pageCounter = 0;
  if (SETPAGEDATA(pass, 0, 0, 0, 0) < 0) return fail();
  if (pass->facingPages && SETPAGEDATA(pass, 1, 0, 0, 0) < 0) return fail();
  return pass;
}

// Frees the pass last, since the stores, file name, fonts and layout are reached through it. The
// caller's request is not freed, and a null pass also answers 1.
extern "C" int16_t STOPVIEWPASS(view_pass* pass) {
  if (!pass) return 1;
  output::ReleasePrinter();
  FreeRecordStore(&pass->pageIndex);
  FreeRecordStore(&pass->pageRecords);
  FreeRecordStore(&pass->pagePlacements);
  // Sheets made but never printed (DOPRINTJOB frees them after printing).
  FreeRecordStore(&pass->sheetPlacements);
  DeleteTempFile(&pass->pageFile, &pass->pageFileName);
  Release(pass->fonts);
  ReleaseLayout(pass->layout);
  Release(pass);
  return 1;
}

// Answers a pointer into the pass, so changes made through it affect the run and it ends with
// STOPVIEWPASS. The layout's scaled fonts come from ViewPassFont instead.
extern "C" FONT* GETFONT(view_pass* pass, int16_t type) {
  if (!pass) return nullptr;
  if (type == 1) return &pass->font1;
  if (type == 2) return &pass->font2;
  return nullptr;
}

extern "C" void SETCALLBACKS(const VlCallbacks* callbacks) {
  // The table is copied, so the caller's may go afterwards; null keeps the earlier callbacks.
  if (callbacks) std::memcpy(&g_callbacks, callbacks, sizeof g_callbacks);
}
