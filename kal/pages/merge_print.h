// The steps of KALMERGEPRINT that the fresh hidden window and the kept one share.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "kal.h"
#include "pages/pages.h"

namespace kal {

// One call's hold on the hidden window, and what giving the device back puts back.
struct MergeRun {
  MergePrintParams& p;
  WindowState* state = nullptr;
  HDC ownPrinterDC{};
  int savedDC = 0;
  bool enabled = true;
  bool tookDevice = false;
};

// The record's file name, read only within its field and always ended.
void CopyFileName(const MergePrintParams& p, char (&name)[sizeof MergePrintParams::FileName]);
// The hidden window made from `document` (source 'B', a block the window may free; 0 with
// length 0 for an empty one) or the file of the record; null when it cannot be made.
WindowState* OpenHiddenWindow(const MergePrintParams& p, HGLOBAL document, int32_t length);
// Lays the window out for the record's device DC (or opens the current printer): resolution,
// page size from the rectangle, fonts for the window DC when asked. 0 on failure.
int16_t TakeDevice(MergeRun& run, bool forWindowDC);
// Fits the sections to the rectangle and paginates and merges. With `shifts` the text
// before Start goes first (a negative Start is made the offset of its page); without, the
// whole document stays and no field is merged. 0 after a failed merge.
int16_t LayOutDocument(MergeRun& run, MergeShifts* shifts);
// The page of the laid-out window that begins at *start (a negative one is minus a page index
// and becomes the offset of that page); -1 when no page begins there.
int16_t KeptPageOf(WindowState* state, int32_t* start);
// Prints the page, fills PrintResult and NextStart (the offset after the page, through the
// merge shifts when given, plus base); 1, or 0 when nothing was printed.
int16_t PrintLaidPage(MergeRun& run, int16_t page, int32_t base, const MergeShifts* shifts);
// Puts back what TakeDevice and the printing changed; the window stays open.
void GiveBackDevice(MergeRun& run);
// Closes the hidden window; nothing of it is saved.
void CloseHiddenWindow(WindowState* state);

// The page printed from the kept window (made first when none fits the record): 1 or 0,
// or -1 when the record is not for the kept window (merge fields, no device DC, a Start
// where no page begins), to be printed from a fresh one.
int16_t PrintFromKeptWindow(MergePrintParams& p);

}  // namespace kal
