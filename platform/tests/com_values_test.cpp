// Automation values as a client passes them: identifiers as registry text, automation
// strings, variants and their conversions, and dates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "oleauto.h"
#include "vlplatform/dispatch.h"
#include "vlplatform/faults.h"
#include "vltest_automation.h"

namespace {

using platform::com::BstrText;
using vltest::Var;

// Runs the automation functions as a client would and compares their results, return codes and
// outputs, for identifiers, strings, variants and dates in turn. Several refused calls start with
// a recognisable value in the target, so a test can tell an output that was left alone from one
// that was written. Conversions go through a table whose results Show turns into text, with R8 and
// R4 building the floating-point inputs. Counted exposes its reference count, which the variant
// tests read after copies, conversions and clears. One string test also switches on simulated
// allocation failures and must clear them before it ends.
constexpr GUID kSample = {0x0123ABCD, 0x4567, 0x89EF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};

TEST(ComIdentifiers, TextRoundTripsUpperCaseWithBraces) {
  // The text takes 38 characters: 32 hex digits, 4 dashes and 2 braces. The 39th element is for
  // the ending zero, which StringFromGUID2 counts in its answer.
  OLECHAR text[39];
  ASSERT_EQ(StringFromGUID2(kSample, text, 39), 39);
  EXPECT_EQ(std::u16string(text), u"{0123ABCD-4567-89EF-FEDC-BA9876543210}");
  EXPECT_EQ(StringFromGUID2(kSample, text, 38), 0) << "no room for the ending zero";

  LPOLESTR made = nullptr;
  // The text comes from the task allocator, so the caller gives it back with CoTaskMemFree once it
  // has been parsed.
  ASSERT_EQ(StringFromCLSID(kSample, &made), S_OK);
  GUID back{};
  EXPECT_EQ(CLSIDFromString(made, &back), S_OK);
  EXPECT_EQ(back, kSample);
  CoTaskMemFree(made);
  EXPECT_EQ(CLSIDFromString(u"{0123abcd-4567-89ef-fedc-ba9876543210}", &back), S_OK)
      << "lower case reads too";
  EXPECT_EQ(back, kSample);
}

TEST(ComIdentifiers, TextThatIsNoIdentifierIsRefused) {
  const char16_t* bad[] = {
      u"",
      u"0123ABCD-4567-89EF-FEDC-BA9876543210",     // no braces
      u"{0123ABCD-4567-89EF-FEDC-BA9876543210",    // no closing brace
      u"{0123ABCD-4567-89EF-FEDC-BA9876543210}x",  // something after it
      u"{0123ABCD-4567-89EF-FEDCBA9876543210}",    // a dash missing
      u"{0123ABCD-4567-89EF-FEDC-BA987654321}",    // a digit short
      u"{0123ABCD+4567-89EF-FEDC-BA9876543210}",   // not a dash
      u"{0123ABCG-4567-89EF-FEDC-BA9876543210}",   // not a hex digit
      u"{ 123ABCD-4567-89EF-FEDC-BA9876543210}",   // a space for a digit
      u"{0123ABCD-4567-89EF-FEDC-BA98765432\u0661\u0660}",  // digits of another script
  };
  for (const char16_t* text : bad) {
    // Starts from a real identifier, so the GUID_NULL check proves that the refused call wrote the
    // output.
    CLSID clsid = kSample;
    EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING) << platform::com::Utf8(text);
    EXPECT_EQ(clsid, GUID_NULL) << "a refused text leaves the null identifier";
    IID iid{};
    EXPECT_EQ(IIDFromString(text, &iid), E_INVALIDARG);
  }
  CLSID clsid{};
  // A null text is reported like a malformed one, while a null output is an argument error even
  // though the text is well formed.
  EXPECT_EQ(CLSIDFromString(nullptr, &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromString(u"{0123ABCD-4567-89EF-FEDC-BA9876543210}", nullptr), E_INVALIDARG);
}

TEST(ComStrings, LengthsAndZerosAreKept) {
  // The count carries the text past the zero at index 2, where a scan for the terminator would
  // stop. Five UTF-16 units make 10 bytes; neither length includes the terminator at s[5].
  BSTR s = SysAllocStringLen(u"ab\0cd", 5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 5u) << "a zero inside is part of the text";
  EXPECT_EQ(SysStringByteLen(s), 10u);
  EXPECT_EQ(s[5], 0) << "ends with a zero character";
  EXPECT_EQ(BstrText(s), std::u16string(u"ab\0cd", 5));
  SysFreeString(s);

  // A string made by byte count may have an odd length. Three bytes give SysStringLen 3 / 2 = 1,
  // so only the byte length tells of the last byte.
  BSTR odd = SysAllocStringByteLen("xyz", 3);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(SysStringByteLen(odd), 3u);
  EXPECT_EQ(SysStringLen(odd), 1u);
  const char* bytes = reinterpret_cast<const char*>(odd);
  EXPECT_EQ(std::string(bytes, 5), std::string("xyz\0\0", 5))
      << "two zero bytes follow an odd byte length";
  SysFreeString(odd);

  // Without a source the call only reserves room, so the test reads the length and the terminator
  // but not the four characters.
  BSTR room = SysAllocStringLen(nullptr, 4);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(SysStringLen(room), 4u);
  EXPECT_EQ(room[4], 0);
  SysFreeString(room);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u) << "a null string is the empty one";
  SysFreeString(nullptr);
}

TEST(ComStrings, ReAllocReplacesAndAllocationsCanFail) {
  BSTR s = SysAllocString(u"first");
  // The source lies inside the string being replaced, so the new string has to be built before the
  // old one is freed.
  ASSERT_TRUE(SysReAllocString(&s, s + 1)) << "from its own text";
  EXPECT_EQ(BstrText(s), u"irst");
  // The return value tells success, not that there is a string: a null source succeeds and leaves
  // null.
  ASSERT_TRUE(SysReAllocString(&s, nullptr));
  EXPECT_EQ(s, nullptr);

  s = SysAllocString(u"kept");
  // String allocation fails from here until ClearAll, so the string that has to survive is made
  // before this line.
  platform::faults::FailAlways(platform::faults::Fault::SysAllocString);
  EXPECT_EQ(SysAllocString(u"x"), nullptr);
  EXPECT_EQ(SysAllocStringLen(u"x", 1), nullptr);
  EXPECT_FALSE(SysReAllocString(&s, u"new"));
  EXPECT_EQ(BstrText(s), u"kept") << "a failed reallocation keeps the old text";
  // The checks above are EXPECTs, which do not leave the function, so the fault is cleared even
  // when one of them fails.
  platform::faults::ClearAll();
  SysFreeString(s);
}

// A bare object that counts its references, for what variants do with them.
struct Counted : IDispatch {
  // Starts at 1 for the test's own reference. Release only counts and never deletes, so the object
  // can live on the stack and be read after the variants are gone.
  LONG refs = 1;
  HRESULT QueryInterface(REFIID riid, void** out) override {
    // The comma expression nulls the output before the error is returned, as COM asks for an
    // unsupported interface.
    if (riid != IID_IUnknown && riid != IID_IDispatch) return *out = nullptr, E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // The value property answers 42.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    // Arguments and call flags are ignored; only the value property with a place for its result is
    // answered.
    if (id != DISPID_VALUE || !result) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_I4;
    result->lVal = 42;
    return S_OK;
  }
};

TEST(ComVariants, CopyAndClearOwnWhatTheyHold) {
  Counted object;
  {
    // One reference for the test and one for the variant make 2.
    Var a = vltest::Object(&object);
    EXPECT_EQ(object.refs, 2);
    Var b = a;
    EXPECT_EQ(object.refs, 3) << "a copy holds a reference of its own";
    // The clear gives back b's reference and marks b empty, so at the closing brace only a has one
    // left to release, taking the count from 2 to 1.
    EXPECT_EQ(VariantClear(&b), S_OK);
    EXPECT_EQ(b.v.vt, VT_EMPTY);
    EXPECT_EQ(object.refs, 2);
  }
  EXPECT_EQ(object.refs, 1);

  Var text = vltest::Text(std::u16string(u"a\0b", 3));
  Var copy;
  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  EXPECT_NE(copy.v.bstrVal, text.v.bstrVal) << "a string is copied, not shared";
  EXPECT_EQ(copy.text(), std::u16string(u"a\0b", 3));
  // Clearing the target before reading the source would destroy the text about to be copied.
  EXPECT_EQ(VariantCopy(&copy, &copy), S_OK) << "onto itself";
  EXPECT_EQ(copy.text(), std::u16string(u"a\0b", 3));

  // A by-reference variant points at the caller's value: neither copy nor clear owns it.
  BSTR mine = SysAllocString(u"mine");
  VARIANT ref;
  ref.vt = VT_BYREF | VT_BSTR;
  ref.pbstrVal = &mine;
  Var refCopy;
  ASSERT_EQ(VariantCopy(&refCopy, &ref), S_OK);
  EXPECT_EQ(refCopy.v.pbstrVal, &mine);
  VariantClear(&refCopy);
  VariantClear(&ref);
  EXPECT_EQ(BstrText(mine), u"mine");
  // The test still owns the string and frees it here; a clear that had freed it would make this a
  // double free.
  SysFreeString(mine);

  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
  EXPECT_EQ(VariantCopy(nullptr, &text), E_INVALIDARG);
}

// The tag and the union member must agree, because readers pick the member by vt.
Var R8(double d) {
  Var x;
  x.v.vt = VT_R8;
  x.v.dblVal = d;
  return x;
}
Var R4(float f) {
  Var x;
  x.v.vt = VT_R4;
  x.v.fltVal = f;
  return x;
}

// The result as text, so one table covers every target type.
std::string Show(const VARIANT& v) {
  // Reading a member other than the one vt names would reinterpret its bytes. Floating values
  // print with six decimals, hence 15.000000 in the table.
  switch (v.vt) {
    case VT_EMPTY:
      return "empty";
    case VT_I2:
      return "I2 " + std::to_string(v.iVal);
    case VT_I4:
      return "I4 " + std::to_string(v.lVal);
    case VT_UI1:
      return "UI1 " + std::to_string(v.bVal);
    case VT_R4:
      return "R4 " + std::to_string(v.fltVal);
    case VT_R8:
      return "R8 " + std::to_string(v.dblVal);
    case VT_DATE:
      return "DATE " + std::to_string(v.date);
    case VT_BOOL:
      // VARIANT_TRUE is -1, so true shows as -1 and not 1.
      return "BOOL " + std::to_string(v.boolVal);
    case VT_BSTR:
      return "BSTR " + platform::com::Utf8(BstrText(v.bstrVal));
    default:
      return "vt " + std::to_string(v.vt);
  }
}

TEST(ComVariants, ChangeTypeConvertsWhatFitsAndRefusesTheRest) {
  struct Case {
    Var in;
    VARTYPE to;
    HRESULT hr;
    // Left empty for refused conversions, where the target is compared with its old value instead.
    std::string out;
  };
  // 32767 is the largest VT_I2 value, so 32768 overflows. 2147483647.4 fits VT_I4 because it is
  // rounded first, to 2147483647. Dates count days from 30 December 1899: 2.25 is 1 January 1900
  // at 06:00, and 30 more seconds add 30 / 86400 = 0.000347.
  const Case cases[] = {
      {vltest::I2(-7), VT_I4, S_OK, "I4 -7"},
      {vltest::I4(32767), VT_I2, S_OK, "I2 32767"},
      {vltest::I4(32768), VT_I2, DISP_E_OVERFLOW, ""},
      {vltest::I4(-1), VT_UI1, DISP_E_OVERFLOW, ""},
      {vltest::I4(256), VT_UI1, DISP_E_OVERFLOW, ""},
      {R8(2.5), VT_I4, S_OK, "I4 2"},  // halves round to even
      {R8(3.5), VT_I4, S_OK, "I4 4"},
      {R8(-2.5), VT_I2, S_OK, "I2 -2"},
      {R8(2147483647.4), VT_I4, S_OK, "I4 2147483647"},
      {R8(2147483648.0), VT_I4, DISP_E_OVERFLOW, ""},
      {R8(1e39), VT_R4, DISP_E_OVERFLOW, ""},
      {R8(NAN), VT_I4, DISP_E_OVERFLOW, ""},
      {vltest::Bool(true), VT_I2, S_OK, "I2 -1"},
      {vltest::I4(5), VT_BOOL, S_OK, "BOOL -1"},
      {vltest::I4(0), VT_BOOL, S_OK, "BOOL 0"},
      {vltest::I4(-12), VT_BSTR, S_OK, "BSTR -12"},
      {R8(85.5), VT_BSTR, S_OK, "BSTR 85.5"},
      {R4(0.1f), VT_BSTR, S_OK, "BSTR 0.1"},
      {vltest::Bool(false), VT_BSTR, S_OK, "BSTR False"},
      {vltest::Date(2.25), VT_BSTR, S_OK, "BSTR 1900-01-01 06:00:00"},
      {Var(), VT_BSTR, S_OK, "BSTR "},
      {Var(), VT_I4, S_OK, "I4 0"},
      {vltest::Text(u" 42 "), VT_I2, S_OK, "I2 42"},
      {vltest::Text(u"1.5e1"), VT_R8, S_OK, "R8 15.000000"},
      {vltest::Text(u"70000"), VT_I2, DISP_E_OVERFLOW, ""},
      {vltest::Text(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, ""},
      {vltest::Text(u""), VT_I4, DISP_E_TYPEMISMATCH, ""},
      {vltest::Text(u"1e999"), VT_R8, DISP_E_OVERFLOW, ""},
      {vltest::Text(u"1e-999"), VT_R8, S_OK, "R8 0.000000"},
      {vltest::Text(u"inf"), VT_R8, DISP_E_TYPEMISMATCH, ""},
      {vltest::Text(u"True"), VT_BOOL, S_OK, "BOOL -1"},
      {vltest::Text(u"#FALSE#"), VT_BOOL, S_OK, "BOOL 0"},
      {vltest::Text(u"True"), VT_I4, DISP_E_TYPEMISMATCH, ""},
      {vltest::Text(u"1900-01-01 06:00"), VT_DATE, S_OK, "DATE 2.250000"},
      {vltest::Text(u"1900-01-01T06:00:30"), VT_DATE, S_OK, "DATE 2.250347"},
      {vltest::Text(u"1899-12-29 06:00"), VT_DATE, S_OK, "DATE -1.250000"},
      {vltest::Text(u"2023-02-29"), VT_DATE, DISP_E_TYPEMISMATCH, ""},
      {vltest::Text(u"2024-01-01 25:00"), VT_DATE, DISP_E_TYPEMISMATCH, ""},
      {vltest::Text(u"2024-01-01X06:00"), VT_DATE, DISP_E_TYPEMISMATCH, ""},
      {vltest::Text(u"2024-01-01 06:00junk"), VT_DATE, DISP_E_TYPEMISMATCH, ""},
      {vltest::Text(u"text"), VT_DISPATCH, DISP_E_TYPEMISMATCH, ""},
      {vltest::I4(3), VT_UNKNOWN, DISP_E_TYPEMISMATCH, ""},
      {vltest::I4(3), VT_EMPTY, S_OK, "empty"},
  };
  for (const Case& c : cases) {
    // Made afresh for each row, so no row sees the result of the one before.
    Var out = vltest::I4(99);
    HRESULT hr = VariantChangeType(&out, &c.in.v, 0, c.to);
    std::string what = Show(c.in.v) + " to vt " + std::to_string(c.to);
    EXPECT_EQ(hr, c.hr) << what;
    EXPECT_EQ(Show(out.v), SUCCEEDED(c.hr) ? c.out : "I4 99")
        << what << ": a failed conversion leaves the target as it was";
  }
}

TEST(ComVariants, ChangeTypeFollowsReferencesAndObjectValues) {
  Var in = vltest::I4(7);
  // Source and target share one union, so the integer must be read before the string pointer
  // replaces it.
  ASSERT_EQ(VariantChangeType(&in, &in, 0, VT_BSTR), S_OK) << "in place";
  EXPECT_EQ(in.text(), u"7");
  ASSERT_EQ(VariantChangeType(&in, &in, 0, VT_I2), S_OK) << "the string freed in place";
  EXPECT_EQ(in.v.iVal, 7);

  SHORT n = 12;
  VARIANT ref;
  ref.vt = VT_BYREF | VT_I2;
  ref.piVal = &n;
  Var out;
  ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_R8), S_OK);
  EXPECT_EQ(out.v.dblVal, 12.0);
  // An integer variant owns nothing, so its raw VARIANT can outlive the temporary Var it is taken
  // from.
  VARIANT inner = vltest::I4(9).v;
  VARIANT nested;
  nested.vt = VT_BYREF | VT_VARIANT;
  nested.pvarVal = &inner;
  ASSERT_EQ(VariantChangeType(&out, &nested, 0, VT_I4), S_OK);
  EXPECT_EQ(out.v.lVal, 9);
  // The tag still says by reference but there is nothing to read, which is answered as a bad
  // variant type.
  ref.piVal = nullptr;
  EXPECT_EQ(VariantChangeType(&out, &ref, 0, VT_I4), DISP_E_BADVARTYPE);

  Counted object;
  {
    Var o = vltest::Object(&object);
    // Invoke answers the integer 42, which is then converted to the string asked for.
    ASSERT_EQ(VariantChangeType(&out, &o.v, 0, VT_BSTR), S_OK) << "through the value property";
    EXPECT_EQ(out.text(), u"42");
    // The flag forbids reading the value property, which leaves nothing to turn into an integer.
    EXPECT_EQ(VariantChangeType(&out, &o.v, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
    ASSERT_EQ(VariantChangeType(&out, &o.v, 0, VT_UNKNOWN), S_OK);
    EXPECT_EQ(out.v.punkVal, static_cast<IUnknown*>(&object));
    // One reference each for the test, o and out.
    EXPECT_EQ(object.refs, 3);
    // out was declared outside this block and would keep its reference past the brace, so it is
    // cleared by hand.
    VariantClear(&out);
  }
  EXPECT_EQ(object.refs, 1) << "every reference taken was given back";
}

TEST(ComDates, CalendarTimesAndDatesConvertBothWays) {
  struct Case {
    WORD year, month, day, hour, minute, second;
    DATE date;
    // Sunday is 0, so the 6 for 30 December 1899 is a Saturday.
    WORD dayOfWeek;
  };
  // The whole part is the day and the fraction is the time, whatever the sign. -1.25 is day -1
  // plus a quarter day, 29 December at 06:00, and not 28 December at 18:00.
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0, 6},
      {1899, 12, 30, 12, 0, 0, 0.5, 6},
      {1899, 12, 29, 6, 0, 0, -1.25, 5},  // the time counts forward from the negative day
      {1900, 1, 1, 18, 0, 0, 2.75, 1},
      {1900, 3, 1, 0, 0, 0, 61.0, 4},  // 1900 had no 29 February
      {2000, 2, 29, 0, 0, 0, 36585.0, 2},
      {100, 1, 1, 0, 0, 0, -657434.0, 5},
      {100, 1, 1, 12, 0, 0, -657434.5, 5},  // the first day's afternoon
      {9999, 12, 31, 0, 0, 0, 2958465.0, 5},
      {9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0, 5},
  };
  for (const Case& c : cases) {
    // SYSTEMTIME keeps the weekday between month and day; it is passed as 0, and only the way back
    // fills it in.
    SYSTEMTIME t{c.year, c.month, 0, c.day, c.hour, c.minute, c.second, 0};
    DATE d = 1234;
    ASSERT_TRUE(SystemTimeToVariantTime(&t, &d)) << c.year << "-" << c.month << "-" << c.day;
    // Fractions such as 86399 / 86400 have no exact double. The tolerance of 1e-9 day is about
    // 0.00009 seconds.
    EXPECT_NEAR(d, c.date, 1e-9) << c.year << "-" << c.month << "-" << c.day;
    SYSTEMTIME back{};
    // Starts from the table's date and not from d, so errors in the two directions cannot cancel
    // out.
    ASSERT_TRUE(VariantTimeToSystemTime(c.date, &back)) << c.date;
    EXPECT_EQ(back.wYear, c.year) << c.date;
    EXPECT_EQ(back.wMonth, c.month) << c.date;
    EXPECT_EQ(back.wDay, c.day) << c.date;
    EXPECT_EQ(back.wHour, c.hour) << c.date;
    EXPECT_EQ(back.wMinute, c.minute) << c.date;
    EXPECT_EQ(back.wSecond, c.second) << c.date;
    EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek) << c.date;
  }
  // A time a hair before midnight rounds to the next day's start.
  SYSTEMTIME t{};
  // Day -1 plus 0.9999999 is about 0.009 seconds before midnight, so rounding carries from 29 to
  // 30 December.
  ASSERT_TRUE(VariantTimeToSystemTime(-1.9999999, &t));
  EXPECT_EQ(t.wDay, 30);
  EXPECT_EQ(t.wHour, 0);
}

TEST(ComDates, TimesOutsideTheCalendarAreRefused) {
  // Each row breaks one limit. The third field is the weekday, so the day is the fourth: the row
  // with 1 and two zeros after the year 2024 has day 0.
  const SYSTEMTIME badTimes[] = {
      {99, 12, 0, 31, 0, 0, 0, 0},   {10000, 1, 0, 1, 0, 0, 0, 0}, {2023, 2, 0, 29, 0, 0, 0, 0},
      {2024, 13, 0, 1, 0, 0, 0, 0},  {2024, 0, 0, 1, 0, 0, 0, 0},  {2024, 4, 0, 31, 0, 0, 0, 0},
      {2024, 1, 0, 0, 0, 0, 0, 0},   {2024, 1, 0, 1, 24, 0, 0, 0}, {2024, 1, 0, 1, 0, 60, 0, 0},
      {2024, 1, 0, 1, 0, 0, 60, 0},
  };
  for (SYSTEMTIME t : badTimes) {
    DATE d = 7;
    EXPECT_FALSE(SystemTimeToVariantTime(&t, &d)) << t.wYear << "-" << t.wMonth << "-" << t.wDay;
    EXPECT_EQ(d, 7);
  }
  // The first day's times run from -657434.0 down to just above -657435.0, which is therefore the
  // first value too early. 2958466.0 is the midnight after 31 December 9999.
  const DATE badDates[] = {-657435.0, -657435.5, 2958466.0, NAN, INFINITY, -INFINITY};
  for (DATE d : badDates) {
    SYSTEMTIME t{};
    EXPECT_FALSE(VariantTimeToSystemTime(d, &t)) << d;
  }
  Var out;
  Var tooEarly = R8(-657435.0);
  EXPECT_EQ(VariantChangeType(&out, &tooEarly.v, 0, VT_DATE), DISP_E_OVERFLOW);
  // Lower than -657434.0 yet accepted, because it is noon of the first day.
  Var firstDay = R8(-657434.5);
  EXPECT_EQ(VariantChangeType(&out, &firstDay.v, 0, VT_DATE), S_OK);
}

}  // namespace
