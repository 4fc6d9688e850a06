// The snapshots of the five item kinds: their field tables, loading and writes.
#include "readers/item_snapshot.h"

#include <cmath>
#include <cstring>

#include "collections/value_lists.h"
#include "common/outlook_calls.h"

namespace vlcomp {

namespace {

// Copies an item's properties into a row of VARIANTs and passes writes back to the item. One
// FieldSpec table per kind drives this: a row's position is the field number that Find returns and
// that Get, Set and Store use to index values_. LoadFromItem fills the slots, Get answers from
// them, and Set follows the row's write rule. Appointments add a computed alarm date and live
// recipients, and contacts add two lists built after the fields. Rows marked kNotRead keep an
// empty slot and rely on a Get override.
constexpr DISPID kNotRead = DISPID_UNKNOWN;  // a field the item is asked for on demand
constexpr DISPID kRecipients = 0xF814;
constexpr DISPID kReminderOffset = 0x8501;

// Row order matters here: Start must stay above AlarmDate, because the load computes the alarm
// date from the Start already stored. Rows with Put, such as Start, go on answering the loaded
// value after a write, while RequiredAttendees answers the new one.
const std::vector<FieldSpec> kAppointmentFields = {
    {"Start", VT_DATE, 0x820D, Write::Put},
    {"End", VT_DATE, 0x820E, Write::Put},
    {"LastModified", VT_DATE, 0x3008, Write::None},
    {"CreationDate", VT_DATE, 0x3007, Write::None},
    {"AlarmDate", VT_DATE, kReminderOffset, Write::Alarm},
    {"Location", VT_BSTR, 0x8208, Write::Put},
    {"Body", VT_BSTR, 0x9100, Write::Put},
    {"Subject", VT_BSTR, 0x37, Write::Put},
    {"EntryID", VT_BSTR, 0xF01E, Write::None},
    {"Categories", VT_BSTR, 0x9001, Write::None},
    {"OptionalAttendees", VT_BSTR, 0xE03, Write::Put},
    {"RequiredAttendees", VT_BSTR, 0xE04, Write::CopyPut},
    {"Importance", VT_I4, 0x17, Write::Put},
    {"BusyStatus", VT_I4, 0x8205, Write::Put},
    {"Duration", VT_I4, 0x8213, Write::Put},
    {"UnRead", VT_BOOL, 0xF01C, Write::Put},
    {"Attachments", VT_DISPATCH, 0xF815, Write::None},
    {"Recipients", VT_DISPATCH, kNotRead, Write::None},
};

// The writable rows are all CopyPut, so a get after a successful put returns the new text.
// MailList and PhoneList have no slot value; Get answers them from the list objects.
const std::vector<FieldSpec> kContactFields = {
    {"workAddressStreet", VT_BSTR, 0x8045, Write::CopyPut},
    {"workAddressCity", VT_BSTR, 0x8046, Write::CopyPut},
    {"workAddressState", VT_BSTR, 0x8047, Write::CopyPut},
    {"workAddressZipcode", VT_BSTR, 0x8048, Write::CopyPut},
    {"workAddressCountry", VT_BSTR, 0x8049, Write::CopyPut},
    {"HomeAddressStreet", VT_BSTR, 0x3A5D, Write::CopyPut},
    {"HomeAddressCity", VT_BSTR, 0x3A59, Write::CopyPut},
    {"HomeAddressState", VT_BSTR, 0x3A5C, Write::CopyPut},
    {"HomeAddressZipcode", VT_BSTR, 0x3A5B, Write::CopyPut},
    {"HomeAddressCountry", VT_BSTR, 0x3A5A, Write::CopyPut},
    {"LastName", VT_BSTR, 0x3A11, Write::CopyPut},
    {"FirstName", VT_BSTR, 0x3A06, Write::CopyPut},
    {"MiddleName", VT_BSTR, 0x3A44, Write::CopyPut},
    {"NickName", VT_BSTR, 0x3A4F, Write::CopyPut},
    {"Title", VT_BSTR, 0x3A45, Write::CopyPut},
    {"JobTitle", VT_BSTR, 0x3A17, Write::CopyPut},
    {"Company", VT_BSTR, 0x3A16, Write::CopyPut},
    {"Categories", VT_BSTR, 0x9001, Write::None},
    {"EntryID", VT_BSTR, 0xF01E, Write::None},
    {"Body", VT_BSTR, 0x9100, Write::CopyPut},
    {"CreationDate", VT_DATE, 0x3007, Write::None},
    {"LastModified", VT_DATE, 0x3008, Write::None},
    {"MailList", VT_DISPATCH, kNotRead, Write::None},
    {"PhoneList", VT_DISPATCH, kNotRead, Write::None},
};

// The e-mail addresses, and the phone numbers with their labels, in list order.
constexpr DISPID kMailAddresses[] = {0x8083, 0x8093, 0x80A3};
const struct {
  const char16_t* label;
  DISPID dispid;
} kPhones[] = {
    {u"Business", 0x3A08}, {u"Business Fax", 0x3A24}, {u"Home", 0x3A09},
    {u"Car", 0x3A1E},      {u"Primary", 0x3A1A},      {u"Other", 0x3A1F},
};

// Recipients has a DISPID here, so it is fetched during the load like any other field, unlike the
// appointment's, which is asked for at each get.
const std::vector<FieldSpec> kMessageFields = {
    {"Bcc", VT_BSTR, 0xE02, Write::None},
    {"Categories", VT_BSTR, 0x9001, Write::Put},
    {"Cc", VT_BSTR, 0xE03, Write::None},
    {"ConversationTopic", VT_BSTR, 0x70, Write::None},
    {"Body", VT_BSTR, 0x9100, Write::Put},
    {"EntryID", VT_BSTR, 0xF01E, Write::None},
    {"MessageClass", VT_BSTR, 0x1A, Write::Put},
    {"ReplyRecipientNames", VT_BSTR, 0x50, Write::None},
    {"Subject", VT_BSTR, 0x37, Write::Put},
    {"To", VT_BSTR, 0xE04, Write::None},
    {"CreationTime", VT_DATE, 0x3007, Write::None},
    {"DeferredDeliveryTime", VT_DATE, 0xF, Write::Put},
    {"ExpiryTime", VT_DATE, 0x15, Write::Put},
    {"LastModified", VT_DATE, 0x3008, Write::None},
    {"ReceivedTime", VT_DATE, 0xE06, Write::None},
    {"SentOn", VT_DATE, 0x39, Write::None},
    {"ReminderTime", VT_DATE, 0x8502, Write::Put},
    {"DeleteAfterSubmit", VT_BOOL, 0xE01, Write::Put},
    {"ReadReceiptRequested", VT_BOOL, 0x29, Write::Put},
    {"UnRead", VT_BOOL, 0xF01C, Write::Put},
    {"Importance", VT_I4, 0x17, Write::Put},
    {"Attachments", VT_DISPATCH, 0xF815, Write::None},
    {"Recipients", VT_DISPATCH, 0xF814, Write::None},
    {"ReplyRecipients", VT_DISPATCH, 0xF013, Write::None},
};

// Find compares names exactly, so CreationTIme is found only under this spelling.
const std::vector<FieldSpec> kNoteFields = {
    {"Memo", VT_BSTR, 0x9100, Write::Put},
    {"Subject", VT_BSTR, 0xF7A0, Write::None},
    {"EntryID", VT_BSTR, 0xF01E, Write::None},
    {"Categories", VT_BSTR, 0x9001, Write::Put},
    {"CreationTIme", VT_DATE, 0x3007, Write::None},
    {"LastModified", VT_DATE, 0x3008, Write::None},
};

const std::vector<FieldSpec> kTaskFields = {
    {"EntryID", VT_BSTR, 0xF01E, Write::None},
    {"Categories", VT_BSTR, 0x9001, Write::CopyPut},
    {"Body", VT_BSTR, 0x9100, Write::CopyPut},
    {"Owner", VT_BSTR, 0x811F, Write::CopyPut},
    {"Subject", VT_BSTR, 0x37, Write::CopyPut},
    {"Priority", VT_BSTR, 0x812F, Write::CopyPut},
    {"CompletionDate", VT_DATE, 0x810F, Write::CopyPut},
    {"TimerStartDate", VT_DATE, 0x8104, Write::Put},
    {"TargetDate", VT_DATE, 0x8105, Write::CopyPut},
    {"LastModified", VT_DATE, 0x3008, Write::None},
    {"Status", VT_I4, 0x8101, Write::CopyPut},
    {"PercentComplete", VT_I4, 0xF61F, Write::CopyPut},
    {"Complete", VT_BOOL, 0x811C, Write::CopyPut},
    {"Attachments", VT_DISPATCH, 0xF815, Write::None},
};

// A text property of the item, as text.
HRESULT GetText(IDispatch* item, DISPID id, std::u16string& text) {
  VARIANT v;
  VariantInit(&v);
  HRESULT hr = OutlookGet(item, id, &v);
  // Converts in place. If this fails, v still holds what the item gave, and the VariantClear below
  // frees it.
  if (SUCCEEDED(hr)) hr = VariantChangeType(&v, &v, 0, VT_BSTR);
  if (SUCCEEDED(hr)) text = platform::com::BstrText(v.bstrVal);
  VariantClear(&v);
  return hr;
}

}  // namespace

// Each slot starts as VT_EMPTY, which Get takes as the sign of a field never read. The field table
// is held by reference and must outlive the snapshot, as the static tables above do.
COrganizerItem::COrganizerItem(IDispatch* item, const std::vector<FieldSpec>& fields)
    : item_(item), fields_(fields), values_(fields.size()) {
  if (item_) item_->AddRef();
  for (VARIANT& v : values_) VariantInit(&v);
}

COrganizerItem::~COrganizerItem() {
  for (VARIANT& v : values_) VariantClear(&v);
  if (item_) item_->Release();
}

int COrganizerItem::Find(const char* name) const {
  for (size_t i = 0; i < fields_.size(); i++) {
    if (std::strcmp(fields_[i].name, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

HRESULT COrganizerItem::ReadField(int field) {
  const FieldSpec& field_spec = Spec(field);
  // Success without a value, so that a load passes over on-demand fields instead of failing on
  // them.
  if (field_spec.dispid == kNotRead) return S_OK;
  VARIANT v;
  VariantInit(&v);
  HRESULT hr = OutlookGet(item_, field_spec.dispid, &v);
  if (SUCCEEDED(hr)) hr = VariantChangeType(&v, &v, 0, field_spec.type);
  // Store makes its own copy, so v is cleared afterwards in every case. A failed read leaves the
  // slot as it was.
  if (SUCCEEDED(hr)) Store(field, v);
  VariantClear(&v);
  return hr;
}

// Stops at the first failure; fields read before it stay stored and later ones stay empty.
HRESULT COrganizerItem::LoadFromItem() {
  for (size_t i = 0; i < fields_.size(); i++) {
    HRESULT hr = ReadField(static_cast<int>(i));
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

void COrganizerItem::Store(int field, const VARIANT& value) {
  VARIANT& slot = values_[static_cast<size_t>(field)];
  VariantClear(&slot);
  VariantCopy(&slot, &value);
}

// `value` is treated as uninitialised: whatever it held is overwritten, not freed. The caller must
// clear the result, since text is duplicated and an object gets another reference.
HRESULT COrganizerItem::Get(int field, VARIANT* value) {
  VariantInit(value);
  const VARIANT& slot = values_[static_cast<size_t>(field)];
  if (slot.vt == VT_EMPTY) {
    // Never read: the empty value of the field's type.
    value->vt = Spec(field).type;
    if (value->vt == VT_BSTR) {
      value->bstrVal = platform::com::AllocBstr(u"");
      if (!value->bstrVal) {
        // Back to VT_EMPTY, so that the caller does not take the result for a string.
        value->vt = VT_EMPTY;
        return E_OUTOFMEMORY;
      }
    }
    return S_OK;
  }
  return VariantCopy(value, &slot);
}

// `value` must already have the field's type, as the Alarm rule reads value.date without checking.
// The caller keeps ownership of it: CopyPut stores a copy, so text that is only borrowed may be
// passed.
HRESULT COrganizerItem::Set(int field, const VARIANT& value) {
  const FieldSpec& field_spec = Spec(field);
  switch (field_spec.write) {
    case Write::Put:
      return OutlookPut(item_, field_spec.dispid, value);
    case Write::CopyPut: {
      // The new value is kept only once the item took it.
      HRESULT hr = OutlookPut(item_, field_spec.dispid, value);
      if (SUCCEEDED(hr)) Store(field, value);
      return hr;
    }
    case Write::Alarm:
      // The cast holds only because Write::Alarm appears in the appointment table alone. Using
      // that rule in another kind's table would make it invalid.
      return static_cast<COrganizerAppointmentItem*>(this)->SetAlarmDate(value.date);
    default:
      return E_NOTIMPL;
  }
}

COrganizerAppointmentItem::COrganizerAppointmentItem(IDispatch* item)
    : COrganizerItem(item, kAppointmentFields) {}

// Follows the base load row by row, except that AlarmDate is not stored as read: its DISPID gives
// an offset, which is turned into a date first.
HRESULT COrganizerAppointmentItem::LoadFromItem() {
  const int alarm = Find("AlarmDate");
  for (int i = 0; i < static_cast<int>(kAppointmentFields.size()); i++) {
    if (i != alarm) {
      HRESULT hr = ReadField(i);
      if (FAILED(hr)) return hr;
      continue;
    }
    // The reminder offset counts days of the DATE scale before the start.
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = OutlookGet(item(), kReminderOffset, &v);
    if (SUCCEEDED(hr)) hr = VariantChangeType(&v, &v, 0, VT_I4);
    if (FAILED(hr)) {
      VariantClear(&v);
      return hr;
    }
    // Start was stored by an earlier pass of this loop. A VT_DATE owns no memory, so neither
    // `start` nor `date` needs clearing.
    VARIANT start;
    COrganizerItem::Get(Find("Start"), &start);
    VARIANT date;
    VariantInit(&date);
    date.vt = VT_DATE;
    // With a Start of 45000.5 and an offset of 2, the stored alarm date is 44998.5.
    date.date = start.date - static_cast<double>(v.lVal);
    Store(i, date);
  }
  return S_OK;
}

HRESULT COrganizerAppointmentItem::Get(int field, VARIANT* value) {
  if (Spec(field).dispid != kNotRead) return COrganizerItem::Get(field, value);
  VariantInit(value);
  HRESULT hr = OutlookGet(item(), kRecipients, value);
  // An object may come back as VT_UNKNOWN, for example; the conversion then asks it for IDispatch.
  // On failure the caller is left with VT_EMPTY.
  if (SUCCEEDED(hr) && value->vt != VT_DISPATCH) hr = VariantChangeType(value, value, 0, VT_DISPATCH);
  if (FAILED(hr)) VariantClear(value);
  return hr;
}

// Works from the Start in the snapshot, which stays the loaded one even after a client has put a
// new Start. With a Start of 45000.5 and an alarm of 44998.75 the difference is 1.75, and the
// offset put is 1.
HRESULT COrganizerAppointmentItem::SetAlarmDate(DATE alarm) {
  VARIANT start;
  COrganizerItem::Get(Find("Start"), &start);
  double offset = std::trunc(start.date - alarm);
  // Keeps the cast to LONG within range. The test is written as a negated range so that a NaN, for
  // which both comparisons are false, is rejected too.
  if (!(offset >= -2147483648.0 && offset <= 2147483647.0)) return DISP_E_OVERFLOW;
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = static_cast<LONG>(offset);
  return OutlookPut(item(), kReminderOffset, v);
}

COrganizerContactItem::COrganizerContactItem(IDispatch* item)
    : COrganizerItem(item, kContactFields) {}

// Drops only the snapshot's own references; a client that was handed a list holds another one and
// can go on using it.
COrganizerContactItem::~COrganizerContactItem() {
  if (mailList_) mailList_->Release();
  if (phoneList_) phoneList_->Release();
}

// The lists are built only after all the fields were read, so a failed field leaves both of them
// null.
HRESULT COrganizerContactItem::LoadFromItem() {
  HRESULT hr = COrganizerItem::LoadFromItem();
  if (SUCCEEDED(hr)) hr = BuildMailList();
  if (SUCCEEDED(hr)) hr = BuildPhoneList();
  return hr;
}

// The list is created once but appended to on each call, so this counts on a single load per
// snapshot. A failure partway keeps the addresses already appended.
HRESULT COrganizerContactItem::BuildMailList() {
  if (!mailList_) mailList_ = NewMailList();
  if (!mailList_) return E_OUTOFMEMORY;
  for (DISPID id : kMailAddresses) {
    std::u16string text;
    HRESULT hr = GetText(item(), id, text);
    if (FAILED(hr)) return hr;
    if (!AppendAddress(*mailList_, text)) return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT COrganizerContactItem::BuildPhoneList() {
  if (!phoneList_) phoneList_ = NewPhoneList();
  if (!phoneList_) return E_OUTOFMEMORY;
  // The label comes from the table and only the number from the item, so the list order is that of
  // kPhones.
  for (const auto& phone : kPhones) {
    std::u16string number;
    HRESULT hr = GetText(item(), phone.dispid, number);
    if (FAILED(hr)) return hr;
    if (!AppendPhone(*phoneList_, phone.label, number)) return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT COrganizerContactItem::Get(int field, VARIANT* value) {
  if (Spec(field).dispid != kNotRead) return COrganizerItem::Get(field, value);
  VariantInit(value);
  // Any on-demand field not named MailList is answered with the phone list, so a further kNotRead
  // row in the contact table would need its own branch here.
  IDispatch* list = std::strcmp(Spec(field).name, "MailList") == 0
                        ? ListDispatch(mailList_)
                        : ListDispatch(phoneList_);
  value->vt = VT_DISPATCH;
  value->pdispVal = list;  // with a reference for the caller; null before the load
  return S_OK;
}

// Messages, notes and tasks use the base load and get unchanged. That works because their tables
// have no kNotRead or Alarm rows.
COrganizerMessageItem::COrganizerMessageItem(IDispatch* item)
    : COrganizerItem(item, kMessageFields) {}
COrganizerNoteItem::COrganizerNoteItem(IDispatch* item) : COrganizerItem(item, kNoteFields) {}
COrganizerTaskItem::COrganizerTaskItem(IDispatch* item) : COrganizerItem(item, kTaskFields) {}

}  // namespace vlcomp
