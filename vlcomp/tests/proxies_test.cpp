// Item proxies and value objects through both routes: late-bound names and ids, put rules,
// values through the dual interfaces, failures.
#include "vlcomp_test_support.h"

namespace vlcomp_test {
namespace {

// Each member list is a macro that applies its argument to every row. Here a row becomes +1, so a
// list of three rows would read 0 +1 +1 +1, which is 3. Adding or dropping a member stops the
// build until the number below is changed too.
#define VLK_COUNT(kind, name, type) +1
static_assert(0 VLK_APPOINTMENT_MEMBERS(VLK_COUNT) == 33);
static_assert(0 VLK_CONTACT_MEMBERS(VLK_COUNT) == 43);
static_assert(0 VLK_MESSAGE_MEMBERS(VLK_COUNT) == 42);
static_assert(0 VLK_NOTE_MEMBERS(VLK_COUNT) == 10);
static_assert(0 VLK_TASK_MEMBERS(VLK_COUNT) == 24);
#undef VLK_COUNT

using ProxyTest = ServerTest;

// Both spellings of the creation time give id 2, and a name outside the table gives
// DISPID_UNKNOWN. The ids found this way are the ones Get uses to read the text and the date.
TEST_F(ProxyTest, NamesMatchWithoutCaseAndIdsCountFromOne) {
  IVLKCollection* c = Read(kRootNotes);
  IVLKNoteItem* note = Element<IVLKNoteItem>(c, 0);
  EXPECT_EQ(DispidOf(note, u"memo"), 1);
  EXPECT_EQ(DispidOf(note, u"CREATIONTIME"), 2);
  EXPECT_EQ(DispidOf(note, u"creationTime"), 2);
  EXPECT_EQ(DispidOf(note, u"EntryID"), 6);
  EXPECT_EQ(DispidOf(note, u"Nothing"), DISPID_UNKNOWN);
  EXPECT_EQ(Get(note, 1).text(), u"One\r\nfirst");
  EXPECT_DOUBLE_EQ(Get(note, 2).date(), 300.0);
  note->Release();
  c->Release();
}

// Late-bound puts follow one of three rules by member: ignored with S_OK, refused with an
// exception, or passed on to the mail client. S_OK alone does not tell the first from the last, so
// the test also looks at the mail client's calls.
TEST_F(ProxyTest, PutRulesThroughTheLateBoundRoute) {
  IVLKCollection* appointments = Read(kRootAppointments);
  IVLKCollection* tasks = Read(kRootTask);
  IVLKCollection* messages = Read(kRootMessages);
  IVLKCollection* contacts = Read(kRootContacts);
  IDispatch* a = Element<IDispatch>(appointments, 0);
  IDispatch* t = Element<IDispatch>(tasks, 0);
  IDispatch* m = Element<IDispatch>(messages, 0);
  IDispatch* k = Element<IDispatch>(contacts, 0);

  // The four reads above made calls of their own, so the log is emptied before it can show that
  // the ignored puts made none.
  mailclient::ClearCalls();
  // Ignored: accepted, nothing reaches the mail client.
  EXPECT_EQ(Put(a, DispidOf(a, u"Categories"), Text(u"Home")), S_OK);
  EXPECT_EQ(Get(a, DispidOf(a, u"Categories")).text(), u"Work");
  EXPECT_EQ(Put(m, DispidOf(m, u"CreationTime"), Date(1.0)), S_OK);
  EXPECT_DOUBLE_EQ(Get(m, DispidOf(m, u"CreationTime")).date(), 200.25);
  EXPECT_TRUE(mailclient::Calls().empty());

  // Read-only: an exception that says so.
  EXCEPINFO e{};
  EXPECT_EQ(Put(t, DispidOf(t, u"EntryID"), Text(u"X"), &e), DISP_E_EXCEPTION);
  EXPECT_EQ(platform::com::BstrText(e.bstrDescription), u"The property cannot be set.");
  // The description string belongs to whoever receives the exception, so the test frees it.
  SysFreeString(e.bstrDescription);

  // Written to the mail client's own properties.
  EXPECT_EQ(Put(k, DispidOf(k, u"Body"), Text(u"New body")), S_OK);
  EXPECT_EQ(Put(k, DispidOf(k, u"HomeAddressZipcode"), Text(u"BA2 2BB")), S_OK);
  // Puts are counted by the mail client's property id: Body arrives at 0x9100 and the zip code at
  // 0x3A5B, once each, and nothing goes to 0x8048.
  EXPECT_EQ(PutsOf(0x9100).size(), 1u);
  EXPECT_EQ(PutsOf(0x3A5B).size(), 1u);
  EXPECT_TRUE(PutsOf(0x8048).empty());
  // The proxy answers the new zip code after the put, unlike ReminderTime below, which still reads
  // 205.5 after 206.0 was sent.
  EXPECT_EQ(Get(k, DispidOf(k, u"HomeAddressZipcode")).text(), u"BA2 2BB");

  // A message's ReminderTime goes to the mail client; the read value stays.
  EXPECT_EQ(Put(m, DispidOf(m, u"ReminderTime"), Date(206.0)), S_OK);
  EXPECT_EQ(PutsOf(0x8502).size(), 1u);
  EXPECT_DOUBLE_EQ(Get(m, DispidOf(m, u"ReminderTime")).date(), 205.5);

  // A failing write carries the mail client's failure.
  mailclient::FailCall(0x37);
  // The structure still holds the earlier exception with its freed description, so it is reset
  // before its fields are used again.
  e = EXCEPINFO{};
  EXPECT_EQ(Put(t, DispidOf(t, u"Subject"), Text(u"Y"), &e), DISP_E_EXCEPTION);
  EXPECT_EQ(e.scode, E_FAIL);

  for (IDispatch* d : {a, t, m, k}) d->Release();
  for (IVLKCollection* c : {appointments, tasks, messages, contacts}) c->Release();
}

TEST_F(ProxyTest, DualValues) {
  IVLKCollection* messages = Read(kRootMessages);
  IVLKMessageItem* m = Element<IVLKMessageItem>(messages, 0);
  // The start value is neither 0 nor 1, so the checks prove that the getter wrote to it. True
  // comes back as 1, the BOOL form, not as the -1 of VARIANT_TRUE.
  BOOL flag = -5;
  EXPECT_EQ(m->get_ReadReceiptRequested(&flag), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(m->get_DeleteAfterSubmit(&flag), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(m->put_DeleteAfterSubmit(7), S_OK);  // any non-zero value is true
  // The put is checked in the mail client's store, where 7 has become plain true.
  EXPECT_NE(Store().find("\"DeleteAfterSubmit\": true"), std::string::npos);
  // The dual ReminderTime get answers the read value, as the late-bound one does; its put
  // and the put of Cc do nothing.
  DATE when = 0;
  EXPECT_EQ(m->get_ReminderTime(&when), S_OK);
  EXPECT_DOUBLE_EQ(when, 205.5);
  mailclient::ClearCalls();
  Var cc = Text(u"Nobody");
  EXPECT_EQ(m->put_ReminderTime(1.0), S_OK);
  EXPECT_EQ(m->put_Cc(cc.v.bstrVal), S_OK);
  EXPECT_TRUE(mailclient::Calls().empty());
  // Objects: each get a reference of the caller's own.
  IDispatch* first = nullptr;
  IDispatch* second = nullptr;
  EXPECT_EQ(m->get_Recipients(&first), S_OK);
  EXPECT_EQ(m->get_Recipients(&second), S_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Get(first, mailclient::kCount).i4(), 1);
  // The two references are released separately; if both gets had shared one, the second release
  // would be one too many.
  first->Release();
  second->Release();
  EXPECT_EQ(Get(m, DispidOf(m, u"Subject")).text(), u"Hello");
  m->Release();
  messages->Release();
}

// When the mail client refuses a put, its failure comes back as the return value, without the
// exception of the late-bound route, and the proxy goes on answering the owner it had read.
TEST_F(ProxyTest, DualFailures) {
  IVLKCollection* tasks = Read(kRootTask);
  IVLKTaskItem* t = Element<IVLKTaskItem>(tasks, 0);
  mailclient::FailCall(0x811F);
  Var owner = Text(u"Tom");
  EXPECT_EQ(t->put_Owner(owner.v.bstrVal), E_FAIL);
  BSTR text = nullptr;
  EXPECT_EQ(t->get_Owner(&text), S_OK);
  EXPECT_EQ(TextOf(S_OK, text), u"Ann");
  // A string that cannot be made.
  platform::faults::FailAlways(platform::faults::Fault::SysAllocString);
  text = nullptr;
  EXPECT_EQ(t->get_Owner(&text), E_OUTOFMEMORY);
  EXPECT_EQ(text, nullptr);
  // String allocation is still failing here, so E_POINTER shows that the null pointer is checked
  // before a string is made.
  EXPECT_EQ(t->get_Owner(nullptr), E_POINTER);
  platform::faults::Clear(platform::faults::Fault::SysAllocString);
  t->Release();
  tasks->Release();
}

// The recipients are fetched from the mail client at the time of the get, not when the collection
// was read, so a failure there reaches the caller of get_Recipients and leaves the pointer null.
TEST_F(ProxyTest, AppointmentRecipientsAreReadLive) {
  IVLKCollection* c = Read(kRootAppointments);
  IVLKAppointmentItem* a = Element<IVLKAppointmentItem>(c, 0);
  mailclient::ClearCalls();
  IDispatch* r = nullptr;
  EXPECT_EQ(a->get_Recipients(&r), S_OK);
  EXPECT_EQ(Get(r, mailclient::kCount).i4(), 3);
  r->Release();
  // The log was emptied just before the get, so its first entry is the call the get itself made.
  EXPECT_EQ(mailclient::Calls().front().dispid, 0xF814);
  mailclient::FailCall(0xF814);
  r = nullptr;
  EXPECT_EQ(a->get_Recipients(&r), E_FAIL);
  EXPECT_EQ(r, nullptr);
  a->Release();
  c->Release();
}

TEST_F(ProxyTest, ValueObjects) {
  IVLKCollection* c = Read(kRootContacts);
  IVLKContactItem* k = Element<IVLKContactItem>(c, 0);
  IDispatch* mails = nullptr;
  ASSERT_EQ(k->get_MailList(&mails), S_OK);
  IVLKCollection* mailList = nullptr;
  mails->QueryInterface(IID_IVLKMailList, reinterpret_cast<void**>(&mailList));
  IVLKEMailAddress* address = Element<IVLKEMailAddress>(mailList, 0);
  BSTR text = nullptr;
  // This getter answers 1 on success, unlike the phone's get_Number, which answers S_OK; a test
  // for S_OK alone would take it for a failure.
  EXPECT_EQ(address->get_Address(&text), 1);
  EXPECT_EQ(TextOf(S_OK, text), u"ann@berg.example");
  EXPECT_EQ(address->put_Address(nullptr), S_OK);
  platform::faults::FailAlways(platform::faults::Fault::SysAllocString);
  EXPECT_EQ(address->get_Address(&text), E_OUTOFMEMORY);
  platform::faults::Clear(platform::faults::Fault::SysAllocString);
  // The name is not found by the late-bound route, so a client reaches the address through the
  // dual interface.
  EXPECT_EQ(DispidOf(address, u"Address"), DISPID_UNKNOWN);  // an empty late-bound table

  IVLKCollection* phones = nullptr;
  ASSERT_EQ(k->get_PhoneList(&phones), S_OK);
  IVLKPhoneNumber* phone = Element<IVLKPhoneNumber>(phones, 1);
  EXPECT_EQ(Get(phone, 1).text(), u"222");
  mailclient::ClearCalls();
  // The phone number can be changed, but the new value stays in this object: both routes work on
  // the same text, and the contact in the mail client is not touched.
  EXPECT_EQ(Put(phone, DispidOf(phone, u"number"), Text(u"999")), S_OK);
  EXPECT_EQ(phone->get_Number(&text), S_OK);
  EXPECT_EQ(TextOf(S_OK, text), u"999");
  EXPECT_TRUE(mailclient::Calls().empty());  // nothing reaches the mail client

  // The list's type is spelled out because these pointers have different types, from which the
  // loop could not deduce one; each converts to IUnknown.
  for (IUnknown* u : std::initializer_list<IUnknown*>{phone, phones, address, mailList, mails, k}) {
    u->Release();
  }
  c->Release();
}

}  // namespace
}  // namespace vlcomp_test
