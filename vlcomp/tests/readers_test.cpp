// Folder reads: the calls made on the mail client, the snapshot's values, writes passed on,
// and reads that the mail client breaks off.
#include <string>
#include <vector>

#include "vlcomp_test_support.h"

namespace vlcomp_test {
namespace {

// The item properties each kind reads, in the order it reads them.
std::vector<DISPID> PropertyReads() {
  // Cuts the first item's reads out of the call log. Collecting starts at the first kItem call
  // made on "Items" and stops at the second, so the namespace, folder and Count calls before it
  // are left out.
  std::vector<DISPID> ids;
  bool afterItem = false;
  for (const mailclient::Call& c : mailclient::Calls()) {
    if (c.object == "Items" && c.dispid == mailclient::kItem) {
      // Later items would repeat the same sequence, so a folder of three items would otherwise
      // give three copies of the list the caller compares.
      if (afterItem) break;  // the first item only
      afterItem = true;
    } else if (afterItem && c.object == "Item" && c.flags == DISPATCH_PROPERTYGET) {
      // The flags test drops puts and method calls on the item, leaving just the property gets in
      // call order.
      ids.push_back(c.dispid);
    }
  }
  return ids;
}

using ReaderTest = ServerTest;

// The order of each `reads` list matters as much as its content, since the vectors are compared
// element by element. Moving a property read in the server means moving it here too.
TEST_F(ReaderTest, EachKindReadsItsFolderAndFieldsInOrder) {
  const struct {
    DISPID root;
    LONG folder;
    std::vector<DISPID> reads;
  } kKinds[] = {
      {kRootAppointments, 9,
       {0x820D, 0x820E, 0x3008, 0x3007, 0x8501, 0x8208, 0x9100, 0x37, 0xF01E, 0x9001, 0xE03,
        0xE04, 0x17, 0x8205, 0x8213, 0xF01C, 0xF815}},
      {kRootContacts, 10,
       {0x8045, 0x8046, 0x8047, 0x8048, 0x8049, 0x3A5D, 0x3A59, 0x3A5C, 0x3A5B, 0x3A5A,
        0x3A11, 0x3A06, 0x3A44, 0x3A4F, 0x3A45, 0x3A17, 0x3A16, 0x9001, 0xF01E, 0x9100,
        0x3007, 0x3008, 0x8083, 0x8093, 0x80A3, 0x3A08, 0x3A24, 0x3A09, 0x3A1E, 0x3A1A,
        0x3A1F}},
      {kRootMessages, 6,
       {0xE02, 0x9001, 0xE03, 0x70, 0x9100, 0xF01E, 0x1A, 0x50, 0x37, 0xE04, 0x3007, 0xF,
        0x15, 0x3008, 0xE06, 0x39, 0x8502, 0xE01, 0x29, 0xF01C, 0x17, 0xF815, 0xF814,
        0xF013}},
      {kRootNotes, 12, {0x9100, 0xF7A0, 0xF01E, 0x9001, 0x3007, 0x3008}},
      {kRootTask, 13,
       {0xF01E, 0x9001, 0x9100, 0x811F, 0x37, 0x812F, 0x810F, 0x8104, 0x8105, 0x3008,
        0x8101, 0xF61F, 0x811C, 0xF815}},
  };
  for (const auto& kind : kKinds) {
    // The log is emptied for each kind so that calls[0] is this read's namespace call and not one
    // left from SetUp or the kind before.
    mailclient::ClearCalls();
    IVLKCollection* c = Read(kind.root);
    ASSERT_NE(c, nullptr);
    std::vector<mailclient::Call> calls = mailclient::Calls();
    // Stops the test before calls[5] is indexed in a log that is too short.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0].text, u"MAPI");
    EXPECT_EQ(calls[1].number, kind.folder);
    EXPECT_EQ(calls[2].dispid, mailclient::kItems);
    EXPECT_EQ(calls[3].dispid, mailclient::kCount);
    EXPECT_EQ(calls[4].dispid, mailclient::kCount);  // read again by the item loop
    // Items are asked for from 1 upwards, while the server's own Item, as Element uses it, counts
    // from 0. A small index travels as a 16-bit VT_I2.
    EXPECT_EQ(calls[5].argType, VT_I2);
    EXPECT_EQ(calls[5].number, 1);
    EXPECT_EQ(PropertyReads(), kind.reads) << kind.folder;
    c->Release();
  }
}

// The mail client holds the alarm as a whole number of days before the start, while the server
// shows it as a date. A put therefore turns a date into a day count: 90.0 is sent as 10, and
// 99.75, less than a day before the start, as 0. The later date 101.0 is also sent as 0, not as a
// negative count.
TEST_F(ReaderTest, AlarmDateCountsDaysBeforeTheStart) {
  IVLKCollection* c = Read(kRootAppointments);
  IVLKAppointmentItem* a = Element<IVLKAppointmentItem>(c, 0);
  DATE alarm = 0;
  EXPECT_EQ(a->get_AlarmDate(&alarm), S_OK);
  EXPECT_DOUBLE_EQ(alarm, 85.5);
  for (DATE v : {99.75, 90.0, 101.0}) EXPECT_EQ(a->put_AlarmDate(v), S_OK);
  std::vector<mailclient::Call> puts = PutsOf(kMailReminderBefore);
  ASSERT_EQ(puts.size(), 3u);
  EXPECT_EQ(puts[0].argType, VT_I4);
  EXPECT_EQ(puts[0].number, 0);
  EXPECT_EQ(puts[1].number, 10);
  EXPECT_EQ(puts[2].number, 0);
  // A Start written since the read does not move the alarm's base; the alarm read stays.
  a->put_Start(200.0);
  // If the base had followed the new Start, 90.0 would now be sent as 200 - 90 = 110. The 10 shows
  // that the start read by ReadData is still the one used.
  a->put_AlarmDate(90.0);
  EXPECT_EQ(PutsOf(kMailReminderBefore).back().number, 10);
  a->get_AlarmDate(&alarm);
  EXPECT_DOUBLE_EQ(alarm, 85.5);
  a->Release();
  c->Release();
}

// Two kinds of put are told apart here. put_Subject only passes the text on, so the getter still
// answers "Review" from the snapshot. put_RequiredAttendees also replaces the snapshot's copy, so
// its getter answers the new text without another ReadData.
TEST_F(ReaderTest, PutKeepsTheReadValueCopyAndPutTheNewOne) {
  IVLKCollection* c = Read(kRootAppointments);
  IVLKAppointmentItem* a = Element<IVLKAppointmentItem>(c, 0);
  Var subject = Text(u"Renamed");
  Var attendees = Text(u"Ann; Eve");
  EXPECT_EQ(a->put_Subject(subject.v.bstrVal), S_OK);
  EXPECT_EQ(a->put_RequiredAttendees(attendees.v.bstrVal), S_OK);
  BSTR text = nullptr;
  HRESULT hr = a->get_Subject(&text);
  EXPECT_EQ(TextOf(hr, text), u"Review");
  hr = a->get_RequiredAttendees(&text);
  EXPECT_EQ(TextOf(hr, text), u"Ann; Eve");
  // Both reached the store.
  EXPECT_NE(Store().find("Renamed"), std::string::npos);
  EXPECT_NE(Store().find("Ann; Eve"), std::string::npos);
  a->Release();
  c->Release();
}

TEST_F(ReaderTest, AFailedCopyAndPutKeepsTheOldValue) {
  IVLKCollection* c = Read(kRootAppointments);
  IVLKAppointmentItem* a = Element<IVLKAppointmentItem>(c, 0);
  // The fault is set after Read, because loading the item also uses this dispatch id and would
  // otherwise meet the failure first.
  mailclient::FailCall(kMailRequiredAttendees);
  Var attendees = Text(u"Nobody");
  EXPECT_TRUE(FAILED(a->put_RequiredAttendees(attendees.v.bstrVal)));
  BSTR text = nullptr;
  HRESULT hr = a->get_RequiredAttendees(&text);
  // The copy may change only once the mail client has taken the put. Otherwise the getter would
  // show "Nobody" while the store still held "Ann".
  EXPECT_EQ(TextOf(hr, text), u"Ann");
  a->Release();
  c->Release();
}

// Characters outside a single-byte code page must survive both ways: read from the store into a
// BSTR, and written from a BSTR back to the store.
TEST_F(ReaderTest, TextIsKeptWhole) {
  IVLKCollection* c = Read(kRootContacts);
  IVLKContactItem* z = Element<IVLKContactItem>(c, 2);
  BSTR text = nullptr;
  HRESULT hr = z->get_LastName(&text);
  EXPECT_EQ(TextOf(hr, text), u"Ødegård 日本");
  Var name = Text(u"Zoë 日本");
  EXPECT_EQ(z->put_FirstName(name.v.bstrVal), S_OK);
  EXPECT_NE(Store().find("Zoë 日本"), std::string::npos);
  z->Release();
  c->Release();
}

// A read that breaks off keeps the elements loaded before the break and still returns 1, so
// callers learn how much arrived from get_Count and not from the result. In each row `successes`
// is the number of calls to `failing` that work before one fails, and `countOffsets` is added to
// the successive Count answers.
TEST_F(ReaderTest, ReadsTheMailClientBreaksOff) {
  const struct {
    const char* what;
    DISPID failing;
    int successes;
    std::vector<int> countOffsets;
    bool noClient;
    LONG elements;
  } kCases[] = {
      {"no mail client", 0, 0, {}, true, 0},
      {"no namespace", mailclient::kGetNamespace, 0, {}, false, 0},
      {"no folder", mailclient::kGetDefaultFolder, 0, {}, false, 0},
      {"no Items", mailclient::kItems, 0, {}, false, 0},
      {"no Count", mailclient::kCount, 0, {}, false, 0},
      {"no second Count", mailclient::kCount, 1, {}, false, 0},
      {"second item refused", mailclient::kItem, 1, {}, false, 1},
      {"second item's load fails", kMailFirstName, 1, {}, false, 1},
      {"count drops between the reads", 0, 0, {0, -1}, false, 2},
      {"count grows between the reads", 0, 0, {0, 1}, false, 3},
  };
  // The last two rows show which Count rules. With three contacts, offsets {0, -1} make the second
  // answer 2 and two elements are kept, so the loop runs to the second Count. With {0, 1} it runs
  // to 4, the fourth item cannot be had, and the three already loaded stay.
  for (const auto& k : kCases) {
    mailclient::ClearFaults();
    // A `failing` of 0 means that the row sets no call fault and relies on its offsets or on the
    // missing client.
    if (k.failing) mailclient::FailCall(k.failing, k.successes);
    mailclient::OffsetCounts(k.countOffsets);
    mailclient::FailCreate(k.noClient);
    IVLKCollection* c = NewCollection(kRootContacts);
    EXPECT_EQ(c->ReadData(), 1) << k.what;
    // Starting from -1 keeps a get_Count that writes nothing from passing as the expected 0.
    LONG n = -1;
    c->get_Count(&n);
    EXPECT_EQ(n, k.elements) << k.what;
    c->Release();
    // Checked after each Release, so a reference leaked on one failure path is reported under that
    // row's name and not at TearDown.
    EXPECT_EQ(mailclient::LiveObjects(), 0) << k.what;
  }
}

// A store without a "notes" entry counts as an empty folder. The first Count of 0 ends the read,
// so the second Count that the item loop makes does not appear either.
TEST_F(ReaderTest, AnEmptyFolderAsksForNoItem) {
  std::string path = MakeScratchDir("empty") + "/store.json";
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("{}", f);
  std::fclose(f);
  // Replaces the store that SetUp loaded; it has to come before Read, which takes its items from
  // the current store.
  ASSERT_TRUE(mailclient::UseStoreFile(path));
  mailclient::ClearCalls();
  IVLKCollection* c = Read(kRootNotes);
  for (const mailclient::Call& call : mailclient::Calls()) EXPECT_NE(call.dispid, mailclient::kItem);
  EXPECT_EQ(mailclient::Calls().size(), 4u);  // namespace, folder, Items, one Count
  c->Release();
}

// 32767 is the largest index a VT_I2 can hold. The server must switch to VT_I4 at 32768, or the
// index would wrap to a negative number and the last three of the 32770 notes would be lost.
TEST_F(ReaderTest, FoldersBeyond32767ItemsAreReadWhole) {
  std::string path = MakeScratchDir("big") + "/store.json";
  {
    std::string text = "{\"notes\": [";
    // The comma goes before each element but the first, which keeps the array valid JSON.
    for (int i = 0; i < 32770; i++) text += i ? ",{}" : "{}";
    text += "]}";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  ASSERT_TRUE(mailclient::UseStoreFile(path));
  mailclient::ClearCalls();
  IVLKCollection* c = Read(kRootNotes);
  LONG n = 0;
  c->get_Count(&n);
  EXPECT_EQ(n, 32770);
  std::vector<VARTYPE> indexTypes;
  for (const mailclient::Call& call : mailclient::Calls()) {
    // Picks the two indexes on either side of the switch. The comparison below also fails if
    // either item is asked for twice or not at all.
    if (call.dispid == mailclient::kItem && (call.number == 32767 || call.number == 32768)) {
      indexTypes.push_back(call.argType);
    }
  }
  EXPECT_EQ(indexTypes, (std::vector<VARTYPE>{VT_I2, VT_I4}));
  c->Release();
}

}  // namespace
}  // namespace vlcomp_test
