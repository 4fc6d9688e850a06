// The passes of a print job: one spooler document each. A printer that cannot print both
// sides itself gets a second pass, after the user has turned the paper as the printer's
// paper handling says.
#include <string>

#include "commdlg.h"

#include "job/print_job.h"
#include "library.h"
#include "output/output_layer.h"
#include "settings/paper_handling.h"
#include "viewpass/printing.h"
#include "viewpass/printing_dialog.h"
#include "vlplatform/modules.h"
#include "vlos/vlos.h"
#include "vlrpt/print_job.h"

namespace vlrpt {

namespace {

constexpr UINT kOutputNameSize = 515;

// Asks the user to reload the paper for the second side; false when they cancel.
bool AskForSecondSide(const PrinterContext& c) {
  const int16_t form = c.pass ? c.pass->form.id : 0;
  std::string text = "Wait for printer to finish and reload paper.\n";
  BuildLoadingSentence(text, PassOrientation(&c.paperHandling, 2, form, c.landscapeAngle), form);
  text += "\nPress Cancel if you don't want to print the second side.";
  MessageBoxObject box;
  return box.Show(text.c_str(), "Prepare to Print Second Side", MB_OKCANCEL | MB_ICONINFORMATION) !=
         2;
}

// The save-file dialog for the output file, opening with the name the buffer holds; false
// when the user cancels.
bool AskOutputFile(HWND owner, char* name) {
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFile = name;
  ofn.nMaxFile = kOutputNameSize;
  ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
  return GetSaveFileName(&ofn) != 0;
}

}  // namespace

int16_t RunPrintPasses() {
  output::OutputState& s = output::State();
  if (++s.passCounter > s.passCount) return 0;
  PrinterContext& c = CopiedPrinterContext();
  if (s.passCounter == 2 && !AskForSecondSide(c)) return 0;
  // The second side printed into the first side's file would overwrite it: its file is asked
  // for again, the dialog warning before an existing file is replaced.
  if (s.passCounter > 1 && c.printToFile && c.document.outputName && c.document.outputName[0] &&
      !AskOutputFile(c.owner, c.document.outputName))
    return 0;
  if (!GETPRINTTOFILE(c.owner, c.printToFile, &c.document)) return 0;
  if (s.printer == HDC{}) {
    MessageBoxObject box;
    box.Show("Cannot print", nullptr, MB_ICONSTOP);
    return 0;
  }

  s.userCancelled = false;
  // A pass that went wrong has already lost its document; the next one starts clean.
  s.errorFlag = false;
  EnableWindow(c.owner, FALSE);
  if (!ShowPrintingDialog()) {
    s.errorFlag = true;
    EndPrintPass();
    return 0;
  }
  s.abortProc = MakeProcInstance(platform::Export("", &SPRINTABORTPROC).proc, Instance());
  SetAbortProc(s.printer, platform::ProcAs<BOOL(HDC, int)>(s.abortProc));
  // Back to the state the printer context had when the layer took it, kept for later.
  RestoreDC(s.printer, s.printerLevel);
  s.printerLevel = SaveDC(s.printer);
  const DOCINFO info{c.document.size, c.document.documentName, c.document.outputName};
  const int started = StartDoc(s.printer, &info);
  if (started > 0) {
    SetBkMode(s.printer, TRANSPARENT);
    s.sheetCounter = 0;
    return 1;
  }
  s.errorFlag = true;
  ShowPrintError("Could not start document", static_cast<int16_t>(started));
  EndPrintPass();
  return 0;
}

int16_t EndPrintPass() {
  output::OutputState& s = output::State();
  const bool ended = !s.errorFlag && EndDoc(s.printer) > 0;
  // A Cancel press has already enabled the owner and closed the dialog.
  if (!s.userCancelled) EnableWindow(CopiedPrinterContext().owner, TRUE);
  ReleasePrintingDialog();
  if (s.abortProc) FreeProcInstance(s.abortProc);
  s.abortProc = nullptr;
  return ended ? 1 : 0;
}

void ShowPrintError(const char* caption, int16_t code) {
  // Errors the spooler has shown already have the bit cleared.
  if (!(code & SP_NOTREPORTED)) return;
  const char* text;
  switch (static_cast<int16_t>(code | SP_NOTREPORTED)) {
    case SP_OUTOFMEMORY: text = "Insufficient memory"; break;
    case SP_OUTOFDISK: text = "Insufficient disk space"; break;
    case SP_USERABORT:
    case SP_APPABORT: text = "User cancelled printing"; break;
    case SP_ERROR: text = "Could not print"; break;
    default: text = "General error";
  }
  MessageBoxObject box;
  box.Show(text, caption, MB_ICONSTOP);
}

}  // namespace vlrpt

using namespace vlrpt;

extern "C" int16_t GETPRINTTOFILE(HWND owner, int16_t printToFile, PrintDocumentInfo* document) {
  if (!document) return 1;
  if (!printToFile) {
    document->outputName = nullptr;
    return 1;
  }
  // Printing into a file needs the caller's buffer for the file's name.
  if (!document->outputName) return 0;
  if (document->outputName[0] == 0 && !AskOutputFile(owner, document->outputName)) return 0;
  return 1;
}
