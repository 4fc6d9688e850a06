// Registers "VLOS.DLL" with its export table when the library loads, so that callers bind
// to its entries by ordinal. Class members are reached through thunks that take the object
// first; constructors build on memory the caller allocated.
#include <new>
#include <vector>

#include "vlos/ordinals.h"
#include "vlos/vlos.h"
#include "vlplatform/modules.h"

namespace {

// Publishes the library's functions and class members in an export table, built and registered
// during static initialisation. Members go through plain functions that take the object first,
// since a member function's address cannot be exported as an ordinary function pointer. The
// constructor thunks build in place on the caller's memory, so a caller must run one before using
// the object's other entries.
void MessageBoxObjectCtor(MessageBoxObject* obj) { new (obj) MessageBoxObject(); }
int16_t MessageBoxObjectShow(MessageBoxObject* obj, const char* text, const char* caption,
                             int16_t style) {
  // Without an object the answer is 2, the same as Cancel.
  return obj ? obj->Show(text, caption, style) : 2;
}

void VLFileCtor(VLFile* f) { new (f) VLFile(); }
// Ends the object without freeing its memory, which stays the caller's.
void VLFileDtor(VLFile* f) {
  if (f) f->~VLFile();
}
void VLFileClose(VLFile* f) {
  if (f) f->Close();
}
BOOL VLFileIsOpen(VLFile* f) { return f && f->IsOpen(); }
int16_t VLFileOpen(VLFile* f, const char* path, uint16_t mode, uint16_t share) {
  return f ? f->Open(path, mode, share) : 6;
}
// A null object answers 6, the number VLFile uses for an invalid handle, and `done` is then not
// written.
int16_t VLFileRead(VLFile* f, void* buffer, uint16_t count, uint16_t* done) {
  return f ? f->Read(buffer, count, done) : 6;
}

std::vector<platform::ModuleExport> ExportTable() {
  using platform::Export;
  using namespace vlos;
  // Callers bind by these numbers, so an entry's ordinal and signature must stay as they are. A
  // new entry needs its own ordinal in ordinals.h.
  return {
      Export("MessageBoxObject::MessageBoxObject", &MessageBoxObjectCtor, kOrdMessageBoxObjectCtor),
      Export("MessageBoxObject::Show", &MessageBoxObjectShow, kOrdMessageBoxObjectShow),
      Export("VLFile::VLFile", &VLFileCtor, kOrdVLFileCtor),
      Export("VLFile::~VLFile", &VLFileDtor, kOrdVLFileDtor),
      Export("VLFile::Close", &VLFileClose, kOrdVLFileClose),
      Export("VLFile::IsOpen", &VLFileIsOpen, kOrdVLFileIsOpen),
      Export("VLFile::Open", &VLFileOpen, kOrdVLFileOpen),
      Export("VLFile::Read", &VLFileRead, kOrdVLFileRead),
      Export("TodaysDate", &TodaysDate, kOrdTodaysDate),
      Export("SubtractFromDate", &SubtractFromDate, kOrdSubtractFromDate),
      Export("CompareDates", &CompareDates, kOrdCompareDates),
      Export("AddToDate", &AddToDate, kOrdAddToDate),
      Export("DecodeDate", &DecodeDate, kOrdDecodeDate),
      Export("DaysInMonth", &DaysInMonth, kOrdDaysInMonth),
      Export("FormatDate", &FormatDate, kOrdFormatDate),
      Export("FormatTime", &FormatTime, kOrdFormatTime),
      Export("ListAppend", &ListAppend, kOrdListAppend),
      Export("ListInit", &ListInit, kOrdListInit),
      Export("ListReset", &ListReset, kOrdListReset),
      Export("ListNext", &ListNext, kOrdListNext),
      Export("ListRemove", &ListRemove, kOrdListRemove),
  };
}

// Exists for its initialiser, which makes the registration run at load.
[[maybe_unused]] const HINSTANCE g_module =
    platform::RegisterModule(vlos::kModuleName, ExportTable());

}  // namespace
