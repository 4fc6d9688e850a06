// Item snapshots: a copy of a mail-client item's properties taken when its folder is read,
// with the item's reference kept so that writes can be passed on to it.
//
// A snapshot's fields are read once, by LoadFromItem, in the order of its kind's field
// table; text is kept as the item gave it (UTF-16). Writes follow the table's rule: Put
// passes the value on and keeps the old one; CopyPut passes it on and keeps the new value
// once the mail client took it.
#pragma once

#include <string>
#include <vector>

#include "oleauto.h"

namespace vlcomp {

class CVLKMailList;
class CPhoneList;

enum class Write { None, Put, CopyPut, Alarm };

struct FieldSpec {
  const char* name;
  VARTYPE type;  // VT_BSTR, VT_DATE, VT_I4, VT_BOOL, VT_DISPATCH
  DISPID dispid;
  Write write;
};

class COrganizerItem {
 public:
  // Takes its own reference to the item.
  COrganizerItem(IDispatch* item, const std::vector<FieldSpec>& fields);
  virtual ~COrganizerItem();
  COrganizerItem(const COrganizerItem&) = delete;
  COrganizerItem& operator=(const COrganizerItem&) = delete;

  // Reads every field; a failure of the mail client ends the load with its result.
  virtual HRESULT LoadFromItem();

  // The field of that name (-1 when none).
  int Find(const char* name) const;
  const FieldSpec& Spec(int field) const { return fields_[static_cast<size_t>(field)]; }
  // A copy of the stored value (an object with its own reference for the caller).
  virtual HRESULT Get(int field, VARIANT* value);
  // Passes a value of the field's type on to the item by the field's rule.
  HRESULT Set(int field, const VARIANT& value);

  IDispatch* item() const { return item_; }

 protected:
  HRESULT ReadField(int field);
  // Stores a value of the field's type.
  void Store(int field, const VARIANT& value);

 private:
  IDispatch* item_;
  const std::vector<FieldSpec>& fields_;
  std::vector<VARIANT> values_;
};

class COrganizerAppointmentItem final : public COrganizerItem {
 public:
  explicit COrganizerAppointmentItem(IDispatch* item);
  HRESULT LoadFromItem() override;
  // Recipients is read from the item each time.
  HRESULT Get(int field, VARIANT* value) override;
  // Puts the reminder offset for an alarm date V: the stored Start minus V, in whole days
  // (truncated toward zero). The stored alarm date is kept.
  HRESULT SetAlarmDate(DATE alarm);
};

class COrganizerContactItem final : public COrganizerItem {
 public:
  explicit COrganizerContactItem(IDispatch* item);
  ~COrganizerContactItem() override;
  // The fields, then the three e-mail addresses and the six phone numbers.
  HRESULT LoadFromItem() override;
  HRESULT Get(int field, VARIANT* value) override;

 private:
  HRESULT BuildMailList();
  HRESULT BuildPhoneList();
  CVLKMailList* mailList_ = nullptr;
  CPhoneList* phoneList_ = nullptr;
};

class COrganizerMessageItem final : public COrganizerItem {
 public:
  explicit COrganizerMessageItem(IDispatch* item);
};

class COrganizerNoteItem final : public COrganizerItem {
 public:
  explicit COrganizerNoteItem(IDispatch* item);
};

class COrganizerTaskItem final : public COrganizerItem {
 public:
  explicit COrganizerTaskItem(IDispatch* item);
};

}  // namespace vlcomp
