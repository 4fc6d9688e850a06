// The mail client as an automation client meets it: created by program id, navigated by
// dispatch ids, items read and written, and the faults tests of callers rely on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "mailclient.h"
#include "vltest.h"
#include "vltest_automation.h"
#include "winbase.h"

namespace {

using namespace vltest;

// Drives the server through COM as a caller would: the fixture registers it, creates the
// application by program id and walks from namespace to folder to items, while the hooks in
// mailclient plant faults and read back the call log. These ids name item properties used in the
// tests. Store, faults and log are shared by the whole process, so SetUp resets them before each
// fixture test. The last test needs none of this and checks the parsing of data files alone.
constexpr DISPID kFirstName = 0x3A06;
constexpr DISPID kLastName = 0x3A11;
constexpr DISPID kStart = 0x820D;
constexpr DISPID kUnRead = 0xF01C;
constexpr DISPID kDuration = 0x8213;
constexpr DISPID kRecipients = 0xF814;

class MailClientTest : public testing::Test {
 protected:
  // Registration comes before any Create, which looks the program id up. Resetting the store makes
  // the next use load it afresh, so changes made by an earlier test do not carry over.
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(mailclient::RegisterServer(), S_OK);
    mailclient::ResetStore();
    mailclient::ClearFaults();
    mailclient::ClearCalls();
  }
  void TearDown() override {
    mailclient::ClearFaults();
    CoUninitialize();
    // The test body's locals are gone by now, so a count above zero points to a reference that was
    // never released.
    EXPECT_EQ(mailclient::LiveObjects(), 0);
  }

  static IDispatch* Create() {
    CLSID clsid;
    if (CLSIDFromProgID(u"Outlook.Application", &clsid) != S_OK) return nullptr;
    IDispatch* app = nullptr;
    // The result code is not examined: app starts null and stays null when creation fails, which
    // is what the callers test.
    CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app));
    return app;
  }

  // The Items of a default folder (null when the way there fails).
  static Var ItemsOf(IDispatch* app, LONG folder) {
    Var ns = Call(app, mailclient::kGetNamespace, {Text(u"MAPI")});
    if (!ns.dispatch()) return Var();
    Var f = Call(ns.dispatch(), mailclient::kGetDefaultFolder, {I4(folder)});
    if (!f.dispatch()) return Var();
    return Get(f.dispatch(), mailclient::kItems);
  }

  // A copy of the sample as a data file of its own.
  static std::string SampleFile() {
    std::string path = MakeScratchDir("store") + "/store.json";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out.
    std::ofstream(path) << mailclient::StoreText();
    return path;
  }
};

TEST_F(MailClientTest, EveryDefaultFolderAnswersItsItems) {
  IDispatch* app = Create();
  ASSERT_NE(app, nullptr);
  const struct {
    LONG folder;
    LONG count;
  } kFolders[] = {{mailclient::kInbox, 1},
                  {mailclient::kCalendar, 2},
                  {mailclient::kContacts, 3},
                  {mailclient::kNotes, 1},
                  {mailclient::kTasks, 1}};
  for (const auto& f : kFolders) {
    Var items = ItemsOf(app, f.folder);
    ASSERT_NE(items.dispatch(), nullptr) << f.folder;
    EXPECT_EQ(Get(items.dispatch(), mailclient::kCount).i4(), f.count) << f.folder;
  }
  app->Release();
}

TEST_F(MailClientTest, OtherNamespacesFoldersAndIndexesFail) {
  IDispatch* app = Create();
  HRESULT hr;
  Call(app, mailclient::kGetNamespace, {Text(u"LDAP")}, &hr);
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  Var ns = Call(app, mailclient::kGetNamespace, {Text(u"MAPI")});
  Call(ns.dispatch(), mailclient::kGetDefaultFolder, {I4(7)}, &hr);
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  Var items = ItemsOf(app, mailclient::kContacts);
  // The folder holds three contacts and indexes start at 1, so 0 and 4 lie just outside either
  // end.
  for (SHORT bad : {0, 4, -1}) {
    Call(items.dispatch(), mailclient::kItem, {I2(bad)}, &hr);
    EXPECT_EQ(hr, DISP_E_EXCEPTION) << bad;
  }
  app->Release();
}

TEST_F(MailClientTest, ItemsAnswerTheirPropertiesByDispatchId) {
  IDispatch* app = Create();
  Var contacts = ItemsOf(app, mailclient::kContacts);
  Var third = Call(contacts.dispatch(), mailclient::kItem, {I2(3)});
  EXPECT_EQ(Get(third.dispatch(), kFirstName).text(), u"Zoë");
  EXPECT_EQ(Get(third.dispatch(), kLastName).text(), u"Ødegård");
  EXPECT_EQ(Get(third.dispatch(), 0x8083).text(), u"");  // missing: empty text

  Var calendar = ItemsOf(app, mailclient::kCalendar);
  Var first = Call(calendar.dispatch(), mailclient::kItem, {I4(1)});
  // An automation date counts days from 30 December 1899: 45292 is 1 January 2024, and .375 of a
  // day is 9:00.
  EXPECT_DOUBLE_EQ(Get(first.dispatch(), kStart).date(), 45292.375);
  EXPECT_EQ(Get(first.dispatch(), kDuration).i4(), 90);
  EXPECT_FALSE(Get(first.dispatch(), kUnRead).boolean());
  Var recipients = Get(first.dispatch(), kRecipients);
  EXPECT_EQ(Get(recipients.dispatch(), mailclient::kCount).i4(), 2);
  app->Release();
}

TEST_F(MailClientTest, PutsChangeTheItemAndTheDataFile) {
  std::string path = SampleFile();
  // The sample has no path and is never written back, so a put can reach a file only after this.
  ASSERT_TRUE(mailclient::UseStoreFile(path));
  IDispatch* app = Create();
  Var contacts = ItemsOf(app, mailclient::kContacts);
  Var first = Call(contacts.dispatch(), mailclient::kItem, {I2(1)});
  EXPECT_EQ(Put(first.dispatch(), kFirstName, Text(u"Anne-Marié")), S_OK);
  EXPECT_EQ(Get(first.dispatch(), kFirstName).text(), u"Anne-Marié");
  app->Release();

  // Another store read from the file sees the change.
  mailclient::ResetStore();
  ASSERT_TRUE(mailclient::UseStoreFile(path));
  EXPECT_NE(mailclient::StoreText().find("Anne-Marié"), std::string::npos);
}

TEST_F(MailClientTest, WinIniNamesTheDataFile) {
  std::string path = SampleFile();
  ASSERT_TRUE(mailclient::UseStoreFile(path));
  IDispatch* app = Create();
  Var notes = ItemsOf(app, mailclient::kNotes);
  Var note = Call(notes.dispatch(), mailclient::kItem, {I2(1)});
  Put(note.dispatch(), 0xF7A0, Text(u"Groceries"));
  app->Release();
  // WIN.INI is consulted only when no store is current, so the one in use has to be dropped before
  // the name can take effect.
  mailclient::ResetStore();
  WriteProfileString("MailClient", "DataFile", path.c_str());
  EXPECT_NE(mailclient::StoreText().find("Groceries"), std::string::npos);
  // A null value removes the key; otherwise later tests would load this file instead of the
  // sample.
  WriteProfileString("MailClient", "DataFile", nullptr);
}

TEST_F(MailClientTest, FaultsForCallers) {
  mailclient::FailCreate(true);
  EXPECT_EQ(Create(), nullptr);
  mailclient::FailCreate(false);

  IDispatch* app = Create();
  Var items = ItemsOf(app, mailclient::kContacts);
  // Each count read takes one offset: 3 + 0 gives 3, 3 - 1 gives 2, and with the list used up the
  // third read is 3 again.
  mailclient::OffsetCounts({0, -1});
  EXPECT_EQ(Get(items.dispatch(), mailclient::kCount).i4(), 3);
  EXPECT_EQ(Get(items.dispatch(), mailclient::kCount).i4(), 2);
  EXPECT_EQ(Get(items.dispatch(), mailclient::kCount).i4(), 3);

  // One success is allowed, so the first read passes, the second fails, and the third passes
  // because the fault is spent.
  mailclient::FailCall(kFirstName, 1);
  Var item = Call(items.dispatch(), mailclient::kItem, {I2(1)});
  HRESULT hr;
  Get(item.dispatch(), kFirstName, &hr);
  EXPECT_EQ(hr, S_OK);
  Get(item.dispatch(), kFirstName, &hr);
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  Get(item.dispatch(), kFirstName, &hr);
  EXPECT_EQ(hr, S_OK);
  app->Release();
}

TEST_F(MailClientTest, CallsAreLoggedWithTheirArguments) {
  IDispatch* app = Create();
  Var items = ItemsOf(app, mailclient::kTasks);
  Call(items.dispatch(), mailclient::kItem, {I2(1)});
  std::vector<mailclient::Call> calls = mailclient::Calls();
  // Three calls come from ItemsOf and the fourth is the Item call above; Create adds none to the
  // log.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].text, u"MAPI");
  EXPECT_EQ(calls[1].dispid, mailclient::kGetDefaultFolder);
  // The argument went in as a 32-bit integer; the log holds it converted to a double.
  EXPECT_EQ(calls[1].number, 13);
  EXPECT_EQ(calls[2].flags, DISPATCH_PROPERTYGET);
  // The type is logged as passed, before any conversion, so a caller's choice of a 16-bit index
  // stays visible.
  EXPECT_EQ(calls[3].argType, VT_I2);
  app->Release();
}

// Uses plain TEST without the fixture, because ParseAndWrite works on its text alone and touches
// neither COM nor the current store.
TEST(MailClientStoreTest, OnlyDataFilesAreTaken) {
  const struct {
    const char* text;
    bool store;
  } kCases[] = {
      {"{}", true},
      {R"({"notes": [{"Body": "x"}], "other": 5})", true},
      {"[]", false},
      {R"({"notes": {"Body": "x"}})", false},
      {R"({"notes": [5]})", false},
      {R"({"notes": [)", false},
      {"", false},
  };
  for (const auto& c : kCases) {
    // Accepted text never comes back empty, so emptiness alone tells whether it was taken.
    EXPECT_EQ(!mailclient::ParseAndWrite(c.text).empty(), c.store) << c.text;
  }
  // Values nested in an item: a few dozen levels are taken, thousands are not; brackets
  // inside text do not count.
  auto nested = [](int levels) {
    return R"({"notes": [{"Body": )" + std::string(levels, '[') + std::string(levels, ']') + "}]}";
  };
  // 61 + 3 makes exactly the 64 levels allowed; one more is refused.
  EXPECT_FALSE(mailclient::ParseAndWrite(nested(61)).empty());
  EXPECT_TRUE(mailclient::ParseAndWrite(nested(62)).empty());
  EXPECT_TRUE(mailclient::ParseAndWrite(nested(50000)).empty());
  // The text starts with an escaped quote. If that were taken for the end of the string, the 5000
  // brackets after it would count as nesting and the file would be refused.
  EXPECT_FALSE(
      mailclient::ParseAndWrite(R"({"notes": [{"Body": "\")" + std::string(5000, '[') + R"("}]})")
          .empty());
  // The unknown member is dropped, absent folders appear as empty arrays, and the keys come out in
  // alphabetical order because the JSON object sorts them.
  EXPECT_EQ(mailclient::ParseAndWrite(R"({"notes": [{"Body": "x"}], "other": 5})"),
            R"({"calendar":[],"contacts":[],"inbox":[],"notes":[{"Body":"x"}],"tasks":[]})");
}

}  // namespace
