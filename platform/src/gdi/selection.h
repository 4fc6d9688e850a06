// Which DCs hold which objects: selection counts (a selected object is not deleted), a
// memory DC's bitmap as its surface, and moving a DC from one state to another.
#pragma once

#include "gdi/dc.h"

namespace platform::gdi {

// Counts an object's selection into a DC up (+1) or down (-1); dead handles are passed by.
void CountSelection(HGDIOBJ object, int delta);
// Makes a bitmap the memory DC's surface and depth, giving up the one selected before.
// The caller has checked that it may be selected.
void AttachBitmap(DC& dc, HBITMAP bitmap);
// Replaces the DC's state (RestoreDC): the objects of the new state are selected in place
// of the old ones; an object deleted meanwhile gives way to the stock default.
void ReplaceState(DC& dc, DCState state);
// Gives up every selection of the DC (it is being deleted).
void DropSelections(DC& dc);

}  // namespace platform::gdi
