// The collection base: the guarded item list, the operations, the late-bound table and the
// dual part.
#include "collections/collection.h"

#include "collections/collection_table.h"
#include "winuser.h"

namespace vlcomp {

namespace {

using platform::com::DispEntry;
using platform::com::Method;
using platform::com::Property;
using platform::com::PutRule;

// Keeps a guarded list of element references and offers it by two routes that answer differently.
// Late-bound calls go through the handlers in CollectionTable, several of which give fixed answers
// and never touch the list. Dual calls go through DualPart, which hands most members to the
// collection's virtual operations and turns their BOOL into an HRESULT. The cached count is kept
// apart from the list: Add and RefreshCount bring it up to date, while Append, Remove and
// RemoveAll leave it as it was.
constexpr IID kCollectionIIDs[] = {IID_IVLKCollection, IID_IVLKAppointments, IID_IVLKContacts,
                                   IID_IVLKMessages,   IID_IVLKNotes,        IID_IVLKTasks,
                                   IID_IVLKMailList,   IID_IVLKPhoneList};

// Succeeds with a null object whatever the arguments, so late-bound Item and ItemDispatch give
// null even for an index that holds an element.
HRESULT NullObject(void*, const DispEntry&, VARIANT*, VARIANT* result) {
  result->vt = VT_DISPATCH;
  result->pdispVal = nullptr;
  return S_OK;
}

// Used for late-bound Add, Remove and ReadAsyncData: the call succeeds, and the list stays as it
// is.
HRESULT Nothing(void*, const DispEntry&, VARIANT*, VARIANT*) { return S_OK; }

// The late-bound Count shows a box first and waits until it is dismissed.
HRESULT LateCount(void* self, const DispEntry&, VARIANT*, VARIANT* result) {
  MessageBox(HWND{}, "Collection Get Count", nullptr, MB_OK);
  result->vt = VT_I4;
  // Reads the cached count without refreshing it, so elements added by Append do not show until
  // something calls RefreshCount.
  result->lVal = static_cast<CVLKCollection*>(self)->CachedCount();
  return S_OK;
}

// The BOOL from ReadData is dropped; the caller gets S_OK either way.
HRESULT LateReadData(void* self, const DispEntry&, VARIANT*, VARIANT*) {
  static_cast<CVLKCollection*>(self)->ReadData();
  return S_OK;
}

// Answers true without calling the collection's UpdateDatabase.
HRESULT LateUpdateDatabase(void*, const DispEntry&, VARIANT*, VARIANT* result) {
  result->vt = VT_BOOL;
  result->boolVal = VARIANT_TRUE;
  return S_OK;
}

// Both values are success codes: 1 equals S_FALSE and 0 equals S_OK. SUCCEEDED therefore cannot
// tell true from false; a dual caller has to compare the number itself.
HRESULT Truth(BOOL value) { return value ? 1 : 0; }

}  // namespace

bool IsCollectionIID(REFIID riid) {
  for (const IID& iid : kCollectionIIDs) {
    if (riid == iid) return true;
  }
  return false;
}

const platform::com::DispatchTable& CollectionTable() {
  // Built once, on first use, and then shared. The handlers cast their void* straight back to
  // CVLKCollection*, which is why TableSelf must return exactly that pointer type.
  static const platform::com::DispatchTable table({
      Property("Application", VT_DISPATCH, &NullObject),
      Property("Parent", VT_DISPATCH, &NullObject),
      Property("Count", VT_I4, &LateCount),
      Property("NewEnum", VT_DISPATCH, &NullObject),
      Method("Add", VT_EMPTY, {VT_DISPATCH}, &Nothing),
      Method("Item", VT_DISPATCH, {VT_I4}, &NullObject),
      Method("Remove", VT_EMPTY, {VT_I4}, &Nothing),
      Method("ItemDispatch", VT_DISPATCH, {VT_I4}, &NullObject),
      Method("ReadData", VT_EMPTY, {}, &LateReadData),
      Method("ReadAsyncData", VT_EMPTY, {VT_DISPATCH, VT_I4}, &Nothing),
      Method("UpdateDatabase", VT_BOOL, {VT_I4}, &LateUpdateDatabase),
  });
  return table;
}

CVLKCollection::CVLKCollection() { InitializeCriticalSection(&guard_); }

CVLKCollection::~CVLKCollection() {
  // Needs the guard, so it comes before the guard is deleted. Called from a destructor, it runs
  // this class's version, not a derived one.
  RemoveAll();
  DeleteCriticalSection(&guard_);
}

const platform::com::DispatchTable& CVLKCollection::Table() const { return CollectionTable(); }

// Every id in kCollectionIIDs gets the same dual interface, whatever kind of item the collection
// holds.
HRESULT CVLKCollection::AnswerOther(REFIID riid, void** object) {
  if (!IsCollectionIID(riid)) return E_NOINTERFACE;
  *object = DualInterface();
  return S_OK;
}

IVLKCollection* CVLKCollection::DualInterface() {
  // The dual part has no count of its own; a reference to it is a reference to the whole
  // collection.
  AddRef();
  return &dual_;
}

// The base has no source to read from or write to, so these defaults report FALSE until a derived
// collection overrides them.
BOOL CVLKCollection::ReadAsync(ReadRequest*) { return FALSE; }
BOOL CVLKCollection::ReadSync() { return FALSE; }
const IID& CVLKCollection::GetItemIID() const { return IID_IVLKCollection; }
BOOL CVLKCollection::ReadData() { return FALSE; }
BOOL CVLKCollection::ReadAsyncData(IVLKReadCallback*, LONG) { return FALSE; }
BOOL CVLKCollection::UpdateDatabase(LONG) { return FALSE; }

IDispatch* CVLKCollection::ElementAt(LONG index) {
  EnterCriticalSection(&guard_);
  IDispatch* found = nullptr;
  if (index >= 0 && static_cast<size_t>(index) < items_.size()) {
    auto it = items_.begin();
    std::advance(it, index);
    found = *it;
    // Taken while the guard is held; otherwise another thread could remove and release the element
    // before the caller has its reference.
    found->AddRef();
  }
  LeaveCriticalSection(&guard_);
  return found;
}

BOOL CVLKCollection::QueryElement(LONG index, const IID& iid, IDispatch** out) {
  if (!out) return FALSE;
  *out = nullptr;
  IDispatch* element = ElementAt(index);
  if (!element) return FALSE;
  HRESULT hr = element->QueryInterface(iid, reinterpret_cast<void**>(out));
  // Drops only the reference from ElementAt; the one QueryInterface gave stays with the caller.
  element->Release();
  if (FAILED(hr)) *out = nullptr;
  return *out != nullptr;
}

// GetItemIID is virtual, so a derived collection changes the interface handed out by overriding
// that alone.
BOOL CVLKCollection::Item(LONG index, IDispatch** out) { return QueryElement(index, GetItemIID(), out); }

BOOL CVLKCollection::ItemDispatch(LONG index, IDispatch** out) {
  if (!out) return FALSE;
  *out = ElementAt(index);
  return *out != nullptr;
}

BOOL CVLKCollection::Add(IDispatch* object) {
  if (!IsServerObject(object)) return FALSE;
  IDispatch* element = nullptr;
  // The reference this query adds becomes the list's own; the caller keeps the one it came with.
  if (FAILED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&element)))) {
    return FALSE;
  }
  EnterCriticalSection(&guard_);
  items_.push_back(element);
  count_ = static_cast<LONG>(items_.size());
  LeaveCriticalSection(&guard_);
  return TRUE;
}

// The result tells whether elements remain, not whether one was removed: with three elements,
// Remove(9) changes nothing and gives TRUE, while removing the only element gives FALSE. The
// cached count is not updated.
BOOL CVLKCollection::Remove(LONG index) {
  IDispatch* gone = nullptr;
  EnterCriticalSection(&guard_);
  if (index >= 0 && static_cast<size_t>(index) < items_.size()) {
    auto it = items_.begin();
    std::advance(it, index);
    gone = *it;
    items_.erase(it);
  }
  BOOL remain = !items_.empty();
  LeaveCriticalSection(&guard_);
  // Released after the guard is left, as the element's end may run other code.
  if (gone) gone->Release();
  return remain;
}

void CVLKCollection::RemoveAll() {
  std::list<IDispatch*> gone;
  EnterCriticalSection(&guard_);
  // The swap empties the list in one step under the guard, so other threads see it either full or
  // empty. The cached count keeps its old value.
  gone.swap(items_);
  LeaveCriticalSection(&guard_);
  // Released outside the guard: an element's end may reach other objects.
  for (IDispatch* element : gone) element->Release();
}

// Adds no reference and leaves the cached count alone: after three appends to a new collection,
// Size gives 3 and CachedCount 0.
void CVLKCollection::Append(IDispatch* element) {
  EnterCriticalSection(&guard_);
  items_.push_back(element);
  LeaveCriticalSection(&guard_);
}

void CVLKCollection::RefreshCount() {
  EnterCriticalSection(&guard_);
  count_ = static_cast<LONG>(items_.size());
  LeaveCriticalSection(&guard_);
}

LONG CVLKCollection::CachedCount() {
  EnterCriticalSection(&guard_);
  LONG n = count_;
  LeaveCriticalSection(&guard_);
  return n;
}

LONG CVLKCollection::Size() {
  EnterCriticalSection(&guard_);
  LONG n = static_cast<LONG>(items_.size());
  LeaveCriticalSection(&guard_);
  return n;
}

// The dual part: IUnknown and IDispatch are the collection's own.

HRESULT CVLKCollection::DualPart::QueryInterface(REFIID riid, void** object) {
  // Forwarding keeps one identity and one reference count for the object, whichever interface a
  // client holds.
  return outer_->QueryInterface(riid, object);
}
ULONG CVLKCollection::DualPart::AddRef() { return outer_->AddRef(); }
ULONG CVLKCollection::DualPart::Release() { return outer_->Release(); }
HRESULT CVLKCollection::DualPart::GetTypeInfoCount(UINT* count) {
  return outer_->GetTypeInfoCount(count);
}
HRESULT CVLKCollection::DualPart::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
  return outer_->GetTypeInfo(index, locale, info);
}
HRESULT CVLKCollection::DualPart::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count,
                                                LCID locale, DISPID* ids) {
  return outer_->GetIDsOfNames(riid, names, count, locale, ids);
}
HRESULT CVLKCollection::DualPart::Invoke(DISPID member, REFIID riid, LCID locale, WORD flags,
                                         DISPPARAMS* params, VARIANT* result,
                                         EXCEPINFO* exception, UINT* argError) {
  return outer_->Invoke(member, riid, locale, flags, params, result, exception, argError);
}

HRESULT CVLKCollection::DualPart::get_Application(IDispatch** value) {
  if (value) *value = nullptr;
  return S_OK;
}
HRESULT CVLKCollection::DualPart::get_Parent(IDispatch** value) {
  if (value) *value = nullptr;
  return S_OK;
}
HRESULT CVLKCollection::DualPart::get_Count(LONG* value) {
  // Refreshing first makes the dual count follow the list, and a later late-bound Count sees the
  // new value too. The two calls take the guard separately, so the list may change between them.
  outer_->RefreshCount();
  LONG n = outer_->CachedCount();
  if (value) *value = n;
  // An empty collection returns 0 and any other 1; the number itself goes out through `value`.
  return Truth(n > 0);
}
HRESULT CVLKCollection::DualPart::get_NewEnum(IDispatch** value) {
  if (value) *value = nullptr;
  return S_OK;
}
// A refused object still gives a success code: 0 when it was not added, 1 when it was.
HRESULT CVLKCollection::DualPart::Add(IDispatch* object) { return Truth(outer_->Add(object)); }
HRESULT CVLKCollection::DualPart::Item(LONG index, IDispatch** value) {
  return Truth(outer_->Item(index, value));
}
HRESULT CVLKCollection::DualPart::Remove(LONG index) { return Truth(outer_->Remove(index)); }
HRESULT CVLKCollection::DualPart::ItemDispatch(LONG index, IDispatch** value) {
  return Truth(outer_->ItemDispatch(index, value));
}
HRESULT CVLKCollection::DualPart::ReadData() { return Truth(outer_->ReadData()); }
HRESULT CVLKCollection::DualPart::ReadAsyncData(IVLKReadCallback* callback, LONG cookie) {
  return Truth(outer_->ReadAsyncData(callback, cookie));
}
HRESULT CVLKCollection::DualPart::UpdateDatabase(LONG value, LONG* result) {
  BOOL done = outer_->UpdateDatabase(value);
  // Passes the operation's BOOL on unchanged, while the return value is 1 only for exactly 1: an
  // operation answering 2 would give a result of 2 and return 0.
  if (result) *result = done;
  return Truth(done == 1);
}

}  // namespace vlcomp
