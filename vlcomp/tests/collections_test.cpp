// Collections and the root object as a client walks them.
#include "vlcomp_test_support.h"
#include "vlplatform/user.h"

namespace vlcomp_test {
namespace {

// Late-bound ids of an ordinary collection's members. The phone list numbers its own from 0x10001,
// so its Count is 0x10003 and these do not fit it.
constexpr DISPID kLateCount = 3;
constexpr DISPID kLateItem = 6;
constexpr DISPID kLateReadData = 9;
constexpr DISPID kLateUpdateDatabase = 11;

using CollectionTest = ServerTest;

size_t CountBoxes() {
  size_t n = 0;
  for (const auto& e : platform::user::LogOf(platform::user::Request::MessageBox)) {
    // The comparison adds 1 for a match and 0 otherwise, so message boxes with other text are left
    // out.
    n += e.text == "Collection Get Count";
  }
  return n;
}

// The dual get_Count returns whether there is anything to count, here 0, and writes the number
// through its pointer. It shows no message box, while the late-bound Count shows one per call:
// five kinds, one call each, five boxes.
TEST_F(CollectionTest, NewCollectionsCountNothingByBothRoutes) {
  platform::user::ClearLog();
  for (DISPID kind : {kRootAppointments, kRootContacts, kRootNotes, kRootMessages, kRootTask}) {
    IVLKCollection* c = NewCollection(kind);
    LONG n = -1;
    EXPECT_EQ(c->get_Count(&n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Get(c, kLateCount).i4(), 0);
    c->Release();
  }
  EXPECT_EQ(CountBoxes(), 5u);  // one box for each late-bound Count
}

// Item and ItemDispatch answer 1 for an element and 0 for none. As HRESULTs both are success
// codes, so SUCCEEDED cannot tell them apart and a client must compare the value or the pointer.
TEST_F(CollectionTest, ElementsByZeroBasedIndex) {
  IVLKCollection* c = Read(kRootNotes);
  LONG n = 0;
  EXPECT_EQ(c->get_Count(&n), 1);
  EXPECT_EQ(n, 3);
  for (LONG i : {0, 1, 2}) {
    IDispatch* d = nullptr;
    EXPECT_EQ(c->Item(i, &d), 1);
    ASSERT_NE(d, nullptr);
    d->Release();
    EXPECT_EQ(c->ItemDispatch(i, &d), 1);
    d->Release();
  }
  for (LONG bad : {3, -1}) {
    // A non-null start value proves that a bad index makes the call write null and not just leave
    // the pointer alone.
    IDispatch* d = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(c->Item(bad, &d), 0);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(c->ItemDispatch(bad, &d), 0);
    EXPECT_EQ(d, nullptr);
  }
  // The late-bound route reads but hands out no elements.
  EXPECT_EQ(Call(c, kLateItem, {I4(0)}).dispatch(), nullptr);
  // This late-bound read adds 3 notes to the 3 already there, which is why the count below is 6.
  EXPECT_EQ(Call(c, kLateReadData, {}).v.vt, VT_EMPTY);
  EXPECT_TRUE(Call(c, kLateUpdateDatabase, {I4(0)}).boolean());
  LONG out = -1;
  EXPECT_EQ(c->UpdateDatabase(5, &out), 0);
  EXPECT_EQ(out, 0);
  c->get_Count(&n);
  EXPECT_EQ(n, 6);  // every read appends the folder again
  c->Release();
}

// The late-bound Count answers from a cached number that Remove leaves alone; the dual get_Count
// refreshes it. From 3 notes, one Remove gives a late-bound 3, then a dual 2, then a late-bound 2.
TEST_F(CollectionTest, RemoveLeavesTheCachedCountUntilItIsRefreshed) {
  IVLKCollection* c = Read(kRootNotes);
  EXPECT_EQ(c->Remove(0), 1);
  EXPECT_EQ(Get(c, kLateCount).i4(), 3);
  EXPECT_EQ(c->Remove(7), 1);  // nothing at 7
  LONG n = 0;
  c->get_Count(&n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Get(c, kLateCount).i4(), 2);
  c->Remove(0);
  // Two notes were left before the last two calls, so this one empties the collection and answers
  // 0, where the earlier checked calls, which left 2 notes, answered 1.
  EXPECT_EQ(c->Remove(0), 0);
  c->Release();
}

TEST_F(CollectionTest, AddTakesOnlyTheServersOwnObjects) {
  IVLKCollection* notes = Read(kRootNotes);
  IVLKCollection* other = NewCollection(kRootNotes);
  IDispatch* note = Element<IDispatch>(notes, 1);
  // The note is now held by both collections and by the test. Add also brings the cached count up
  // to date, as the late-bound Count shows 1 without a dual get_Count before it.
  EXPECT_EQ(other->Add(note), 1);
  EXPECT_EQ(Get(other, kLateCount).i4(), 1);
  // Another server's object (here the mail client's) is refused and nothing changes.
  CLSID clsid;
  CLSIDFromProgID(u"Outlook.Application", &clsid);
  IDispatch* foreign = nullptr;
  CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, reinterpret_cast<void**>(&foreign));
  // The results of the two calls above are not looked at, so this is what stops the test if the
  // mail client's object could not be created.
  ASSERT_NE(foreign, nullptr);
  // A refusal is the value 0, the same number as S_OK, so a client must compare with 1 to know
  // that its object was added.
  EXPECT_EQ(other->Add(foreign), 0);
  EXPECT_EQ(other->Add(nullptr), 0);
  LONG n = 0;
  other->get_Count(&n);
  EXPECT_EQ(n, 1);
  foreign->Release();
  note->Release();
  other->Release();
  notes->Release();
}

TEST_F(CollectionTest, ElementsOutliveTheirCollection) {
  IVLKCollection* c = Read(kRootTask);
  IVLKTaskItem* t = Element<IVLKTaskItem>(c, 0);
  t->Release();  // the collection still holds it
  // Fetching the task again after its release shows that the collection kept a reference of its
  // own. From the next line on, the test's reference alone keeps the task alive.
  t = Element<IVLKTaskItem>(c, 0);
  c->Release();
  BSTR text = nullptr;
  // The call is a statement of its own because the order in which arguments are evaluated is not
  // fixed: inside TextOf's argument list, text could be read before the getter had set it.
  HRESULT hr = t->get_Subject(&text);
  EXPECT_EQ(TextOf(hr, text), u"Taxes");
  t->Release();
}

// Ann's six numbers show the fixed order of the phone list. Tom shows that the mail list has the
// same three places however few addresses a contact has.
TEST_F(CollectionTest, ContactListsInTheirOrder) {
  IVLKCollection* c = Read(kRootContacts);
  IVLKContactItem* ann = Element<IVLKContactItem>(c, 0);
  IVLKContactItem* tom = Element<IVLKContactItem>(c, 1);
  const std::u16string kAnnPhones[] = {u"111", u"222", u"333", u"444", u"555", u"666"};
  IVLKCollection* phones = nullptr;
  // The phone list comes as a collection pointer, while get_MailList below gives an IDispatch that
  // has to be queried first.
  ann->get_PhoneList(&phones);
  LONG n = 0;
  phones->get_Count(&n);
  EXPECT_EQ(n, 6);
  for (LONG i = 0; i < 6; i++) {
    IVLKPhoneNumber* p = Element<IVLKPhoneNumber>(phones, i);
    BSTR text = nullptr;
    HRESULT hr = p->get_Number(&text);
    EXPECT_EQ(TextOf(hr, text), kAnnPhones[i]);
    p->Release();
  }
  // The phone list's late-bound members answer from 0x10001 on.
  EXPECT_EQ(DispidOf(phones, u"Application"), 0x10001);
  EXPECT_EQ(DispidOf(phones, u"Count"), 0x10003);
  EXPECT_EQ(Get(phones, 0x10003).i4(), 6);
  phones->Release();

  // A contact without addresses still has three, empty.
  IDispatch* mails = nullptr;
  tom->get_MailList(&mails);
  IVLKCollection* list = nullptr;
  mails->QueryInterface(IID_IVLKMailList, reinterpret_cast<void**>(&list));
  for (LONG i = 0; i < 3; i++) {
    IVLKEMailAddress* a = Element<IVLKEMailAddress>(list, i);
    ASSERT_NE(a, nullptr);
    BSTR text = nullptr;
    a->get_Address(&text);
    EXPECT_EQ(TextOf(S_OK, text), u"");
    a->Release();
  }
  // Places 0 to 2 exist even when their text is empty; index 3 is past the end and gives no
  // object.
  EXPECT_EQ(Element<IVLKEMailAddress>(list, 3), nullptr);
  EXPECT_EQ(DispidOf(list, u"Count"), 3);
  list->Release();
  mails->Release();
  ann->Release();
  tom->Release();
  c->Release();
}

TEST_F(CollectionTest, EveryCollectionIdAnswersTheOneDualInterface) {
  IVLKCollection* c = NewCollection(kRootContacts);
  for (const IID& iid : {IID_IVLKCollection, IID_IVLKAppointments, IID_IVLKContacts,
                         IID_IVLKMessages, IID_IVLKNotes, IID_IVLKTasks, IID_IVLKMailList,
                         IID_IVLKPhoneList}) {
    IUnknown* u = nullptr;
    EXPECT_EQ(c->QueryInterface(iid, reinterpret_cast<void**>(&u)), S_OK);
    // The same address for each id means one vtable serves them all, so a pointer got under one
    // collection id can be used as any other.
    EXPECT_EQ(u, c);
    u->Release();
  }
  c->Release();
}

// The ids are the rows' places in the root's table, and the lookup ignores case: "appointments"
// finds the first row.
TEST_F(CollectionTest, TheRootMakesANewCollectionEachTime) {
  EXPECT_EQ(DispidOf(root_, u"appointments"), 1);
  EXPECT_EQ(DispidOf(root_, u"SelectProfile"), 2);
  EXPECT_EQ(DispidOf(root_, u"Task"), 7);
  IVLKComponent* dual = nullptr;
  ASSERT_EQ(root_->QueryInterface(IID_IVLKComponent, reinterpret_cast<void**>(&dual)), S_OK);
  EXPECT_EQ(dual->SelectProfile(nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(Call(root_, 2, {Text(u"x"), Text(u""), Text(u"y")}).v.vt, VT_EMPTY);
  EXPECT_EQ(Call(root_, 3, {Text(u"")}).v.vt, VT_EMPTY);

  IDispatch* first = nullptr;
  IDispatch* second = nullptr;
  EXPECT_EQ(dual->get_Appointments(&first), S_OK);
  EXPECT_EQ(dual->get_Appointments(&second), S_OK);
  // Both collections are alive at this point, so different addresses do mean different objects and
  // not reused memory.
  EXPECT_NE(first, second);
  dual->Release();
  root_->Release();  // the collections live on
  // The reference was given up on the line above, so the fixture's pointer is cleared and no
  // longer stands for one.
  root_ = nullptr;
  IVLKCollection* a = nullptr;
  IVLKCollection* b = nullptr;
  first->QueryInterface(IID_IVLKAppointments, reinterpret_cast<void**>(&a));
  second->QueryInterface(IID_IVLKAppointments, reinterpret_cast<void**>(&b));
  a->ReadData();
  b->ReadData();
  IDispatch* x = nullptr;
  IDispatch* y = nullptr;
  a->Item(0, &x);
  b->Item(0, &y);
  // Each collection builds its own items: the two first appointments are separate objects, yet
  // member 12 reads the same text because both come from the same stored appointment.
  EXPECT_NE(x, y);
  EXPECT_EQ(Get(x, 12).text(), Get(y, 12).text());
  for (IUnknown* u : std::initializer_list<IUnknown*>{x, y, a, b, first, second}) u->Release();
}

TEST_F(CollectionTest, ACollectionThatCannotBeMadeIsReported) {
  IVLKComponent* dual = nullptr;
  root_->QueryInterface(IID_IVLKComponent, reinterpret_cast<void**>(&dual));
  vlcomp::FailAllocation();
  IDispatch* made = reinterpret_cast<IDispatch*>(1);
  // The dual route returns the failure itself; the late-bound route below returns DISP_E_EXCEPTION
  // and carries E_OUTOFMEMORY in the exception's scode.
  EXPECT_EQ(dual->get_Contacts(&made), E_OUTOFMEMORY);
  EXPECT_EQ(made, nullptr);
  vlcomp::FailAllocation();
  EXCEPINFO e{};
  Var out;
  EXPECT_EQ(Invoke(root_, kRootContacts, DISPATCH_METHOD, {}, &out, &e), DISP_E_EXCEPTION);
  EXPECT_EQ(e.scode, E_OUTOFMEMORY);
  dual->Release();
}

}  // namespace
}  // namespace vlcomp_test
