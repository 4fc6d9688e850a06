// Control words of the RTF reader. Until the word table lands every word is passed over.
#include "interchange/rtf/rtf_reader.h"

namespace kal {

int16_t ProcessRtfControl(WindowState*, RtfReader*) { return kRtfContinue; }

void CheckRtfPaperSize(WindowState*, RtfReader*) {}

void ResetRtfParaState(WindowState*, RtfReader*, RtfGroup*) {}

void SetRtfBorderKind(RtfGroup*, int16_t) {}

}  // namespace kal
