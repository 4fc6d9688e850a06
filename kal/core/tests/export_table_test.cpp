// The library's export table as a host loading it by name sees it: every documented entry
// point is found by its name, the documented ones also by their ordinal, and no ordinal
// answers another entry.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kal.h"

namespace {

// The control's entry points with the ordinals their documentation gives (0: none given).
struct Entry {
  // Handed unchanged to GetProcAddress, and added to the failure messages so that a failing row
  // can be told from the others.
  const char* name;
  // A nonzero value is looked up as well as the name; 0 skips that lookup, so the row is checked
  // by name alone.
  WORD ordinal;
};
// The test takes both its lookups and its list of permitted ordinals from this table. An export
// that answers an ordinal from 1 to 999 needs that ordinal in its row: left at 0, the name check
// still passes but the sweep over the unlisted ordinals fails. Row order has no effect on the
// result, and each nonzero ordinal may stand in one row only.
constexpr Entry kDocumented[] = {
    {"KALGETLASTMESSAGE", 0},
    {"KALRESETLASTMESSAGE", 0},
    {"LOADKALCONTROL", 0},
    {"KALDATAVERSION", 0},
    {"KALSETFLAGS", 0},
    {"CREATEKALWINDOW", 0},
    {"CLOSEKAL", 0},
    {"KALWNDPROC", 5},
    {"VBXPROCESSMESSAGE", 45},
    {"KALREPAINT", 0},
    {"KALROWCOLTOABS", 0},
    {"KALABSTOROWCOL", 0},
    {"KALSETPRINTER", 92},
    {"KALSETPAPER", 106},
    {"KALSETPAPEREX", 158},
    {"KALSETSECTORIENT", 120},
    {"KALPRINT", 40},
    {"KALSELECTPRINT", 167},
    {"KALSETPRINTPREVIEW", 105},
    {"KALPRINTPREVIEW", 68},
    {"KALSETPREVIEW", 103},
    {"KALPRINTPREVIEWMODE", 69},
    {"KALMERGEPRINTVB", 41},
    {"KALMERGEPRINTREP", 159},
    {"PRINTPROC", 221},
    {"PRTENUMMETAFILE", 193},
    {"PRINTABORTPARAM", 0},
    {"KALSETDEFPRINTER", 176},
    {"KALGETPAGESECT", 0},
    {"KALGETPAGEFIRSTLINE", 0},
    {"KALGETPAGEORIENT", 0},
    {"KALGETPAGEORIENTEX", 0},
    {"KALREPAGINATE", 0},
    {"KALMERGEPRINT", 37},
    {"KALMERGEFIELDS", 38},
    {"KALLOCATESTYLE", 39},
    {"KALLOCATESTYLECHAR", 101},
    {"SCRENUMMETAFILE", 229},
    {"KALREPAINTAREA", 0},
    {"KALSCRLINEHEIGHT", 0},
    {"KALCREATEFONT", 80},
    {"KALSETNEXTFONTAUX1ID", 171},
    {"KALGETFONTAUX1ID", 172},
    {"KALGETCURFONT", 108},
    {"KALENUMFONTS", 195},
    {"KALSETCHARSET", 173},
    {"KALPAGEBREAK", 34},
    {"KALCOLBREAK", 35},
    {"KALSECTBREAK", 36},
    {"KALDELETEBLOCK", 0},
    {"KALNORMALIZEBLOCK", 0},
    {"KALGETTEXTSEL", 0},
    {"KALPASTEPICTURE", 0},
    {"KALSETTAB", 0},
    {"SETTAB", 0},
    {"CLEARTAB", 0},
    {"CLEARALLTABS", 0},
    {"KALGETTABSTOP", 0},
    {"SETKALPARAFMT", 0},
    {"PARALEFTINDENT", 0},
    {"PARARIGHTINDENT", 0},
    {"PARAHANGINGINDENT", 0},
    {"PARAINDENTTWIPS", 0},
    {"PARANORMAL", 0},
    {"KALSETBULLET", 0},
    {"KALSETPARASHADING", 0},
    {"KALSETPARASPACING", 0},
    {"KALSETPFLAGS", 0},
    {"KALSETPARAAUXID", 0},
    {"KALSETPARAID", 0},
    {"KALGETPARAINFO", 0},
    {"KALCREATEPARAID", 0},
    {"SETKALCHARSTYLE", 11},
    {"SETKALCOLOR", 12},
    {"SETKALFONT", 13},
    {"SETKALPOINTSIZE", 14},
    {"SETKALBKCOLOR", 58},
    {"SETKALDEFAULTFONT", 75},
    {"KALGETEFFECTIVEFONT", 109},
    {"KALSETZOOM", 116},
    {"KALSETCHARAUXID", 153},
    {"FONTPARAM", 196},
    {"ZOOMPARAM", 213},
    {"PARABOXPARAM", 0},
    {"PARASPACEPARAM", 0},
    {"SETTABPARAM", 0},
    {"EDITSTYLEPARAM", 0},
    {"SELECTSTYLEPARAM", 0},
    {"KALEDITSTYLE", 0},
    {"KALSELECTCHARSTYLE", 0},
    {"KALSELECTPARASTYLE", 0},
    {"CLEARTABPARAM", 0},
    {"KALMENUENABLE", 51},
    {"KALMENUSELECT", 52},
    {"KALREGISTERVBXCALLBACK", 0},
    {"KALGETVBXCALLBACK", 0},
    {"KALREGISTERMSGCALLBACK", 0},
    {"KALSETPARENTPTR", 0},
    {"KALGETPARENTPTR", 0},
    {"KALSETAPPMEMORY", 0},
    {"KALGETAPPMEMORY", 0},
    {"KALSETDEFTABWIDTH", 0},
    {"KALSETBORDERCOLOR", 0},
    {"KALSETMARGIN", 0},
    {"KALENABLESPEEDKEY", 0},
    {"KALENABLEREFRESH", 0},
    {"KALGETREADONLY", 0},
    {"KALSETREADONLY", 0},
    {"KALSETMODIFY", 0},
    {"KALISMODIFY", 0},
    {"KALSETOUTPUTFORMAT", 0},
    {"KALREWRAP", 0},
    {"KALSHRINKFONTTABLE", 0},
    {"KALCOMMAND", 0},
    {"INSERTKALTEXT", 0},
    {"KALINSERTTEXT", 0},
    {"KALAPPENDTEXT", 0},
    {"KALAPPENDTEXTEX", 0},
    {"KALINSERTLINE", 0},
    {"KALGETLINE", 0},
    {"GETKALLINE", 0},
    {"KALSETLINE", 0},
    {"SETKALLINE", 0},
    {"KALCREATETABLE", 0},
    {"KALPOSTABLE", 0},
    {"KALINSERTTABLEROW", 0},
    {"KALINSERTTABLECOL", 0},
    {"KALDELETECELLS", 0},
    {"KALSETTABLECOLWIDTH", 0},
    {"TABLEPARAM", 0},
    {"DELETECELLSPARAM", 0},
    {"KALGETLINEINFO", 0},
    {"SELECTKALTEXT", 0},
    {"DESELECTKALTEXT", 0},
    {"SETKALCURSORPOS", 0},
    {"GETKALCURSORPOS", 0},
    {"GETKALBUFFER", 0},
    {"SETKALBUFFER", 0},
    {"SAVEKALFILE", 0},
    {"READKALFILE", 0},
    {"KALFILETOMEM", 0},
    {"INSERTRTFBUF", 10},
    {"KALINSERTRTFFILE", 177},
    {"STRTOHANDLE", 0},
    {"STRTOHANDLEINCHUNKS", 0},
    {"HANDLETOSTR", 0},
    {"HANDLETOSTRINCHUNKS", 0},
    {"GETKALFIELDSALT", 0},
    {"GETKALFIELDS", 0},
    {"SETKALFIELDS", 0},
    {"GETFONTINFO", 0},
    {"KALGETFONTSTYLEID", 0},
    {"KALGETTEXTCOLOR", 0},
    {"KALCELLBORDER", 0},
    {"KALCELLSHADING", 0},
    {"KALROWHEIGHT", 0},
    {"KALROWPOSITION", 0},
    {"KALSETCELLINFO", 0},
    {"KALGETCELLINFO", 0},
    {"KALGETCELLINFO2", 0},
    {"KALGETROWINFO", 0},
    {"KALCREATECELLID", 0},
    {"KALSETHTMLTBLWIDTH", 0},
    {"KALEQUATEHTMLTABLE", 0},
    {"KALADJUSTHTMLTABLE", 0},
    {"KALHTMLCELLWIDTHFLAG", 0},
    {"CELLBORDERPARAM", 0},
    {"CELLSHADINGPARAM", 0},
    {"ROWHEIGHTPARAM", 0},
    {"ROWPOSITIONPARAM", 0},
    {"CELLWIDTHFLAGPARAM", 0},
};

// Works in two passes over one loaded module: the first resolves each row and collects the
// ordinals it names, the second probes the numbers not collected. The first must finish before the
// second starts, or a documented ordinal would be probed as if it were unlisted.
TEST(ExportTable, EveryEntryByNameAndItsDocumentedOrdinal) {
  HINSTANCE lib = LoadLibrary("VLKAL16.DLL");
  // In 16-bit Windows LoadLibrary reports failure as a value below 32, not only as null, so a
  // plain null test would take an error code for a module. The fatal assertion leaves before any
  // lookup uses such a value.
  ASSERT_GE(static_cast<uint16_t>(lib), 32);
  std::map<WORD, FARPROC> byOrdinal;
  for (const Entry& e : kDocumented) {
    FARPROC proc = GetProcAddress(lib, e.name);
    // Not fatal, so one run reports every missing name. The ordinal comparison below relies on
    // this check too: if name and ordinal both gave null, the two would compare equal.
    EXPECT_NE(proc, nullptr) << e.name;
    if (e.ordinal) {
      // MAKEINTRESOURCE puts the number where the name pointer would go, which makes
      // GetProcAddress search by ordinal. For KALWNDPROC, ordinal 5 must give the same address as
      // the name.
      EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(e.ordinal)), proc) << e.name;
      // emplace leaves an existing key alone and returns false in second, so a repeated ordinal is
      // reported even when both rows resolve to the same address.
      EXPECT_TRUE(byOrdinal.emplace(e.ordinal, proc).second) << "ordinal used twice: " << e.name;
    }
  }
  // No other ordinal leads anywhere.
  for (WORD ordinal = 1; ordinal < 1000; ++ordinal) {
    // Ordinals 1 to 4 are in no row and get probed; 5 belongs to KALWNDPROC and is skipped.
    if (!byOrdinal.count(ordinal)) {
      EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(ordinal)), nullptr) << ordinal;
    }
  }
  // Balances the LoadLibrary above; the addresses in the map are not to be used after it.
  FreeLibrary(lib);
}

}  // namespace
