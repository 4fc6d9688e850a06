// Collections: the items of one mail-client folder, or a contact's e-mail addresses or
// phone numbers. The item list holds one reference to each element; the list guard is held
// by every operation on the list and the cached count, as a worker thread may append while
// the client reads.
//
// A collection's IDispatch is the late-bound route; its dual interface, answered for every
// collection interface id, is a part of the object of its own (its members share their
// names with the collection's operations) that hands each member to the operation.
#pragma once

#include <list>

#include "common/server_object.h"
#include "synchapi.h"
#include "vlcomp.h"

namespace vlcomp {

struct ReadRequest;

class CVLKCollection : public ServerObject<IDispatch> {
 public:
  // The operations the collections override, in this order.
  virtual BOOL ReadAsync(ReadRequest* request);
  virtual BOOL ReadSync();
  virtual const IID& GetItemIID() const;
  // The element at a zero-based index as the interface GetItemIID names, with one reference
  // for the caller; FALSE and null when there is none.
  virtual BOOL Item(LONG index, IDispatch** out);
  // The element's IDispatch with one reference for the caller.
  virtual BOOL ItemDispatch(LONG index, IDispatch** out);
  virtual BOOL ReadData();
  virtual BOOL ReadAsyncData(IVLKReadCallback* callback, LONG cookie);
  virtual BOOL UpdateDatabase(LONG value);
  // Appends one of this server's own objects (FALSE, with the list unchanged, for any other).
  virtual BOOL Add(IDispatch* object);
  // Takes out the element at a zero-based index; TRUE when elements remain.
  virtual BOOL Remove(LONG index);
  virtual void RemoveAll();

  // Appends an element, taking over the reference given (the reader's proxies).
  void Append(IDispatch* element);
  // Sets the cached count to the list's length.
  void RefreshCount();
  LONG CachedCount();
  LONG Size();

  // The dual interface, with a reference for the caller.
  IVLKCollection* DualInterface();

 protected:
  CVLKCollection();
  ~CVLKCollection() override;

  bool AnswersOwn(REFIID) const override { return false; }
  HRESULT AnswerOther(REFIID riid, void** object) override;
  const platform::com::DispatchTable& Table() const override;
  void* TableSelf() override { return this; }

  // Queries the element at an index for `iid`.
  BOOL QueryElement(LONG index, const IID& iid, IDispatch** out);

 private:
  class DualPart final : public IVLKCollection {
   public:
    explicit DualPart(CVLKCollection* outer) : outer_(outer) {}
    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO* exception, UINT* argError) override;
    HRESULT get_Application(IDispatch** value) override;
    HRESULT get_Parent(IDispatch** value) override;
    HRESULT get_Count(LONG* value) override;
    HRESULT get_NewEnum(IDispatch** value) override;
    HRESULT Add(IDispatch* object) override;
    HRESULT Item(LONG index, IDispatch** value) override;
    HRESULT Remove(LONG index) override;
    HRESULT ItemDispatch(LONG index, IDispatch** value) override;
    HRESULT ReadData() override;
    HRESULT ReadAsyncData(IVLKReadCallback* callback, LONG cookie) override;
    HRESULT UpdateDatabase(LONG value, LONG* result) override;

   private:
    CVLKCollection* outer_;
  };

  // The element at an index with a reference for the caller (null when none).
  IDispatch* ElementAt(LONG index);

  DualPart dual_{this};
  CRITICAL_SECTION guard_;
  std::list<IDispatch*> items_;
  LONG count_ = 0;
};

// The collection ids every collection answers.
bool IsCollectionIID(REFIID riid);

}  // namespace vlcomp
