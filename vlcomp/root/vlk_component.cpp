// The root object's getters, both routes.
#include "root/vlk_component.h"

#include "collections/folder_collections.h"

namespace vlcomp {

namespace {

using platform::com::DispEntry;

// Serves both routes: the dual getters pass the caller's pointer straight in, and LateGetter
// passes the slot inside its result. The pointer is checked before anything is made, so a null one
// returns E_POINTER without creating an object that nobody could release.
template <class Collection>
HRESULT NewCollection(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = NewObject<Collection>();  // its creation reference goes to the caller
  return *value ? S_OK : E_OUTOFMEMORY;
}

template <class Collection>
HRESULT LateGetter(void*, const DispEntry&, VARIANT*, VARIANT* result) {
  // The type is set before the collection is made, so a failed allocation leaves a VT_DISPATCH
  // holding null, which VariantClear accepts, beside the E_OUTOFMEMORY return.
  result->vt = VT_DISPATCH;
  return NewCollection<Collection>(&result->pdispVal);
}

HRESULT Nothing(void*, const DispEntry&, VARIANT*, VARIANT*) { return S_OK; }

}  // namespace

HRESULT VLKComponent::get_Appointments(IDispatch** value) {
  return NewCollection<CVLKAppointments>(value);
}
HRESULT VLKComponent::get_Contacts(IDispatch** value) { return NewCollection<CVLKContacts>(value); }
HRESULT VLKComponent::get_Notes(IDispatch** value) { return NewCollection<CVLKNotes>(value); }
HRESULT VLKComponent::get_Messages(IDispatch** value) { return NewCollection<CVLKMessages>(value); }
HRESULT VLKComponent::get_Task(IDispatch** value) { return NewCollection<CVLKTask>(value); }

const platform::com::DispatchTable& VLKComponent::Table() const {
  using platform::com::Method;
  // Dispatch ids follow the row order, counting from 1: Appointments is 1, SelectProfile 2 and
  // Task 7. A row put in the middle would shift the ids of those after it.
  static const platform::com::DispatchTable table({
      Method("Appointments", VT_DISPATCH, {}, &LateGetter<CVLKAppointments>),
      Method("SelectProfile", VT_EMPTY, {VT_BSTR, VT_BSTR, VT_BSTR}, &Nothing),
      Method("SetProfileDB", VT_EMPTY, {VT_BSTR}, &Nothing),
      Method("Contacts", VT_DISPATCH, {}, &LateGetter<CVLKContacts>),
      Method("Notes", VT_DISPATCH, {}, &LateGetter<CVLKNotes>),
      Method("Messages", VT_DISPATCH, {}, &LateGetter<CVLKMessages>),
      Method("Task", VT_DISPATCH, {}, &LateGetter<CVLKTask>),
  });
  return table;
}

}  // namespace vlcomp
