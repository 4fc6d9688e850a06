// A contact's e-mail address list and phone list, filled when its snapshot loads.
#pragma once

#include <string>

#include "collections/collection.h"

namespace vlcomp {

class CVLKMailList final : public CVLKCollection {
 public:
  // Elements are answered as e-mail addresses.
  BOOL Item(LONG index, IDispatch** out) override;
};

// Its own (empty) late-bound table sits above the collections' table, so that the shared
// members answer the DISPIDs from 0x10001 on.
class CPhoneList final : public CVLKCollection {
 public:
  BOOL Item(LONG index, IDispatch** out) override;

 protected:
  const platform::com::DispatchTable& Table() const override;
};

// New empty lists with one reference for the caller (null when memory cannot be had).
CVLKMailList* NewMailList();
CPhoneList* NewPhoneList();
bool AppendAddress(CVLKMailList& list, const std::u16string& address);
bool AppendPhone(CPhoneList& list, const std::u16string& label, const std::u16string& number);
// A list's IDispatch with a reference for the caller (null for no list).
IDispatch* ListDispatch(CVLKCollection* list);

}  // namespace vlcomp
