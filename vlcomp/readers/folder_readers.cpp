// The read sequence: the mail client's application, the "MAPI" namespace, the default
// folder, its Items, Count, then each item by its 1-based index.
#include "readers/folder_readers.h"

#include <limits>

#include "common/outlook_calls.h"
#include "items/item_proxies.h"

namespace vlcomp {

namespace {

// Fills a collection with proxies for the items of one default Outlook folder. ReadFolder gets the
// folder's Items object and a first count, and LoadItems then turns each index into a snapshot
// owned by a proxy. The subclasses differ only in the folder number they pass and in the pair of
// types their MakeProxy joins. items_ and itemCount_ carry the state between the two methods, so
// LoadItems needs items_ to be set by ReadFolder first.
constexpr char16_t kApplicationProgId[] = u"Outlook.Application";
constexpr char16_t kNamespaceName[] = u"MAPI";
constexpr DISPID kGetNamespace = 0x110;
constexpr DISPID kGetDefaultFolder = 0x210B;
constexpr DISPID kItems = 0x3100;
constexpr DISPID kCount = 0x50;
constexpr DISPID kItem = 0x51;

IDispatch* CreateApplication() {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(kApplicationProgId, &clsid))) return nullptr;
  IDispatch* app = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER,
                              IID_IDispatch, reinterpret_cast<void**>(&app)))) {
    return nullptr;
  }
  return app;
}

// The value is coerced to VT_I4 whatever numeric type came back. On failure `count` keeps its
// former value.
HRESULT GetCount(IDispatch* items, LONG& count) {
  VARIANT v;
  VariantInit(&v);
  HRESULT hr = OutlookGet(items, kCount, &v);
  if (SUCCEEDED(hr)) hr = VariantChangeType(&v, &v, 0, VT_I4);
  if (SUCCEEDED(hr)) count = v.lVal;
  VariantClear(&v);
  return hr;
}

// Indexes are sent as 16-bit integers while they fit, and as 32-bit ones beyond, so that
// folders of more than 32767 items are read whole.
VARIANT Index(LONG i) {
  VARIANT v;
  VariantInit(&v);
  // LoadItems sends indexes from 1 up, so no lower bound is needed for the cast; 32768 is the
  // first to go out as VT_I4.
  if (i <= std::numeric_limits<SHORT>::max()) {
    v.vt = VT_I2;
    v.iVal = static_cast<SHORT>(i);
  } else {
    v.vt = VT_I4;
    v.lVal = i;
  }
  return v;
}

// Once built, the proxy owns the snapshot, and `*snapshot` is only a borrowed pointer for loading
// it. The snapshot is deleted here only when there is no proxy to own it.
template <class Snapshot, class Proxy>
IDispatch* Make(IDispatch* item, COrganizerItem** snapshot) {
  Snapshot* s = NewObject<Snapshot>(item);
  if (!s) return nullptr;
  Proxy* proxy = NewObject<Proxy>(s);
  if (!proxy) {
    delete s;
    return nullptr;
  }
  *snapshot = s;
  return proxy;
}

}  // namespace

COrganizerFolderReader::~COrganizerFolderReader() {
  if (items_) items_->Release();
}

BOOL COrganizerFolderReader::ReadFolder(CVLKCollection& list) {
  IDispatch* app = CreateApplication();
  if (!app) return FALSE;
  IDispatch* ns = nullptr;
  IDispatch* folder = nullptr;
  VARIANT v;
  VariantInit(&v);
  VARIANT name;
  VariantInit(&name);
  name.vt = VT_BSTR;
  name.bstrVal = SysAllocString(kNamespaceName);
  VARIANT number;
  VariantInit(&number);
  number.vt = VT_I4;
  number.lVal = folder_;
  // A failed step leaves its pointer null, which skips the later steps but still reaches the
  // releases below.
  if (name.bstrVal && SUCCEEDED(OutlookCall(app, kGetNamespace, {name}, &v))) ns = TakeDispatch(&v);
  if (ns && SUCCEEDED(OutlookCall(ns, kGetDefaultFolder, {number}, &v))) folder = TakeDispatch(&v);
  if (folder && SUCCEEDED(OutlookGet(folder, kItems, &v))) items_ = TakeDispatch(&v);
  bool counted = items_ && SUCCEEDED(GetCount(items_, itemCount_));
  if (counted && itemCount_ > 0) LoadItems(list);
  VariantClear(&name);
  if (ns) ns->Release();
  if (folder) folder->Release();
  app->Release();
  // LoadItems counts again into itemCount_, so the answer follows the last count that succeeded,
  // not whether each item was loaded.
  return counted && itemCount_ > 0;
}

HRESULT COrganizerFolderReader::LoadItems(CVLKCollection& list) {
  HRESULT hr = GetCount(items_, itemCount_);
  if (FAILED(hr)) return hr;
  for (LONG i = 1; i > 0 && i <= itemCount_; i++) {
    VARIANT v;
    VariantInit(&v);
    hr = OutlookCall(items_, kItem, {Index(i)}, &v);
    if (FAILED(hr)) return hr;
    IDispatch* item = TakeDispatch(&v);
    // The call can succeed and still give no object.
    if (!item) return E_UNEXPECTED;
    COrganizerItem* snapshot = nullptr;
    IDispatch* proxy = MakeProxy(item, &snapshot);
    item->Release();  // the snapshot holds its own reference
    if (!proxy) return E_OUTOFMEMORY;
    // The load comes after the proxy has taken the snapshot, so a single Release cleans up both if
    // it fails.
    hr = snapshot->LoadFromItem();
    if (FAILED(hr)) {
      proxy->Release();  // and its snapshot with it
      return hr;
    }
    list.Append(proxy);
  }
  return S_OK;
}

// The snapshot and proxy types must be of the same kind, because a proxy's members are found by
// field name in the snapshot's table.
IDispatch* COrganizerAppointments::MakeProxy(IDispatch* item, COrganizerItem** snapshot) {
  return Make<COrganizerAppointmentItem, CVLKAppointmentItem>(item, snapshot);
}
IDispatch* COrganizerContacts::MakeProxy(IDispatch* item, COrganizerItem** snapshot) {
  return Make<COrganizerContactItem, CVLKContactItem>(item, snapshot);
}
IDispatch* COrganizerMessages::MakeProxy(IDispatch* item, COrganizerItem** snapshot) {
  return Make<COrganizerMessageItem, CVLKMessageItem>(item, snapshot);
}
IDispatch* COrganizerNotes::MakeProxy(IDispatch* item, COrganizerItem** snapshot) {
  return Make<COrganizerNoteItem, CVLKNoteItem>(item, snapshot);
}
IDispatch* COrganizerTask::MakeProxy(IDispatch* item, COrganizerItem** snapshot) {
  return Make<COrganizerTaskItem, CVLKTaskItem>(item, snapshot);
}

}  // namespace vlcomp
