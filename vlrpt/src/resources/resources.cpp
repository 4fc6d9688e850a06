// VLRPT's own resources, registered under its module when the library loads.
#include "resources/resources.h"

#include <initializer_list>

#include "output/output_layer.h"
#include "vlplatform/resources.h"
#include "vlui/library.h"

namespace vlrpt {

namespace {

using platform::res::Bytes;

// Bitmaps the map records name.
enum : uint16_t { kBmpPrint = 100, kBmpCancel = 101, kBmpOk = 102, kBmpNo = 103, kBmpYes = 104 };

// One record of a smart-button map: kind, control id, help text, bitmap.
struct MapButton {
  // Declared as int for easy initialising, but MapOf keeps only the low 16 bits of each, so values
  // must fit in them.
  int kind, id, help, bitmap;
};

// Packs each button into eight bytes, four 16-bit values one after the other. No count or end mark
// is added, so a map of two buttons is exactly 16 bytes.
Bytes MapOf(std::initializer_list<MapButton> buttons) {
  Bytes b;
  auto put = [&b](int v) {
    // Low byte first: control id 3340 is 0x0D0C and is stored as 0x0C, 0x0D.
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  // The comma operator runs the four calls from left to right, which fixes the field order within
  // the record.
  for (const MapButton& m : buttons) put(m.kind), put(m.id), put(m.help), put(m.bitmap);
  return b;
}

constexpr int kPlain = vlui::kMapSmartButton;
constexpr int kPicture = vlui::kMapBitmapTextButton;
// Shared by the maps below whose Cancel button has a picture but no help text; the preview map
// spells out its own because it does have help.
constexpr MapButton kCancel = {kPicture, IDCANCEL, 0, kBmpCancel};

void AddStrings(HINSTANCE instance) {
  // Adjacent literals are joined with nothing between them, so the space at the end of a piece is
  // part of the sentence and must survive rewrapping. The text with %ld is a format string and
  // needs one long argument when it is used. The entries with plain numbers have no named constant
  // here, so a change of number has to be matched wherever that string is looked up.
  platform::res::AddStrings(
      instance,
      {
          {kStrBeginPrinting, "Begin printing"},
          {kStrBackToOptions, "Go back to the Printing Options dialog."},
          {kStrCloseWindow, "Close this window"},
          {kStrFirstPage, "View first page of report."},
          {kStrNextPage, "View next page of report."},
          {kStrLastPage, "View last page of report."},
          {kStrPrinterSettings, "Change printer settings"},
          {kStrNoDefaultPrinter,
           "The Default Windows Printer Does Not Exist - Install a Default printer before "
           "attempting to Print."},
          {kStrPrintDialogFailure, "Windows common print dialog box failure - %ld"},
          {110,
           "This process will teach Vantelo Organizer how to print right side up in the proper "
           "page sequence for your printer.  Click on the Print Test button to begin."},
          {111,
           "Choose the type of Vantelo paper you plan to use for printing, load 3 sheets into "
           "the printer, matching the picture below, with the top toward the printer and "
           "copyright information facing up. Click on the picture that matches the paper."},
          {112, "Is your printer able to print on both sides of a page automatically?"},
          {113,
           "Retrieve the sample sheets from the printer, discarding any title page that may "
           "have been printed first."},
          {114,
           "Without changing the page order, orient the stack so the PASS 1 side is facing up "
           "with \"THIS END UP\" at the top of the page. Click on the picture that matches the "
           "top sheet."},
          {115,
           "Without changing the page order, turn the stack over so that PASS 1 is facing down "
           "(but \"THIS END UP\" is still at the top of the page).  Click on the picture that "
           "matches the top sheet."},
          {116,
           "Reload the two printed sheets in the printer's input tray, following the "
           "directions printed on the sheets.  If a title page will be printed, add a blank "
           "page to the top.  Select the Print Test button when ready to print."},
          {117,
           "Without changing the page order or orientation. Are the pre-printed green arrows "
           "pointing up or down?"},
          {118,
           "Without changing the page order or orientation. Are the loose-leaf holes on the "
           "top or on the bottom?"},
          {119,
           "Without changing the page order or orientation. Are the loose-leaf holes on the "
           "left or on the right?"},
          {120,
           "Without changing the page order or orientation. Are the printed circles on the "
           "left or on the right?"},
          {121,
           "Without changing the page order or orientation. Is the pre-printed green "
           "copyright statement visible?"},
          {122,
           "Without changing the page order or orientation. Is the copyright statement "
           "visible?"},
          {kStrTestLastQuestion,
           "Reload the two printed sheets in the printer's input tray, matching the picture "
           "below, with the top toward the printer. If a title page will be printed, add a "
           "blank page to the top. Select the Print Test button when ready to print."},
          {kStrHeadingAppointments, "APPOINTMENTS & SCHEDULED EVENTS"},
          {kStrHeadingToDo, "TO BE DONE TODAY (ACTION LIST)"},
          {kStrHeadingDiary, "DIARY AND WORK RECORD"},
          {kStrHeadingExpenses, "EXPENSE & REIMBURSEMENT RECORD"},
          {kStrHeadingUpcoming, "UPCOMING EVENTS"},
          {kStrHeadingOverdue, "OVERDUE TASKS"},
          {kStrHeadingNotes, "NOTES & MEMOS"},
          {kStrTimeLabel, "Time"},
      });
}

// Registers one map per dialog under the smart-button type. Help is given as a string id, not as
// text, so a new help entry also needs its string in AddStrings. A 0 in the help or bitmap field
// stands where a button has none.
void AddMaps(HINSTANCE instance) {
  using platform::res::AddResource;
  const int type = vlui::kSmartButtonMapType;
  // Only the OK and Cancel buttons carry pictures here; going back and moving between pages use
  // plain buttons, which still have help strings.
  AddResource(instance, type, kMapPreview,
              MapOf({{kPicture, IDOK, kStrBeginPrinting, kBmpPrint},
                     {kPlain, 3340, kStrBackToOptions, 0},
                     {kPicture, IDCANCEL, kStrCloseWindow, kBmpCancel},
                     {kPlain, 3334, kStrFirstPage, 0},
                     {kPlain, 3335, kStrPreviousPage, 0},
                     {kPlain, 3336, kStrNextPage, 0},
                     {kPlain, 3337, kStrLastPage, 0}}));
  AddResource(instance, type, kMapTestIntro,
              MapOf({kCancel, {kPlain, 432, kStrPrinterSettings, 0}}));
  // These five dialogs need nothing but the Cancel record. Each id gets its own registered copy,
  // so one can later gain buttons without affecting the rest.
  for (int map :
       {kMapChooseForm, kMapReloadPaper, kMapSheet1Or2, kMapStartPass2, kMapMatchPass2Front})
    AddResource(instance, type, map, MapOf({kCancel}));
  // Control 462 takes the No picture and 461 the Yes picture.
  AddResource(instance, type, kMapDuplexing,
              MapOf({{kPicture, 462, 0, kBmpNo}, {kPicture, 461, 0, kBmpYes}, kCancel}));
  // The same ids 461 and 462 appear again, but as plain buttons without pictures, so their yes and
  // no meaning belongs to the duplexing map alone.
  AddResource(instance, type, kMapWhereAreHoles,
              MapOf({{kPlain, 461, 0, 0}, {kPlain, 462, 0, 0}, kCancel}));
  // The only map without a Cancel record; its single button is OK.
  AddResource(instance, type, kMapPaperHelp, MapOf({{kPicture, IDOK, 0, kBmpOk}}));
}

// The modeless Printing dialog: a status line over a Cancel button.
void AddPrintingDialog(HINSTANCE instance) {
  // DS_MODALFRAME only gives the window its border and does not make it modal. Sizes are in dialog
  // units, 180 wide by 64 high.
  platform::res::DialogBuilder d(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 180, 64,
                                 "Printing...");
  // Dialog units are derived from this font, so changing its face or size rescales the whole
  // layout.
  d.Font(8, "MS Sans Serif");
  // Starts out blank; its control id is what lets the status text be set while printing runs. The
  // margins are even: 8 + 164 + 8 = 180.
  d.Label("", output::kStatusControl, 8, 12, 164, 20, SS_CENTER);
  // Centred, since (180 - 50) / 2 = 65. As the default button with id IDCANCEL it answers Enter as
  // well as Escape when messages go through IsDialogMessage.
  d.DefPushButton("Cancel", IDCANCEL, 65, 40, 50, 14);
  platform::res::AddResource(instance, RT_DIALOG, kDlgPrinting, d.Build());
}

}  // namespace

// The three steps do not use each other's results; maps refer to strings and bitmaps by number
// only. Everything is registered under the handle given here, so lookups have to name the same
// module.
void AddLibraryResources(HINSTANCE instance) {
  AddStrings(instance);
  AddMaps(instance);
  AddPrintingDialog(instance);
}

}  // namespace vlrpt
