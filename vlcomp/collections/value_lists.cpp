// The mail and phone lists.
#include "collections/value_lists.h"

#include "collections/collection_table.h"
#include "items/value_objects.h"

namespace vlcomp {

BOOL CVLKMailList::Item(LONG index, IDispatch** out) {
  return QueryElement(index, IID_IVLKEMailAddress, out);
}

// Only the interface id differs from the mail list: an element of this list is asked for as a
// phone number.
BOOL CPhoneList::Item(LONG index, IDispatch** out) {
  return QueryElement(index, IID_IVLKPhoneNumber, out);
}

// Built on the first call and then shared by every phone list. With no entries of its own, it can
// only lead on to the collections' table given as its second argument.
const platform::com::DispatchTable& CPhoneList::Table() const {
  static const platform::com::DispatchTable table({}, &CollectionTable());
  return table;
}

CVLKMailList* NewMailList() { return NewObject<CVLKMailList>(); }
CPhoneList* NewPhoneList() { return NewObject<CPhoneList>(); }

// Answers false with the list untouched when the element cannot be allocated.
bool AppendAddress(CVLKMailList& list, const std::u16string& address) {
  CVLKEMailAddress* element = NewObject<CVLKEMailAddress>(address);
  if (!element) return false;
  list.Append(element);
  list.RefreshCount();
  return true;
}

bool AppendPhone(CPhoneList& list, const std::u16string& label, const std::u16string& number) {
  CVLKPhoneNumber* element = NewObject<CVLKPhoneNumber>(label, number);
  if (!element) return false;
  list.Append(element);
  list.RefreshCount();
  return true;
}

// The added reference is the caller's to release; the one the caller already held on the list
// stays as it was.
IDispatch* ListDispatch(CVLKCollection* list) {
  if (!list) return nullptr;
  list->AddRef();
  return list;
}

}  // namespace vlcomp
