// The five item proxies: their late-bound tables and the gets and puts of both routes.
#include "items/item_proxies.h"

#include <cstring>

#include "items/proxy_values.h"

namespace vlcomp {

namespace {

using platform::com::DispEntry;
using platform::com::DispatchTable;
using platform::com::PutRule;

constexpr PutRule W = PutRule::Write;
constexpr PutRule I = PutRule::Ignored;
constexpr PutRule R = PutRule::ReadOnly;

// Each name is also the key looked up in the snapshot, so it must match the snapshot's field name
// and the name in the dual member list. LastModified shows the effect of I: the dual interface has
// a put for it, but that put changes nothing.
const std::vector<LateMember> kAppointment = {
    {"BusyStatus", VT_I4, W},          {"End", VT_DATE, W},
    {"LastModified", VT_DATE, I},      {"Location", VT_BSTR, W},
    {"OptionalAttendees", VT_BSTR, W}, {"Recipients", VT_DISPATCH, I},
    {"RequiredAttendees", VT_BSTR, W}, {"Start", VT_DATE, W},
    {"UnRead", VT_BOOL, W},            {"Duration", VT_I4, W},
    {"Body", VT_BSTR, W},              {"Subject", VT_BSTR, W},
    {"EntryID", VT_BSTR, I},           {"Importance", VT_I4, W},
    {"AlarmDate", VT_DATE, W},         {"CreationDate", VT_DATE, I},
    {"Categories", VT_BSTR, I},        {"Attachments", VT_DISPATCH, I},
};

// PhoneList is VT_DISPATCH here although the dual interface declares it as IVLKCollection*;
// DualGet makes the conversion in its VT_UNKNOWN branch.
const std::vector<LateMember> kContact = {
    {"FirstName", VT_BSTR, W},          {"LastName", VT_BSTR, W},
    {"MiddleName", VT_BSTR, W},         {"NickName", VT_BSTR, W},
    {"Title", VT_BSTR, W},              {"JobTitle", VT_BSTR, W},
    {"Company", VT_BSTR, W},            {"workAddressStreet", VT_BSTR, W},
    {"workAddressCity", VT_BSTR, W},    {"workAddressState", VT_BSTR, W},
    {"workAddressCountry", VT_BSTR, W}, {"workAddressZipcode", VT_BSTR, W},
    {"HomeAddressStreet", VT_BSTR, W},  {"HomeAddressCity", VT_BSTR, W},
    {"HomeAddressState", VT_BSTR, W},   {"HomeAddressCountry", VT_BSTR, W},
    {"HomeAddressZipcode", VT_BSTR, W}, {"Body", VT_BSTR, W},
    {"LastModified", VT_DATE, I},       {"CreationDate", VT_DATE, I},
    {"Categories", VT_BSTR, I},         {"EntryID", VT_BSTR, I},
    {"MailList", VT_DISPATCH, I},       {"PhoneList", VT_DISPATCH, I},
};

// Categories can be written by the late-bound route alone, since the dual interface declares no
// put for it.
const std::vector<LateMember> kMessage = {
    {"Bcc", VT_BSTR, I},
    {"Body", VT_BSTR, W},
    {"ConversationTopic", VT_BSTR, I},
    {"DeferredDeliveryTime", VT_DATE, W},
    {"CreationTime", VT_DATE, I},
    {"DeleteAfterSubmit", VT_BOOL, W},
    {"EntryID", VT_BSTR, I},
    {"ExpiryTime", VT_DATE, W},
    {"Importance", VT_I4, W},
    {"LastModified", VT_DATE, I},
    {"MessageClass", VT_BSTR, W},
    {"ReadReceiptRequested", VT_BOOL, W},
    {"ReceivedTime", VT_DATE, I},
    {"Recipients", VT_DISPATCH, I},
    {"ReplyRecipientNames", VT_BSTR, I},
    {"ReplyRecipients", VT_DISPATCH, I},
    {"SentOn", VT_DATE, I},
    {"Subject", VT_BSTR, W},
    {"To", VT_BSTR, I},
    {"UnRead", VT_BOOL, W},
    {"ReminderTime", VT_DATE, W},
    {"Cc", VT_BSTR, I},
    {"Categories", VT_BSTR, W},
    {"Attachments", VT_DISPATCH, I},
};

// The spelling CreationTIme must stay as it is in the dual member list, because DualPut compares
// names case by case.
const std::vector<LateMember> kNote = {
    {"Memo", VT_BSTR, W},    {"CreationTIme", VT_DATE, R}, {"LastModified", VT_DATE, R},
    {"Subject", VT_BSTR, I}, {"Categories", VT_BSTR, W},   {"EntryID", VT_BSTR, R},
};

const std::vector<LateMember> kTask = {
    {"Body", VT_BSTR, W},           {"CompletionDate", VT_DATE, W},
    {"TargetDate", VT_DATE, W},     {"Priority", VT_BSTR, W},
    {"TimerStartDate", VT_DATE, W}, {"Subject", VT_BSTR, W},
    {"Owner", VT_BSTR, W},          {"Complete", VT_BOOL, W},
    {"PercentComplete", VT_I4, W},  {"Status", VT_I4, W},
    {"LastModified", VT_DATE, R},   {"EntryID", VT_BSTR, R},
    {"Categories", VT_BSTR, W},     {"Attachments", VT_DISPATCH, R},
};

}  // namespace

// The names in silentDualPuts are those whose dual put succeeds without writing even though the
// table marks them W; the late-bound put is not affected.
ItemProxyCore::ItemProxyCore(COrganizerItem* snapshot, const std::vector<LateMember>& members,
                             std::initializer_list<const char*> silentDualPuts)
    : snapshot_(snapshot), members_(members), silentDualPuts_(silentDualPuts) {}

ItemProxyCore::~ItemProxyCore() = default;

// All properties share one pair of handlers, which tell them apart by the entry's name. The
// entries keep the order of the member list.
DispatchTable ItemProxyCore::MakeTable(const std::vector<LateMember>& members) {
  std::vector<DispEntry> entries;
  for (const LateMember& m : members) {
    entries.push_back(platform::com::Property(m.name, m.type, &LateGet, m.put,
                                              m.put == PutRule::Write ? &LatePut : nullptr));
  }
  return DispatchTable(std::move(entries));
}

// The cast from void* adjusts nothing, so self must be the address of the ItemProxyCore part of
// the object, not of its dual interface.
HRESULT ItemProxyCore::LateGet(void* self, const DispEntry& entry, VARIANT*, VARIANT* result) {
  COrganizerItem& s = static_cast<ItemProxyCore*>(self)->snapshot();
  int field = s.Find(entry.name);
  if (field < 0) return DISP_E_MEMBERNOTFOUND;
  return s.Get(field, result);
}

// Reached for W members only, as MakeTable gives no other entry this handler.
HRESULT ItemProxyCore::LatePut(void* self, const DispEntry& entry, VARIANT* value, VARIANT*) {
  COrganizerItem& s = static_cast<ItemProxyCore*>(self)->snapshot();
  int field = s.Find(entry.name);
  if (field < 0) return DISP_E_MEMBERNOTFOUND;
  return s.Set(field, *value);
}

// The type must describe what out points to, as nothing here can check it. A name the snapshot
// lacks answers E_NOTIMPL, where the late-bound route answers DISP_E_MEMBERNOTFOUND. VT_UNKNOWN
// serves as the mark for a list result.
HRESULT ItemProxyCore::DualGet(const char* name, VARTYPE type, void* out) {
  if (!out) return E_POINTER;
  int field = snapshot_->Find(name);
  if (field < 0) return E_NOTIMPL;
  VARIANT value;
  HRESULT hr = snapshot_->Get(field, &value);
  if (SUCCEEDED(hr)) {
    if (type == VT_UNKNOWN) {
      // A list, answered as its dual interface.
      auto** list = static_cast<IVLKCollection**>(out);
      *list = nullptr;
      // When the field holds no object, the client gets a null list together with the success code
      // from Get.
      if (value.vt == VT_DISPATCH && value.pdispVal) {
        // QueryInterface gives the client a reference of its own, so the VariantClear below can
        // drop the variant's.
        hr = value.pdispVal->QueryInterface(IID_IVLKCollection, reinterpret_cast<void**>(list));
      }
    } else {
      hr = OutValue(value, type, out);
    }
  }
  VariantClear(&value);
  return hr;
}

HRESULT ItemProxyCore::DualPut(const char* name, VARTYPE type, const void* in) {
  for (const char* silent : silentDualPuts_) {
    if (std::strcmp(silent, name) == 0) return S_OK;
  }
  const LateMember* member = nullptr;
  for (const LateMember& m : members_) {
    if (std::strcmp(m.name, name) == 0) member = &m;
  }
  // Tested before the snapshot lookup, so an unwritable member answers S_OK even if the snapshot
  // has no such field.
  if (!member || member->put != PutRule::Write) return S_OK;
  int field = snapshot_->Find(name);
  if (field < 0) return E_NOTIMPL;
  return snapshot_->Set(field, InValue(type, in));
}

CVLKAppointmentItem::CVLKAppointmentItem(COrganizerAppointmentItem* snapshot)
    : ItemProxy(snapshot, kAppointment) {}
// The local static is built on the first call, from then on serving every appointment, so no table
// is rebuilt per object.
const DispatchTable& CVLKAppointmentItem::Table() const {
  static const DispatchTable table = MakeTable(kAppointment);
  return table;
}

CVLKContactItem::CVLKContactItem(COrganizerContactItem* snapshot) : ItemProxy(snapshot, kContact) {}
const DispatchTable& CVLKContactItem::Table() const {
  static const DispatchTable table = MakeTable(kContact);
  return table;
}

// The dual put of Cc does nothing (Cc is not written), nor does the dual put of ReminderTime.
CVLKMessageItem::CVLKMessageItem(COrganizerMessageItem* snapshot)
    : ItemProxy(snapshot, kMessage, {"ReminderTime"}) {}
// ReminderTime keeps its W here, so a late-bound put of it does reach the snapshot, unlike the
// dual one.
const DispatchTable& CVLKMessageItem::Table() const {
  static const DispatchTable table = MakeTable(kMessage);
  return table;
}

// Of the four dual puts a note declares, only Memo writes; CreationTIme, LastModified and Subject
// answer S_OK unchanged.
CVLKNoteItem::CVLKNoteItem(COrganizerNoteItem* snapshot) : ItemProxy(snapshot, kNote) {}
const DispatchTable& CVLKNoteItem::Table() const {
  static const DispatchTable table = MakeTable(kNote);
  return table;
}

// No silent names are needed: each put the dual task interface declares is W in kTask and goes on
// to the snapshot.
CVLKTaskItem::CVLKTaskItem(COrganizerTaskItem* snapshot) : ItemProxy(snapshot, kTask) {}
const DispatchTable& CVLKTaskItem::Table() const {
  static const DispatchTable table = MakeTable(kTask);
  return table;
}

}  // namespace vlcomp
