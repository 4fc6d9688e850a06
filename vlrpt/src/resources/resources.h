// VLRPT's own resources: the texts of its messages, panel headings and button help, the
// smart-button maps of its dialogs and the Printing dialog.
#pragma once

#include "windows.h"

namespace vlrpt {

enum : int {
  // Help texts of the smart buttons (104 names no text).
  kStrBeginPrinting = 100,
  kStrBackToOptions = 101,
  kStrCloseWindow = 102,
  kStrFirstPage = 103,
  kStrPreviousPage = 104,
  kStrNextPage = 105,
  kStrLastPage = 106,
  kStrPrinterSettings = 107,
  // Print dialog failures.
  kStrNoDefaultPrinter = 108,
  kStrPrintDialogFailure = 109,
  // The paper-handling test's questions: 110 to 123.
  kStrTestIntro = 110,
  kStrTestLastQuestion = 123,
  // Panel headings by panel kind, and the time column's label.
  kStrHeadingAppointments = 126,
  kStrHeadingToDo = 127,
  kStrHeadingDiary = 128,
  kStrHeadingExpenses = 129,
  kStrHeadingUpcoming = 130,
  kStrHeadingOverdue = 131,
  kStrHeadingNotes = 132,
  kStrTimeLabel = 133,
};

enum : int {
  kMapPreview = 3000,  // smart-button maps by their dialog's id, 3000 to 3009
  kMapTestIntro = 3001,
  kMapChooseForm = 3002,
  kMapDuplexing = 3003,
  kMapReloadPaper = 3004,
  kMapSheet1Or2 = 3005,
  kMapWhereAreHoles = 3006,
  kMapStartPass2 = 3007,
  kMapMatchPass2Front = 3008,
  kMapPaperHelp = 3009,
};

constexpr int kDlgPrinting = 3351;  // its status line is control 3352

void AddLibraryResources(HINSTANCE instance);

}  // namespace vlrpt
