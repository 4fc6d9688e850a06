// The open database's special days, the shared dialling codes at their documented offsets,
// and the texts.
#include <gtest/gtest.h>

#include <cstring>

#include "vldb/ordinals.h"
#include "vldb/vldb.h"
#include "vlplatform/modules.h"

namespace {

// Finds an export by ordinal, as an outside caller would. F must match the thunk's signature
// exactly, since the cast checks nothing.
template <class F>
F* Entry(WORD ordinal) {
  return platform::ProcAs<F>(
      GetProcAddress(GetModuleHandle(vldb::kModuleName), MAKEINTRESOURCE(ordinal)));
}

}  // namespace

// The three days get indexes 0, 1 and 2 in the order they are added, and the lookups below count
// on that.
TEST(SpecialDays, ExactAndYearlyDaysByOrdinal) {
  QMDatabase db("db.ini");
  db.AddSpecialDay(un_date_time::Make(1994, 12, 25), "Christmas Day", QMDatabase::kShownInRed,
                   true);
  db.AddSpecialDay(un_date_time::Make(1994, 9, 20), "Print run", 0, false);
  // This name has 41 characters, more than the 31 that are kept, so it tests the cut.
  db.AddSpecialDay(un_date_time::Make(1990, 1, 1), "A very long name for a special day indeed", 0,
                   true);
  auto find =
      Entry<int16_t(const QMDatabase*, const un_date_time*, int16_t)>(vldb::kOrdFindSpecialDay);
  auto name = Entry<void(const QMDatabase*, int16_t, char*)>(vldb::kOrdSpecialDayName);
  auto flags = Entry<WORD(const QMDatabase*, int16_t)>(vldb::kOrdSpecialDayFlags);
  ASSERT_TRUE(find && name && flags);

  // The fourth argument, 600, must not keep the day from matching.
  un_date_time xmas95 = un_date_time::Make(1995, 12, 25, 600);
  EXPECT_EQ(find(&db, &xmas95, 2), 0) << "a yearly day in another year";
  EXPECT_EQ(find(&db, &xmas95, 0), -1) << "exact days only";
  un_date_time run = un_date_time::Make(1994, 9, 20), run95 = un_date_time::Make(1995, 9, 20);
  EXPECT_EQ(find(&db, &run, 2), 1);
  EXPECT_EQ(find(&db, &run95, 2), -1) << "not a yearly day";
  // Eight spare bytes filled with 'x' show whether the name is written past its size.
  char text[QMDatabase::kSpecialDayNameSize + 8];
  std::memset(text, 'x', sizeof text);
  name(&db, 2, text);
  EXPECT_EQ(std::strlen(text), 31u) << "names hold at most 31 characters";
  EXPECT_EQ(text[QMDatabase::kSpecialDayNameSize], 'x') << "nothing written past the size";
  name(&db, 0, text);
  EXPECT_STREQ(text, "Christmas Day");
  EXPECT_EQ(flags(&db, 0) & 1, 1);
  EXPECT_EQ(flags(&db, 1), 0);
  // Only indexes 0 to 2 exist. Indexes past the end, and the -1 that a failed search answers, must
  // give an empty name and no flags.
  name(&db, 7, text);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(flags(&db, -1), 0);
}

// Fills the record through raw offsets, writes it through the exports and reads it back through
// the class, so both the layout and the stored keys are checked.
TEST(DialCodes, RecordLayoutAndRoundTrip) {
  QMDatabase db("dial.ini");
  DialCodeRecord record;
  std::memset(&record, 0, sizeof record);
  auto* bytes = reinterpret_cast<unsigned char*>(&record);
  // Entry n's description at n*62+22 and its code at n*62+43.
  std::strcpy(reinterpret_cast<char*>(bytes + 0 * 62 + 22), "Office");
  std::strcpy(reinterpret_cast<char*>(bytes + 0 * 62 + 43), "9,");
  // Entry 3 starts its description at 3 * 62 + 22 = 208 and its code at 3 * 62 + 43 = 229. Entries
  // 1 and 2 stay empty on purpose.
  std::strcpy(reinterpret_cast<char*>(bytes + 3 * 62 + 22), "Long distance");
  std::strcpy(reinterpret_cast<char*>(bytes + 3 * 62 + 43), "1-800");
  // The count covers the empty entries too. Write stores their keys with empty values, and Read
  // stops only where both keys are missing, so it passes entries 1 and 2 and reaches entry 3.
  record.count = 4;
  std::strcpy(record.localCode, "212");

  // The constructor export builds in memory the caller supplies, so the test gives it raw bytes
  // with the right alignment.
  alignas(VLSharedDialCodes) unsigned char memory[sizeof(VLSharedDialCodes)];
  auto* codes = reinterpret_cast<VLSharedDialCodes*>(memory);
  Entry<void(VLSharedDialCodes*, DialCodeRecord*, QMDatabase*)>(vldb::kOrdDialCodesCtor)(
      codes, &record, &db);
  EXPECT_EQ(Entry<int16_t(VLSharedDialCodes*)>(vldb::kOrdDialCodesWrite)(codes), 0);

  // Left uninitialised, because Read clears the whole record before filling it.
  DialCodeRecord back;
  VLSharedDialCodes reader(&back, &db);
  EXPECT_EQ(reader.Read(VLSharedDialCodes::kReadForUpdate), 0);
  EXPECT_EQ(back.count, 4);
  EXPECT_STREQ(back.localCode, "212");
  EXPECT_STREQ(back.entries[0].description, "Office");
  EXPECT_STREQ(back.entries[0].code, "9,");
  EXPECT_STREQ(back.entries[3].description, "Long distance");
  EXPECT_STREQ(back.entries[3].code, "1-800");
  EXPECT_STREQ(back.entries[1].code, "");

  // `back` still holds four entries here. A file without the section answers success, and the
  // count of 0 shows that Read cleared the old contents.
  QMDatabase empty("nodial.ini");
  VLSharedDialCodes none(&back, &empty);
  EXPECT_EQ(none.Read(VLSharedDialCodes::kRead), 0);
  EXPECT_EQ(back.count, 0);
  // A missing database is an error, unlike a missing section.
  EXPECT_EQ(VLSharedDialCodes(&back, nullptr).Read(0), kVLDBNoFile);
}

TEST(Texts, ByIdAndDatesAndTimes) {
  RegisterText(42, "Business");
  char text[25];
  // The result is the length of "Business", without the ending zero.
  EXPECT_EQ(Entry<int16_t(int32_t, char*, int16_t, int16_t)>(vldb::kOrdTextById)(42, text, 25, -1),
            8);
  EXPECT_STREQ(text, "Business");
  // The buffer still holds "Business", so the empty text proves that an unknown id clears it.
  TextById(43, text, 25, -1);
  EXPECT_STREQ(text, "");
  RegisterText(42, "");
  TextById(42, text, 25, -1);
  EXPECT_STREQ(text, "") << "removed";

  QMDatabase db("texts.ini");
  un_date_time d = un_date_time::Make(1994, 9, 5, 870);
  char buf[20];
  DateToText(&db, &d, buf, sizeof buf, 0);
  EXPECT_STREQ(buf, "09/05/94");
  FixDateText(buf);
  EXPECT_STREQ(buf, "9/5/94");
  // The zeros in "10" and "20" don't start their fields and stay; the one in "04" starts the third
  // field, the year, which is left alone.
  un_date_time y2k = un_date_time::Make(2004, 10, 20);
  DateToText(&db, &y2k, buf, sizeof buf, 0);
  FixDateText(buf);
  EXPECT_STREQ(buf, "10/20/04") << "the year keeps its digits";
  DateToText(&db, &d, buf, sizeof buf, 3);
  EXPECT_STREQ(buf, "September 5, 1994");
  // Ten bytes hold nine characters and the ending zero, so the text is cut right after the month.
  DateToText(&db, &d, buf, 10, 3);
  EXPECT_STREQ(buf, "September");
  // 870 minutes are 14 hours and 30 minutes. The size is 0 and the whole text is still expected,
  // so here 0 doesn't mean an empty buffer as it does for the date.
  TimeToText(&db, 870, buf, 0, 0);
  EXPECT_STREQ(buf, "2:30 PM");
}
