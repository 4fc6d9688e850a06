// The ordinals of VLDB.DLL's export table.
#pragma once

namespace vldb {

// Gives names to the numbers under which the module's entries are exported, so that callers and
// the export table agree on them.
constexpr const char* kModuleName = "VLDB.DLL";

// Each value is written out because the numbers have gaps; a new name without one would silently
// take its predecessor's plus one.
enum Ordinal : unsigned short {
  kOrdTextById = 680,
  kOrdDateToText = 682,
  kOrdTimeToText = 690,
  kOrdFixDateText = 693,
  kOrdFindSpecialDay = 730,
  kOrdSpecialDayName = 732,
  kOrdSpecialDayFlags = 733,
  kOrdQMInitFileDtor = 877,
  kOrdWriteListItem = 881,
  kOrdAddList = 883,
  kOrdAddSection = 884,
  kOrdClearList = 887,
  kOrdClearSection = 888,
  kOrdFindList = 896,
  kOrdFindSection = 897,
  kOrdReadListItem = 901,
  kOrdAddListItem = 903,
  kOrdReadBool = 905,
  kOrdReadInt = 906,
  kOrdReadKey = 911,
  kOrdWriteBool = 916,
  kOrdWriteInt = 917,
  kOrdWriteKey = 921,
  kOrdQMSystemInitFileCtor = 922,
  kOrdQMInitFileCtor = 926,
  kOrdAttach = 928,
  kOrdDialCodesRead = 1057,
  kOrdDialCodesWrite = 1060,
  kOrdDialCodesCtor = 1160,
};

}  // namespace vldb
