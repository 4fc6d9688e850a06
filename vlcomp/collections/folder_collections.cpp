// Folder collections: reads on the calling thread and on worker threads.
//
// A worker's read belongs to the worker's own apartment; the client's callback object
// belongs to the client's. The callback is therefore delivered in the apartment
// ReadAsyncData was called from (the client waits in its message loop meanwhile), and
// directly on the worker only when the client's thread has no apartment.
#include "collections/folder_collections.h"

#include "ctxtcall.h"
#include "objbase.h"

namespace vlcomp {

// What a read started by ReadAsyncData holds: its own references to the collection, the
// callback and the client's apartment.
struct ReadRequest {
  CVLKFolderCollection* collection = nullptr;
  IVLKReadCallback* callback = nullptr;
  LONG cookie = 0;
  IContextCallback* clientApartment = nullptr;

  void Release() {
    if (callback) callback->Release();
    if (clientApartment) clientApartment->Release();
    if (collection) collection->Release();
    delete this;
  }
};

namespace {

DWORD ReadThreadProc(LPVOID parameter) {
  auto* request = static_cast<ReadRequest*>(parameter);
  if (request && request->collection) request->collection->ReadInThread(*request);
  return 0;
}

// Runs in the client's apartment.
HRESULT DeliverCallback(ComCallData* data) {
  auto* request = static_cast<ReadRequest*>(data->pUserDefined);
  request->callback->ReadComplete(request->cookie);
  request->callback->Release();
  request->callback = nullptr;
  return S_OK;
}

}  // namespace

BOOL CVLKFolderCollection::ReadSync() {
  std::unique_ptr<COrganizerFolderReader> reader = MakeReader();
  if (reader) reader->ReadFolder(*this);
  RefreshCount();
  return 0;
}

BOOL CVLKFolderCollection::ReadData() { return ReadSync() == 0; }

BOOL CVLKFolderCollection::ReadAsyncData(IVLKReadCallback* callback, LONG cookie) {
  auto* request = new (std::nothrow) ReadRequest;
  if (!request) return FALSE;
  AddRef();
  request->collection = this;
  if (callback) callback->AddRef();
  request->callback = callback;
  request->cookie = cookie;
  CoGetObjectContext(IID_IContextCallback, reinterpret_cast<void**>(&request->clientApartment));
  return ReadAsync(request);
}

BOOL CVLKFolderCollection::ReadAsync(ReadRequest* request) {
  HANDLE thread = CreateThread(nullptr, 0, &ReadThreadProc, request, 0, nullptr);
  if (!thread) {
    request->Release();
    return FALSE;
  }
  CloseHandle(thread);
  return TRUE;
}

void CVLKFolderCollection::ReadInThread(ReadRequest& request) {
  HRESULT init = CoInitialize(nullptr);
  {
    std::unique_ptr<COrganizerFolderReader> reader = MakeReader();
    if (reader) reader->ReadFolder(*this);
    RefreshCount();
  }
  if (SUCCEEDED(init)) CoUninitialize();
  if (request.callback) {
    ComCallData data{0, 0, &request};
    HRESULT hr = E_FAIL;
    if (request.clientApartment) {
      hr = request.clientApartment->ContextCallback(&DeliverCallback, &data, IID_IDispatch,
                                                    7, nullptr);
    }
    // Without an apartment to enter (the client's thread had none) the call is made here.
    if (!request.clientApartment && FAILED(hr)) DeliverCallback(&data);
  }
  request.Release();
}

}  // namespace vlcomp
