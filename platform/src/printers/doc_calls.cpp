// The document calls of GDI: StartDoc, StartPage, EndPage, EndDoc, AbortDoc and
// SetAbortProc. Each answers a positive value, or a spooler error (SP_ERROR for a DC that is
// no printer's or not in that state).
#include "printers/print_job.h"
#include "wingdi.h"

using namespace platform;

extern "C" {

int StartDoc(HDC dc, const DOCINFO* info) {
  if (!info) return SP_ERROR;
  const char* name =
      info->lpszDocName && !IS_INTRESOURCE(info->lpszDocName) ? info->lpszDocName : "";
  const char* output =
      info->lpszOutput && !IS_INTRESOURCE(info->lpszOutput) ? info->lpszOutput : nullptr;
  return printers::BeginDocument(dc, name, output);
}

int StartPage(HDC dc) { return printers::BeginPage(dc); }

int EndPage(HDC dc) { return printers::FinishPage(dc); }

int EndDoc(HDC dc) { return printers::FinishDocument(dc); }

int AbortDoc(HDC dc) { return printers::CancelDocument(dc); }

// The procedure is asked at every page end whether the job goes on; null asks nothing.
int SetAbortProc(HDC dc, ABORTPROC proc) {
  gdi::DC* d = printers::PrinterDC(dc);
  if (!d || d->kind != gdi::DCKind::Printer) return SP_ERROR;
  d->job->abortProc = proc;
  return 1;
}

}  // extern "C"
