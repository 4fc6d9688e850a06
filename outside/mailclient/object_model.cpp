// The model's objects, each a late-bound object over the store.
#include "object_model.h"

#include <cmath>
#include <limits>
#include <map>

#include "item_properties.h"

namespace mailclient {

namespace {

using platform::com::DispatchTable;
using platform::com::DispEntry;
using platform::com::Method;
using platform::com::Property;
using platform::com::PutRule;

// Counts itself among the live objects, logs each call and fails those a test asked to fail.
class MailObject : public platform::com::AutomationObject<IDispatch> {
 public:
  // The kind pointer is kept, not copied, so it must outlive the object; the derived classes pass
  // string literals.
  MailObject(const char* kind, std::shared_ptr<Store> store)
      : kind_(kind), store_(std::move(store)) {
    ObjectMade();
  }
  ~MailObject() override { ObjectGone(); }

  // The call is logged before the fault check, so a call made to fail still shows up in the log. A
  // forced failure returns before the table is consulted, so the item and the data file stay
  // unchanged.
  HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* exception, UINT* argError) override {
    LogCall(kind_, member, flags, params);
    if (CallFails(member)) {
      return platform::com::RaiseException(exception, E_FAIL, u"The mail client failed.");
    }
    return AutomationObject::Invoke(member, riid, locale, flags, params, result, exception,
                                    argError);
  }

  // Child objects are made with a copy of this shared pointer, so they keep the store alive after
  // the parent that handed them out is released.
  Store& store() { return *store_; }
  const std::shared_ptr<Store>& shared() { return store_; }

 protected:
  bool Answers(REFIID) const override { return false; }
  // The handlers cast this untyped pointer straight to their own class. That works because
  // MailObject is the single base of the derived classes; a second base placed ahead of it would
  // shift the address.
  void* TableSelf() override { return this; }

 private:
  const char* kind_;
  std::shared_ptr<Store> store_;
};

// Hands the new object's first reference to the result, so the caller releases it by clearing the
// VARIANT. On a null object the result is left untouched.
HRESULT ReturnObject(IDispatch* object, VARIANT* result) {
  if (!object) return E_OUTOFMEMORY;
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
  return S_OK;
}

// An item's object property (attachments, recipients): its Count is the length of the
// item's list in the data file.
class ObjectList final : public MailObject {
 public:
  // The count is a snapshot taken when the property was read; a later change to the array does not
  // reach a list already handed out.
  ObjectList(std::shared_ptr<Store> store, LONG count)
      : MailObject("List", std::move(store)), count_(count) {}

 protected:
  const DispatchTable& Table() const override {
    static const DispatchTable table({
        Property("Count", VT_I4,
                 [](void* self, const DispEntry&, VARIANT*, VARIANT* result) -> HRESULT {
                   result->vt = VT_I4;
                   result->lVal = static_cast<ObjectList*>(self)->count_;
                   return S_OK;
                 },
                 PutRule::ReadOnly, nullptr, kCount),
    });
    return table;
  }

 private:
  LONG count_;
};

// Holds a folder name and a zero-based position, not a copy of the data. Two Item objects for the
// same position therefore see each other's puts at once.
class Item final : public MailObject {
 public:
  Item(std::shared_ptr<Store> store, std::string folder, size_t index)
      : MailObject("Item", std::move(store)), folder_(std::move(folder)), index_(index) {}

 protected:
  const DispatchTable& Table() const override {
    // One table per folder, made on first use.
    static const std::map<std::string, DispatchTable> tables = [] {
      std::map<std::string, DispatchTable> all;
      for (const char* folder : {"inbox", "calendar", "contacts", "notes", "tasks"}) {
        std::vector<DispEntry> entries;
        for (const ItemProperty& p : *PropertiesOf(folder)) {
          bool object = p.type == VT_DISPATCH;
          // The property's key becomes entry.name, which Get and Put use as the JSON member name.
          // Object lists such as Recipients get no put handler and are read-only.
          entries.push_back(Property(p.key, p.type, &Get,
                                     object ? PutRule::ReadOnly : PutRule::Write,
                                     object ? nullptr : &Put, p.dispid));
        }
        all.emplace(folder, DispatchTable(std::move(entries)));
      }
      return all;
    }();
    // Throws for a folder name that has no table, so folder_ must be one of the five names listed
    // above.
    return tables.at(folder_);
  }

 private:
  // The caller must hold the store's lock for as long as it uses the reference. The position was
  // checked in Items::GetItem.
  nlohmann::json& Data() { return store().data[folder_][index_]; }

  // A member that is missing or has the wrong JSON type reads as the empty value of its declared
  // type, not as an error: "", 0, false or a list of count 0.
  static HRESULT Get(void* self, const DispEntry& entry, VARIANT*, VARIANT* result) {
    auto* item = static_cast<Item*>(self);
    // A unique_lock, because the list case below releases it early.
    std::unique_lock<std::mutex> g(item->store().lock);
    const nlohmann::json& data = item->Data();
    // Looks the member up with find, since operator[] on a mutable object would add the missing
    // key and a read would alter the store.
    auto it = data.find(entry.name);
    bool has = it != data.end();
    switch (entry.type) {
      case VT_BSTR: {
        std::string text = has && it->is_string() ? it->get<std::string>() : "";
        result->vt = VT_BSTR;
        result->bstrVal = platform::com::AllocBstr(platform::com::Utf16(text));
        return result->bstrVal ? S_OK : E_OUTOFMEMORY;
      }
      case VT_DATE:
        result->vt = VT_DATE;
        // Dates pass through as OLE day numbers: 45292.375 is 1 January 2024, 09:00.
        result->date = has && it->is_number() ? it->get<double>() : 0.0;
        return S_OK;
      case VT_I4: {
        double n = has && it->is_number() ? it->get<double>() : 0.0;
        // The range is tested before the cast because converting an out-of-range double to an
        // integer is undefined. A fraction is cut off, so 25.9 reads as 25, while 3e9 does not fit
        // and reads as 0.
        bool fits = std::isfinite(n) && n >= std::numeric_limits<LONG>::min() &&
                    n <= std::numeric_limits<LONG>::max();
        result->vt = VT_I4;
        result->lVal = fits ? static_cast<LONG>(n) : 0;
        return S_OK;
      }
      case VT_BOOL:
        result->vt = VT_BOOL;
        result->boolVal = has && it->is_boolean() && it->get<bool>() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
      default: {
        LONG count = has && it->is_array() ? static_cast<LONG>(it->size()) : 0;
        // The count is already copied, so the new object can be made without holding up other
        // threads.
        g.unlock();
        return ReturnObject(new ObjectList(item->shared(), count), result);
      }
    }
  }

  // The change and the save happen under one lock, so no other put can slip in between; SaveStore
  // must not lock the same mutex again. Assigning through operator[] adds a missing member or
  // replaces one of another type. LastModified is not updated by a put to another property.
  static HRESULT Put(void* self, const DispEntry& entry, VARIANT* value, VARIANT*) {
    auto* item = static_cast<Item*>(self);
    std::lock_guard<std::mutex> g(item->store().lock);
    nlohmann::json& data = item->Data();
    switch (entry.type) {
      case VT_BSTR:
        data[entry.name] = platform::com::Utf8(platform::com::BstrText(value->bstrVal));
        break;
      case VT_DATE:
        data[entry.name] = value->date;
        break;
      case VT_I4:
        data[entry.name] = value->lVal;
        break;
      case VT_BOOL:
        data[entry.name] = value->boolVal != VARIANT_FALSE;
        break;
      default:
        return E_NOTIMPL;
    }
    SaveStore(item->store());
    return S_OK;
  }

  std::string folder_;
  size_t index_;
};

class Items final : public MailObject {
 public:
  Items(std::shared_ptr<Store> store, std::string folder)
      : MailObject("Items", std::move(store)), folder_(std::move(folder)) {}

 protected:
  const DispatchTable& Table() const override {
    static const DispatchTable table({
        Property("Count", VT_I4, &GetCount, PutRule::ReadOnly, nullptr, kCount),
        Method("Item", VT_DISPATCH, {VT_VARIANT}, &GetItem, kItem),
    });
    return table;
  }

 private:
  // Takes the lock itself, so it must not be called with the lock held. A folder absent from the
  // data gets a null value from operator[], whose size is 0.
  size_t Size() {
    std::lock_guard<std::mutex> g(store().lock);
    return store().data[folder_].size();
  }

  static HRESULT GetCount(void* self, const DispEntry&, VARIANT*, VARIANT* result) {
    auto* items = static_cast<Items*>(self);
    result->vt = VT_I4;
    // The test offset alters the reported number alone; GetItem checks against the real size. With
    // 2 items and an offset of 1, Count answers 3 but Item(3) gives DISP_E_BADINDEX.
    result->lVal = static_cast<LONG>(items->Size()) + CountOffset();
    return S_OK;
  }

  static HRESULT GetItem(void* self, const DispEntry&, VARIANT* args, VARIANT* result) {
    auto* items = static_cast<Items*>(self);
    VARIANT index;
    VariantInit(&index);
    // The argument may be any variant that converts to an integer, so the text "2" selects the
    // second item.
    if (FAILED(VariantChangeType(&index, &args[0], 0, VT_I4))) return DISP_E_TYPEMISMATCH;
    LONG i = index.lVal;
    // Testing for less than 1 first keeps a negative index from turning into a huge size_t. Index
    // 1 becomes position 0 below.
    if (i < 1 || static_cast<size_t>(i) > items->Size()) return DISP_E_BADINDEX;
    return ReturnObject(new Item(items->shared(), items->folder_, static_cast<size_t>(i - 1)),
                        result);
  }

  std::string folder_;
};

class Folder final : public MailObject {
 public:
  Folder(std::shared_ptr<Store> store, std::string folder)
      : MailObject("Folder", std::move(store)), folder_(std::move(folder)) {}

 protected:
  const DispatchTable& Table() const override {
    static const DispatchTable table({
        Property("Items", VT_DISPATCH,
                 [](void* self, const DispEntry&, VARIANT*, VARIANT* result) -> HRESULT {
                   auto* f = static_cast<Folder*>(self);
                   return ReturnObject(new Items(f->shared(), f->folder_), result);
                 },
                 PutRule::ReadOnly, nullptr, kItems),
    });
    return table;
  }

 private:
  std::string folder_;
};

class Namespace final : public MailObject {
 public:
  explicit Namespace(std::shared_ptr<Store> store) : MailObject("Namespace", std::move(store)) {}

 protected:
  const DispatchTable& Table() const override {
    static const DispatchTable table({
        Method("GetDefaultFolder", VT_DISPATCH, {VT_I4},
               [](void* self, const DispEntry&, VARIANT* args, VARIANT* result) -> HRESULT {
                 // An empty name marks a number that is no default folder, and it is refused here
                 // before a Folder can carry it down to Item::Table.
                 std::string folder = FolderName(args[0].lVal);
                 if (folder.empty()) return E_INVALIDARG;
                 auto* ns = static_cast<Namespace*>(self);
                 return ReturnObject(new Folder(ns->shared(), folder), result);
               },
               kGetDefaultFolder),
    });
    return table;
  }
};

class Application final : public MailObject {
 public:
  explicit Application(std::shared_ptr<Store> store)
      : MailObject("Application", std::move(store)) {}

 protected:
  const DispatchTable& Table() const override {
    static const DispatchTable table({
        Method("GetNamespace", VT_DISPATCH, {VT_BSTR},
               [](void* self, const DispEntry&, VARIANT* args, VARIANT* result) -> HRESULT {
                 // The comparison is exact, so "mapi" is refused.
                 if (platform::com::BstrText(args[0].bstrVal) != u"MAPI") return E_INVALIDARG;
                 auto* app = static_cast<Application*>(self);
                 return ReturnObject(new Namespace(app->shared()), result);
               },
               kGetNamespace),
    });
    return table;
  }
};

}  // namespace

// The forced failure is tested first, so in that case the current store is not asked for.
IDispatch* NewApplication() {
  if (CreateFails()) return nullptr;
  return new Application(CurrentStore());
}

}  // namespace mailclient
