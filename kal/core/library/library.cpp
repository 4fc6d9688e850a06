// The library's start and exit: the module registration with its export table, the
// library-wide state, the window class, and the host calls that only name the library.
#include <vector>

#include "kal.h"
#include "core/library/library_state.h"
#include "core/library/report.h"
#include "pages/pages.h"
#include "vlplatform/modules.h"
#include "windows.h"

namespace kal {

namespace {

// The standard colours at the head of the colour table.
constexpr COLORREF kStandardColors[kStdColors] = {
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(0, 0, 255),     RGB(255, 255, 0),   RGB(0, 255, 255),   RGB(255, 0, 255),
    RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(0, 0, 128),     RGB(128, 128, 0),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
};

// CS_GLOBALCLASS lets modules other than this one create windows of the class. CS_OWNDC gives each
// window a device context of its own that keeps its settings between GetDC calls, CS_DBLCLKS is
// needed for double-click messages to arrive, and the two redraw styles repaint the whole window
// when its width or height changes.
constexpr UINT kClassStyle = CS_GLOBALCLASS | CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

// Builds the list that RegisterModule receives, pairing each exported function's address with its
// name as text. The compiler checks the address but not the string, so a renamed function needs
// both changed. Some entries also pass a number, and no number appears twice; the others leave it
// to Export's default.
std::vector<platform::ModuleExport> ExportTable() {
  using platform::Export;
  return {
      Export("KALGETLASTMESSAGE", &KALGETLASTMESSAGE),
      Export("KALRESETLASTMESSAGE", &KALRESETLASTMESSAGE),
      Export("LOADKALCONTROL", &LOADKALCONTROL),
      Export("KALDATAVERSION", &KALDATAVERSION),
      Export("KALSETFLAGS", &KALSETFLAGS),
      Export("CREATEKALWINDOW", &CREATEKALWINDOW),
      Export("CLOSEKAL", &CLOSEKAL),
      Export("KALWNDPROC", &KALWNDPROC, 5),
      Export("VBXPROCESSMESSAGE", &VBXPROCESSMESSAGE, 45),
      Export("KALREPAINT", &KALREPAINT),
      Export("KALROWCOLTOABS", &KALROWCOLTOABS),
      Export("KALABSTOROWCOL", &KALABSTOROWCOL),
      Export("KALSETPRINTER", &KALSETPRINTER, 92),
      Export("KALSETDEFPRINTER", &KALSETDEFPRINTER, 176),
      Export("KALSETPAPER", &KALSETPAPER, 106),
      Export("KALSETPAPEREX", &KALSETPAPEREX, 158),
      Export("KALSETSECTORIENT", &KALSETSECTORIENT, 120),
      Export("KALPRINT", &KALPRINT, 40),
      Export("KALSELECTPRINT", &KALSELECTPRINT, 167),
      Export("KALSETPRINTPREVIEW", &KALSETPRINTPREVIEW, 105),
      Export("KALPRINTPREVIEW", &KALPRINTPREVIEW, 68),
      Export("KALSETPREVIEW", &KALSETPREVIEW, 103),
      Export("KALPRINTPREVIEWMODE", &KALPRINTPREVIEWMODE, 69),
      Export("KALMERGEPRINTVB", &KALMERGEPRINTVB, 41),
      Export("KALMERGEPRINTREP", &KALMERGEPRINTREP, 159),
      Export("PRINTPROC", &PRINTPROC, 221),
      Export("PRTENUMMETAFILE", &PRTENUMMETAFILE, 193),
      Export("PRINTABORTPARAM", &PRINTABORTPARAM),
      Export("KALGETPAGESECT", &KALGETPAGESECT),
      Export("KALGETPAGEFIRSTLINE", &KALGETPAGEFIRSTLINE),
      Export("KALGETPAGEORIENT", &KALGETPAGEORIENT),
      Export("KALGETPAGEORIENTEX", &KALGETPAGEORIENTEX),
      Export("KALREPAGINATE", &KALREPAGINATE),
      Export("KALMERGEPRINT", &KALMERGEPRINT, 37),
      Export("KALMERGEFIELDS", &KALMERGEFIELDS, 38),
      Export("KALLOCATESTYLE", &KALLOCATESTYLE, 39),
      Export("KALLOCATESTYLECHAR", &KALLOCATESTYLECHAR, 101),
      Export("SCRENUMMETAFILE", &SCRENUMMETAFILE, 229),
      Export("KALREPAINTAREA", &KALREPAINTAREA),
      Export("KALSCRLINEHEIGHT", &KALSCRLINEHEIGHT),
      Export("KALCREATEFONT", &KALCREATEFONT, 80),
      Export("KALSETNEXTFONTAUX1ID", &KALSETNEXTFONTAUX1ID, 171),
      Export("KALGETFONTAUX1ID", &KALGETFONTAUX1ID, 172),
      Export("KALGETCURFONT", &KALGETCURFONT, 108),
      Export("KALENUMFONTS", &KALENUMFONTS, 195),
      Export("KALSETCHARSET", &KALSETCHARSET, 173),
      Export("KALPAGEBREAK", &KALPAGEBREAK, 34),
      Export("KALCOLBREAK", &KALCOLBREAK, 35),
      Export("KALSECTBREAK", &KALSECTBREAK, 36),
      Export("KALDELETEBLOCK", &KALDELETEBLOCK),
      Export("KALNORMALIZEBLOCK", &KALNORMALIZEBLOCK),
      Export("KALGETTEXTSEL", &KALGETTEXTSEL),
      Export("KALPASTEPICTURE", &KALPASTEPICTURE),
      Export("KALSETTAB", &KALSETTAB),
      Export("SETTAB", &SETTAB),
      Export("CLEARTAB", &CLEARTAB),
      Export("CLEARALLTABS", &CLEARALLTABS),
      Export("KALGETTABSTOP", &KALGETTABSTOP),
      Export("SETKALPARAFMT", &SETKALPARAFMT),
      Export("PARALEFTINDENT", &PARALEFTINDENT),
      Export("PARARIGHTINDENT", &PARARIGHTINDENT),
      Export("PARAHANGINGINDENT", &PARAHANGINGINDENT),
      Export("PARAINDENTTWIPS", &PARAINDENTTWIPS),
      Export("PARANORMAL", &PARANORMAL),
      Export("KALSETBULLET", &KALSETBULLET),
      Export("KALSETPARASHADING", &KALSETPARASHADING),
      Export("KALSETPARASPACING", &KALSETPARASPACING),
      Export("KALSETPFLAGS", &KALSETPFLAGS),
      Export("KALSETPARAAUXID", &KALSETPARAAUXID),
      Export("KALSETPARAID", &KALSETPARAID),
      Export("KALGETPARAINFO", &KALGETPARAINFO),
      Export("KALCREATEPARAID", &KALCREATEPARAID),
      Export("SETKALCHARSTYLE", &SETKALCHARSTYLE, 11),
      Export("SETKALCOLOR", &SETKALCOLOR, 12),
      Export("SETKALFONT", &SETKALFONT, 13),
      Export("SETKALPOINTSIZE", &SETKALPOINTSIZE, 14),
      Export("SETKALBKCOLOR", &SETKALBKCOLOR, 58),
      Export("SETKALDEFAULTFONT", &SETKALDEFAULTFONT, 75),
      Export("KALGETEFFECTIVEFONT", &KALGETEFFECTIVEFONT, 109),
      Export("KALSETZOOM", &KALSETZOOM, 116),
      Export("KALSETCHARAUXID", &KALSETCHARAUXID, 153),
      Export("FONTPARAM", &FONTPARAM, 196),
      Export("ZOOMPARAM", &ZOOMPARAM, 213),
      Export("PARABOXPARAM", &PARABOXPARAM),
      Export("PARASPACEPARAM", &PARASPACEPARAM),
      Export("SETTABPARAM", &SETTABPARAM),
      Export("KALCREATETABLE", &KALCREATETABLE),
      Export("KALPOSTABLE", &KALPOSTABLE),
      Export("KALINSERTTABLEROW", &KALINSERTTABLEROW),
      Export("KALINSERTTABLECOL", &KALINSERTTABLECOL),
      Export("KALDELETECELLS", &KALDELETECELLS),
      Export("KALSETTABLECOLWIDTH", &KALSETTABLECOLWIDTH),
      Export("TABLEPARAM", &TABLEPARAM),
      Export("DELETECELLSPARAM", &DELETECELLSPARAM),
      Export("EDITSTYLEPARAM", &EDITSTYLEPARAM),
      Export("SELECTSTYLEPARAM", &SELECTSTYLEPARAM),
      Export("KALEDITSTYLE", &KALEDITSTYLE),
      Export("KALSELECTCHARSTYLE", &KALSELECTCHARSTYLE),
      Export("KALSELECTPARASTYLE", &KALSELECTPARASTYLE),
      Export("CLEARTABPARAM", &CLEARTABPARAM),
      Export("KALMENUENABLE", &KALMENUENABLE, 51),
      Export("KALMENUSELECT", &KALMENUSELECT, 52),
      Export("KALREGISTERVBXCALLBACK", &KALREGISTERVBXCALLBACK),
      Export("KALGETVBXCALLBACK", &KALGETVBXCALLBACK),
      Export("KALREGISTERMSGCALLBACK", &KALREGISTERMSGCALLBACK),
      Export("KALSETPARENTPTR", &KALSETPARENTPTR),
      Export("KALGETPARENTPTR", &KALGETPARENTPTR),
      Export("KALSETAPPMEMORY", &KALSETAPPMEMORY),
      Export("KALGETAPPMEMORY", &KALGETAPPMEMORY),
      Export("KALSETDEFTABWIDTH", &KALSETDEFTABWIDTH),
      Export("KALSETBORDERCOLOR", &KALSETBORDERCOLOR),
      Export("KALSETMARGIN", &KALSETMARGIN),
      Export("KALENABLESPEEDKEY", &KALENABLESPEEDKEY),
      Export("KALENABLEREFRESH", &KALENABLEREFRESH),
      Export("KALGETREADONLY", &KALGETREADONLY),
      Export("KALSETREADONLY", &KALSETREADONLY),
      Export("KALSETMODIFY", &KALSETMODIFY),
      Export("KALISMODIFY", &KALISMODIFY),
      Export("KALSETOUTPUTFORMAT", &KALSETOUTPUTFORMAT),
      Export("KALREWRAP", &KALREWRAP),
      Export("KALSHRINKFONTTABLE", &KALSHRINKFONTTABLE),
      Export("KALCOMMAND", &KALCOMMAND),
      Export("INSERTKALTEXT", &INSERTKALTEXT),
      Export("KALINSERTTEXT", &KALINSERTTEXT),
      Export("KALAPPENDTEXT", &KALAPPENDTEXT),
      Export("KALAPPENDTEXTEX", &KALAPPENDTEXTEX),
      Export("KALINSERTLINE", &KALINSERTLINE),
      Export("KALGETLINE", &KALGETLINE),
      Export("GETKALLINE", &GETKALLINE),
      Export("KALSETLINE", &KALSETLINE),
      Export("SETKALLINE", &SETKALLINE),
      Export("KALGETLINEINFO", &KALGETLINEINFO),
      Export("SELECTKALTEXT", &SELECTKALTEXT),
      Export("DESELECTKALTEXT", &DESELECTKALTEXT),
      Export("SETKALCURSORPOS", &SETKALCURSORPOS),
      Export("GETKALCURSORPOS", &GETKALCURSORPOS),
      Export("GETKALBUFFER", &GETKALBUFFER),
      Export("SETKALBUFFER", &SETKALBUFFER),
      Export("SAVEKALFILE", &SAVEKALFILE),
      Export("READKALFILE", &READKALFILE),
      Export("KALFILETOMEM", &KALFILETOMEM),
      Export("INSERTRTFBUF", &INSERTRTFBUF, 10),
      Export("KALINSERTRTFFILE", &KALINSERTRTFFILE, 177),
      Export("STRTOHANDLE", &STRTOHANDLE),
      Export("STRTOHANDLEINCHUNKS", &STRTOHANDLEINCHUNKS),
      Export("HANDLETOSTR", &HANDLETOSTR),
      Export("HANDLETOSTRINCHUNKS", &HANDLETOSTRINCHUNKS),
      Export("GETKALFIELDSALT", &GETKALFIELDSALT),
      Export("GETKALFIELDS", &GETKALFIELDS),
      Export("SETKALFIELDS", &SETKALFIELDS),
      Export("GETFONTINFO", &GETFONTINFO),
      Export("KALGETFONTSTYLEID", &KALGETFONTSTYLEID),
      Export("KALGETTEXTCOLOR", &KALGETTEXTCOLOR),
      Export("KALCELLBORDER", &KALCELLBORDER),
      Export("KALCELLSHADING", &KALCELLSHADING),
      Export("KALROWHEIGHT", &KALROWHEIGHT),
      Export("KALROWPOSITION", &KALROWPOSITION),
      Export("KALSETCELLINFO", &KALSETCELLINFO),
      Export("KALGETCELLINFO", &KALGETCELLINFO),
      Export("KALGETCELLINFO2", &KALGETCELLINFO2),
      Export("KALGETROWINFO", &KALGETROWINFO),
      Export("KALCREATECELLID", &KALCREATECELLID),
      Export("KALSETHTMLTBLWIDTH", &KALSETHTMLTBLWIDTH),
      Export("KALEQUATEHTMLTABLE", &KALEQUATEHTMLTABLE),
      Export("KALADJUSTHTMLTABLE", &KALADJUSTHTMLTABLE),
      Export("KALHTMLCELLWIDTHFLAG", &KALHTMLCELLWIDTHFLAG),
      Export("CELLBORDERPARAM", &CELLBORDERPARAM),
      Export("CELLSHADINGPARAM", &CELLSHADINGPARAM),
      Export("ROWHEIGHTPARAM", &ROWHEIGHTPARAM),
      Export("ROWPOSITIONPARAM", &ROWPOSITIONPARAM),
      Export("CELLWIDTHFLAGPARAM", &CELLWIDTHFLAGPARAM),
  };
}

// Registers the module when the library is loaded and builds the library state.
struct LibraryLoad {
  // Runs both halves of the start in a fixed order: registration yields the instance handle, and
  // InitLibrary needs that handle to load the menu and register the window class.
  LibraryLoad() {
    // ExitLibrary is handed over as a callback, so the module registration holds the matching end
    // of this start. The lambda drops its int16_t result, which is 1 in any case.
    HINSTANCE instance =
        platform::RegisterModule("VLKAL16.DLL", ExportTable(), [] { ExitLibrary(); });
    InitLibrary(instance);
  }
};

// Nothing refers to this object by name; it exists for its constructor, which runs during static
// initialization. Removing it as unused would drop both the registration and the state setup.
// Because the order of initialization between source files is not fixed, code reached from
// InitLibrary must not count on another file's dynamically initialized globals being ready.
const LibraryLoad g_libraryLoad;

}  // namespace

// Sets the shared record field by field instead of clearing it as a whole. Fields not listed here,
// such as sharedMemDC and the windowSlots array, are zero at first only because the record has
// static storage. The result is 1 whatever the steps below answer, so a caller cannot read a
// failed menu load or class registration from it.
int16_t InitLibrary(HINSTANCE hInstance) {
  LibraryState& lib = Lib();
  FillMessageTexts(lib);
  lib.lastMessageCode = 0;
  // One zero byte makes the tag an empty string; the other 99 characters are left as they are.
  lib.lastMessageTag[0] = 0;

  // Kept because ExitLibrary must name the same instance when it unregisters the class.
  lib.hLibInstance = hInstance;
  lib.printAbortDialog = HWND{};
  // The count has to start at zero, since the shared GDI objects are made for the first window and
  // freed with the last one.
  lib.openWindowCount = 0;
  lib.windowSlotsUsed = 0;
  lib.oleTaskCount = 0;
  lib.fontCache = nullptr;
  lib.fontCacheBlock = HGLOBAL{};
  lib.fontCacheCount = 0;
  lib.oleStorageCounter = 0;
  lib.defaultFlags = 0;
  // A zero first character is enough to make each of the three 60-character names read as empty.
  lib.defPrinterDevice[0] = lib.defPrinterDriver[0] = lib.defPrinterPort[0] = 0;

  // Fills all 100 entries: index 19 gets the last standard colour, RGB(160, 160, 164), and indexes
  // 20 to 99 get 0. That is the same value as black at index 0, so an unused entry can be told
  // only by the counts, not by its content.
  for (int i = 0; i < kColorTable; i++) lib.colorTable[i] = i < kStdColors ? kStandardColors[i] : 0;
  // Both counts start at 20, meaning that the table holds the standard colours and nothing added
  // to them yet.
  lib.stdColorCount = lib.colorCount = kStdColors;

  // Only null handles are stored here; the bitmaps and cursors themselves are not made until a
  // window needs them.
  for (auto& b : lib.sharedBitmaps) b = HBITMAP{};
  for (auto& c : lib.sharedCursors) c = HCURSOR{};

  // The resources are registered under this instance before LoadMenu looks up "KalMenu" under it,
  // so these calls must stay above that line.
  RegisterMenuResources(hInstance);
  RegisterBitmapResources(hInstance);
  RegisterCursorResources(hInstance);
  RegisterDialogResources(hInstance);
  lib.hControlMenu = LoadMenu(hInstance, "KalMenu");  // missing: windows get no menu

  WNDCLASS wc{};
  // A class that already exists under this name is left alone, because registering the same name
  // again for the instance would fail.
  if (!GetClassInfo(hInstance, KAL_CLASS_NAME, &wc)) {
    // The structure has just been passed to GetClassInfo, so it is zeroed again before the fields
    // are filled in.
    wc = WNDCLASS{};
    wc.style = kClassStyle;
    wc.lpfnWndProc = KALWNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 4;  // window long 0: the window's state
    wc.hInstance = hInstance;
    // A null instance asks for the system's predefined icon, and likewise for the cursor below.
    // Both are shared objects, so ExitLibrary has nothing to destroy for them.
    wc.hIcon = LoadIcon(HINSTANCE{}, IDI_APPLICATION);
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    // Stock brushes belong to the system and need no DeleteObject when the class goes.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The class brings no menu of its own; the control menu is loaded separately into
    // hControlMenu.
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = KAL_CLASS_NAME;
    RegisterClass(&wc);  // a failure shows when a window is created
  }

  // The speller is not loaded at the start. These fields only record that no attempt was made and
  // that there is no module or entry point to use.
  lib.spellerTried = 0;
  lib.spellerLibrary = HINSTANCE{};
  for (auto& e : lib.spellerEntries) e = nullptr;
  return 1;
}

// Undoes InitLibrary: first the kept merge window, then the menu and the speller, and the window
// class last. The menu and speller handles are set to null once released, so a second call does
// not release them twice.
int16_t ExitLibrary() {
  LibraryState& lib = Lib();
  // The document merge printing keeps is a window of the class that goes below.
  FreeKeptMergeWindow();
  if (lib.hControlMenu != HMENU{}) {
    DestroyMenu(lib.hControlMenu);
    lib.hControlMenu = HMENU{};
  }
  // LoadLibrary answers values below 32 as error codes; only a real module is released.
  if (static_cast<uint16_t>(lib.spellerLibrary) >= 32) FreeLibrary(lib.spellerLibrary);
  // The entry pointers lead into the module just released, so they are cleared together with its
  // handle; a call through an old one would jump into unloaded code.
  lib.spellerLibrary = HINSTANCE{};
  for (auto& e : lib.spellerEntries) e = nullptr;
  // Windows refuses to unregister a class while a window of it still exists, which is why this
  // comes after the kept merge window is freed. The result is not checked.
  UnregisterClass(KAL_CLASS_NAME, lib.hLibInstance);
  return 1;
}

}  // namespace kal

extern "C" {

// There is no work left to do here, since g_libraryLoad has already registered the module and
// built the state. The fixed 1 says nothing about whether the menu or the window class was
// obtained.
int16_t LOADKALCONTROL() { return 1; }

// A constant that reads no library state, so the answer is the same before, between and after
// windows.
int16_t KALDATAVERSION() { return 101; }

}  // extern "C"
