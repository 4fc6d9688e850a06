// Font table, colour table, style sheet and bullet groups of the RTF reader, and its table rows
// and cells. Until they land the destinations are skipped and no font or row is defined.
#include "interchange/rtf/rtf_reader.h"

namespace kal {

int16_t ReadRtfFontTable(WindowState* state, RtfReader* reader) {
  return SkipRtfGroup(state, reader);
}

int16_t ReadRtfColorTable(WindowState* state, RtfReader* reader) {
  return SkipRtfGroup(state, reader);
}

int16_t BeginRtfStyleEntry(WindowState*, RtfReader*) { return 1; }

int16_t ReadRtfStyleEntry(WindowState*, RtfReader*) { return 1; }

int16_t FindRtfStyle(WindowState*, RtfReader*, int32_t, int16_t) { return 1; }

int16_t ReadRtfBulletGroup(WindowState* state, RtfReader* reader) {
  return SkipRtfGroup(state, reader);
}

int16_t RtfFontIndex(const RtfReader*, int32_t) { return -1; }

int16_t BeginRtfRow(WindowState*, RtfReader*) { return 1; }

int16_t AddRtfCellDef(WindowState*, RtfReader*) { return 1; }

int16_t CopyRtfRow(WindowState*, RtfReader*) { return 1; }

void RestoreRtfKeptRow(WindowState*, RtfReader*) {}

void KeepRtfRow(WindowState*, RtfReader*) {}

void FreeRtfKeptRow(WindowState*, RtfReader*) {}

}  // namespace kal
