// PrintDlg: the Print and Print Setup dialogs. The printer is the one the caller's DEVNAMES
// (or device mode) names, else WIN.INI's default printer; its driver makes the device mode
// the dialog shows. The user works on copies of both blocks; OK stores them in the caller's
// blocks (kept when they are large enough, else replaced), Cancel and failures leave the
// record as it was. PD_RETURNDEFAULT answers the default printer without showing anything.
#include <cstring>
#include <string>

#include "commdlg.h"
#include "windows.h"
#include "commdlg_error.h"
#include "dialog_checks.h"
#include "printer_dc.h"
#include "printer_devmode.h"
#include "printer_names.h"
#include "scripted/active_responder.h"
#include "scripted/log_store.h"
#include "scripted/owner_disabled.h"

namespace {

using namespace platform;
using commdlg::PrinterNames;

// Tries before a user who keeps giving refused page ranges is taken to have cancelled.
constexpr int kMaxTries = 8;
// The choices the user makes in the dialog's Flags.
constexpr DWORD kChoiceFlags = PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE;

DWORD CheckRecord(const PRINTDLG* pd) {
  if (!pd) return CDERR_INITIALIZATION;
  if (!commdlg::IsRecordSize(pd->lStructSize, sizeof(PRINTDLG), 52)) return CDERR_STRUCTSIZE;
  commdlg::Customisation print;
  print.hookWanted = pd->Flags & PD_ENABLEPRINTHOOK;
  print.hook = reinterpret_cast<const void*>(pd->lpfnPrintHook);
  print.templateWanted = pd->Flags & PD_ENABLEPRINTTEMPLATE;
  print.instance = pd->hInstance;
  print.templateName = pd->lpPrintTemplateName;
  print.templateHandleWanted = pd->Flags & PD_ENABLEPRINTTEMPLATEHANDLE;
  print.templateHandle = pd->hPrintTemplate;
  commdlg::Customisation setup;
  setup.hookWanted = pd->Flags & PD_ENABLESETUPHOOK;
  setup.hook = reinterpret_cast<const void*>(pd->lpfnSetupHook);
  setup.templateWanted = pd->Flags & PD_ENABLESETUPTEMPLATE;
  setup.instance = pd->hInstance;
  setup.templateName = pd->lpSetupTemplateName;
  setup.templateHandleWanted = pd->Flags & PD_ENABLESETUPTEMPLATEHANDLE;
  setup.templateHandle = pd->hSetupTemplate;
  if (DWORD error = commdlg::CheckCustomisation(print)) return error;
  if (DWORD error = commdlg::CheckCustomisation(setup)) return error;
  if ((pd->Flags & PD_RETURNDEFAULT) && (pd->hDevMode != HGLOBAL{} || pd->hDevNames != HGLOBAL{})) {
    return PDERR_RETDEFFAILURE;
  }
  return 0;
}

// The printer the dialog opens on. isDefault tells whether it is WIN.INI's default.
DWORD ChoosePrinter(const PRINTDLG& pd, PrinterNames& printer, bool& isDefault) {
  PrinterNames fallback;
  DWORD defaultError = commdlg::DefaultPrinter(fallback);
  if (pd.hDevNames != HGLOBAL{}) {
    std::optional<PrinterNames> named = commdlg::ReadDevNames(pd.hDevNames);
    if (!named) return PDERR_INITFAILURE;
    printer = *named;
  } else if (pd.hDevMode != HGLOBAL{}) {
    // A device mode alone names its device: the default printer or one of [devices].
    std::string device = commdlg::DeviceNameOf(pd.hDevMode);
    PrinterNames byName{"", device, ""};
    if (defaultError == 0 && commdlg::SamePrinter(byName, fallback)) {
      printer = fallback;
    } else if (std::optional<PrinterNames> installed = commdlg::InstalledPrinter(device)) {
      printer = *installed;
    } else {
      return PDERR_PRINTERNOTFOUND;
    }
  } else {
    if (defaultError) return defaultError;
    printer = fallback;
  }
  isDefault = defaultError == 0 && commdlg::SamePrinter(printer, fallback);
  return 0;
}

void FreeBlock(HGLOBAL block) {
  if (block != HGLOBAL{}) GlobalFree(block);
}

// Stores a block the dialog made where the caller's was: into the caller's block when it
// is large enough (the caller's handle is kept), else in its place.
HGLOBAL Commit(HGLOBAL given, HGLOBAL made) {
  if (made == HGLOBAL{} || made == given) return given;
  if (given == HGLOBAL{}) return made;
  DWORD size = GlobalSize(made);
  if (GlobalSize(given) >= size) {
    void* to = GlobalLock(given);
    const void* from = GlobalLock(made);
    if (to && from) std::memcpy(to, from, size);
    if (to) GlobalUnlock(given);
    if (from) GlobalUnlock(made);
    if (to && from) {
      GlobalFree(made);
      return given;
    }
  }
  GlobalFree(given);
  return made;
}

bool HasDevModeCopies(HGLOBAL devMode) {
  const auto* dm = static_cast<const DEVMODE*>(GlobalLock(devMode));
  if (!dm) return false;
  bool copies = dm->dmFields & DM_COPIES;
  GlobalUnlock(devMode);
  return copies;
}

void SetDevModeCopies(HGLOBAL devMode, WORD copies) {
  auto* dm = static_cast<DEVMODE*>(GlobalLock(devMode));
  if (!dm) return;
  dm->dmCopies = static_cast<int16_t>(copies);
  GlobalUnlock(devMode);
}

WORD DevModeCopies(HGLOBAL devMode) {
  const auto* dm = static_cast<const DEVMODE*>(GlobalLock(devMode));
  if (!dm) return 1;
  WORD copies = dm->dmCopies > 0 ? static_cast<WORD>(dm->dmCopies) : 1;
  GlobalUnlock(devMode);
  return copies;
}

// The page range the user gave, when the Pages button is chosen, must lie in the range the
// program allows; the dialog says so and stays open otherwise.
bool PagesAccepted(const PRINTDLG& shown) {
  if ((shown.Flags & PD_PRINTSETUP) || !(shown.Flags & PD_PAGENUMS)) return true;
  if (shown.nMinPage > shown.nMaxPage) return true;
  if (shown.nFromPage >= shown.nMinPage && shown.nToPage <= shown.nMaxPage &&
      shown.nFromPage <= shown.nToPage) {
    return true;
  }
  std::string text = "This value is not within the page range.\nPlease type a number between " +
                     std::to_string(shown.nMinPage) + " and " + std::to_string(shown.nMaxPage) +
                     ".";
  MessageBox(shown.hwndOwner, text.c_str(), "Print", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// Shows the dialog until the user answers: TRUE for OK, with `shown` as the user left it.
BOOL Ask(PRINTDLG& shown, uint64_t serial) {
  const PRINTDLG opened = shown;
  for (int attempt = 0; attempt < kMaxTries; ++attempt) {
    std::optional<BOOL> answer = user::detail::ActiveResponder().OnPrintDlg(shown);
    // Without an answer the user presses OK on what the dialog shows, the first time; a
    // dialog still open after that is cancelled.
    if (answer ? !*answer : attempt > 0) return FALSE;
    if (PagesAccepted(shown)) return TRUE;
    user::detail::UpdateEntry(serial, [](user::LogEntry& e) { e.note = "page range refused"; });
    // The blocks stay those the dialog shows; the rest of the answer is typed again.
    HGLOBAL devMode = shown.hDevMode, devNames = shown.hDevNames;
    shown = opened;
    shown.hDevMode = devMode;
    shown.hDevNames = devNames;
  }
  return FALSE;
}

}  // namespace

extern "C" BOOL PrintDlg(PRINTDLG* pd) {
  if (DWORD error = CheckRecord(pd)) {
    commdlg::SetError(error);
    return FALSE;
  }
  PrinterNames printer;
  bool isDefault = false;
  if (DWORD error = ChoosePrinter(*pd, printer, isDefault)) {
    commdlg::SetError(error);
    return FALSE;
  }
  HGLOBAL devMode{};
  if (DWORD error = commdlg::MakeDevMode(pd->hwndOwner, printer, pd->hDevMode, devMode)) {
    commdlg::SetError(error);
    return FALSE;
  }
  HGLOBAL devNames = commdlg::MakeDevNames(printer, isDefault);
  if (devNames == HGLOBAL{}) {
    FreeBlock(devMode);
    commdlg::SetError(CDERR_MEMALLOCFAILURE);
    return FALSE;
  }

  PRINTDLG shown = *pd;
  shown.hDevMode = devMode;
  shown.hDevNames = devNames;
  shown.hDC = HDC{};
  const bool devModeCopies = (pd->Flags & PD_USEDEVMODECOPIES) && HasDevModeCopies(devMode);
  if (devModeCopies) shown.nCopies = DevModeCopies(devMode);
  if (shown.nCopies == 0) shown.nCopies = 1;

  BOOL ok = TRUE;
  if (!(pd->Flags & PD_RETURNDEFAULT)) {
    user::LogEntry e;
    e.request = user::Request::PrintDlg;
    e.owner = pd->hwndOwner;
    e.caption = (pd->Flags & PD_PRINTSETUP) ? "Print Setup" : "Print";
    e.text = printer.device;
    e.flags = pd->Flags;
    uint64_t serial = user::detail::AddEntry(std::move(e));
    user::detail::OwnerDisabled modal(pd->hwndOwner);
    ok = Ask(shown, serial);
    user::detail::UpdateEntry(serial, [&](user::LogEntry& entry) { entry.answer = ok; });
  }
  // The user may have put other blocks in the record; those are the answer.
  if (shown.hDevMode != devMode) FreeBlock(devMode);
  if (shown.hDevNames != devNames) FreeBlock(devNames);
  devMode = shown.hDevMode;
  devNames = shown.hDevNames;
  if (!ok) {
    FreeBlock(devMode);
    FreeBlock(devNames);
    commdlg::SetError(0);
    return FALSE;
  }

  HDC dc{};
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
    std::optional<PrinterNames> chosen = commdlg::ReadDevNames(devNames);
    dc = commdlg::CreatePrinterDC(chosen ? *chosen : printer, devMode, !(pd->Flags & PD_RETURNDC));
    if (dc == HDC{}) {
      FreeBlock(devMode);
      FreeBlock(devNames);
      commdlg::SetError(PDERR_CREATEICFAILURE);
      return FALSE;
    }
  }
  WORD copies = shown.nCopies ? shown.nCopies : 1;
  if (devModeCopies) {
    // The driver makes the copies: the count goes into the device mode.
    SetDevModeCopies(devMode, copies);
    copies = 1;
  }
  pd->hDevMode = Commit(pd->hDevMode, devMode);
  pd->hDevNames = Commit(pd->hDevNames, devNames);
  pd->hDC = dc;
  // Print Setup chooses the printer only; the print choices stay as the program set them.
  if (!(pd->Flags & PD_PRINTSETUP)) {
    pd->Flags = (pd->Flags & ~kChoiceFlags) | (shown.Flags & kChoiceFlags);
    pd->nFromPage = shown.nFromPage;
    pd->nToPage = shown.nToPage;
    pd->nCopies = copies;
  }
  commdlg::SetError(0);
  return TRUE;
}
