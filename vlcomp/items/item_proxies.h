// Item proxies: the objects clients get for mail-client items. Reads are answered from the
// proxy's snapshot; writes go to the snapshot's write of that field. Each proxy offers its
// members late-bound (a table of 1-based DISPIDs, names matched without regard to case) and
// through its dual interface, whose member order is the interface's member list.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "common/server_object.h"
#include "readers/item_snapshot.h"
#include "vlcomp.h"

namespace vlcomp {

// A late-bound member of a proxy: the snapshot field of that name, its type and put rule.
struct LateMember {
  const char* name;
  VARTYPE type;
  platform::com::PutRule put;
};

// What every proxy does, whatever its interface.
class ItemProxyCore {
 public:
  ItemProxyCore(COrganizerItem* snapshot, const std::vector<LateMember>& members,
                std::initializer_list<const char*> silentDualPuts = {});
  virtual ~ItemProxyCore();

  COrganizerItem& snapshot() { return *snapshot_; }

  // The late-bound table of a kind's members.
  static platform::com::DispatchTable MakeTable(const std::vector<LateMember>& members);

 protected:
  // A dual get of a field into `out` (of the member's type); VT_UNKNOWN stands for a list
  // answered as its dual interface.
  HRESULT DualGet(const char* name, VARTYPE type, void* out);
  // A dual put: the field's write when the late-bound put is a write, else nothing.
  HRESULT DualPut(const char* name, VARTYPE type, const void* in);

 private:
  static HRESULT LateGet(void* self, const platform::com::DispEntry& entry, VARIANT*,
                         VARIANT* result);
  static HRESULT LatePut(void* self, const platform::com::DispEntry& entry, VARIANT* value,
                         VARIANT*);

  std::unique_ptr<COrganizerItem> snapshot_;
  const std::vector<LateMember>& members_;
  std::vector<const char*> silentDualPuts_;
};

#define VLK_VT_TEXT VT_BSTR
#define VLK_VT_DATE VT_DATE
#define VLK_VT_I4 VT_I4
#define VLK_VT_BOOL VT_BOOL
#define VLK_VT_OBJ VT_DISPATCH
#define VLK_VT_LIST VT_UNKNOWN
#define VLK_IMPLEMENT_GET(name, type)                            \
  HRESULT get_##name(VLK_TYPE_##type* value) override {          \
    return DualGet(#name, VLK_VT_##type, value);                 \
  }
#define VLK_IMPLEMENT_PUT(name, type)                            \
  HRESULT put_##name(VLK_TYPE_##type value) override {           \
    return DualPut(#name, VLK_VT_##type, &value);                \
  }
#define VLK_IMPLEMENT(kind, name, type) VLK_IMPLEMENT_##kind(name, type)

template <class Dual, const IID& kIID>
class ItemProxy : public ServerObject<Dual>, public ItemProxyCore {
 public:
  using ItemProxyCore::ItemProxyCore;

 protected:
  bool AnswersOwn(REFIID riid) const override { return riid == kIID; }
  void* TableSelf() override { return static_cast<ItemProxyCore*>(this); }
};

class CVLKAppointmentItem final : public ItemProxy<IVLKAppointmentItem, IID_IVLKAppointmentItem> {
 public:
  explicit CVLKAppointmentItem(COrganizerAppointmentItem* snapshot);
  VLK_APPOINTMENT_MEMBERS(VLK_IMPLEMENT)

 protected:
  const platform::com::DispatchTable& Table() const override;
};

class CVLKContactItem final : public ItemProxy<IVLKContactItem, IID_IVLKContactItem> {
 public:
  explicit CVLKContactItem(COrganizerContactItem* snapshot);
  VLK_CONTACT_MEMBERS(VLK_IMPLEMENT)

 protected:
  const platform::com::DispatchTable& Table() const override;
};

class CVLKMessageItem final : public ItemProxy<IVLKMessageItem, IID_IVLKMessageItem> {
 public:
  explicit CVLKMessageItem(COrganizerMessageItem* snapshot);
  VLK_MESSAGE_MEMBERS(VLK_IMPLEMENT)

 protected:
  const platform::com::DispatchTable& Table() const override;
};

class CVLKNoteItem final : public ItemProxy<IVLKNoteItem, IID_IVLKNoteItem> {
 public:
  explicit CVLKNoteItem(COrganizerNoteItem* snapshot);
  VLK_NOTE_MEMBERS(VLK_IMPLEMENT)

 protected:
  const platform::com::DispatchTable& Table() const override;
};

class CVLKTaskItem final : public ItemProxy<IVLKTaskItem, IID_IVLKTaskItem> {
 public:
  explicit CVLKTaskItem(COrganizerTaskItem* snapshot);
  VLK_TASK_MEMBERS(VLK_IMPLEMENT)

 protected:
  const platform::com::DispatchTable& Table() const override;
};

}  // namespace vlcomp
