// The common dialogs. Each one asks the scripted user, as a person would answer it.
#pragma once

#include "windef.h"
#include "drivinit.h"

extern "C" {

// Declares the colour, print and file dialogs as one pattern: the caller fills a structure, passes
// its address, and reads the answers from that same structure. Flags goes both ways too, carrying
// options in and choices out. When a call answers FALSE, CommDlgExtendedError tells a cancelled
// dialog from a failed one. The hook types are aliases of one signature, so the compiler does not
// tell them apart.
typedef UINT (*LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LPCCHOOKPROC LPCFHOOKPROC;
typedef LPCCHOOKPROC LPOFNHOOKPROC;
typedef LPCCHOOKPROC LPPRINTHOOKPROC;
typedef LPCCHOOKPROC LPSETUPHOOKPROC;

// ---- Colour -----------------------------------------------------------------------------
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040

typedef struct tagCHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  // Typed HWND, unlike the HINSTANCE of the other two structures, so a module handle needs a cast
  // here.
  HWND hInstance;
  // With CC_RGBINIT this is also the colour the dialog starts from.
  COLORREF rgbResult;
  // Points to the caller's own array, which must hold all 16 entries.
  COLORREF* lpCustColors;  // 16 custom colours
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
} CHOOSECOLOR, *LPCHOOSECOLOR;

VLPLATFORM_API BOOL ChooseColor(CHOOSECOLOR* cc);

// ---- Print ------------------------------------------------------------------------------
#define PD_ALLPAGES 0x00000000
// PD_ALLPAGES is 0 and cannot be tested with &; all pages means that neither this bit nor
// PD_PAGENUMS is set.
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
// Asks for the default printer's blocks without showing a dialog; by the Windows contract hDevMode
// and hDevNames must both be null on entry.
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_ENABLESETUPHOOK 0x00002000
#define PD_ENABLEPRINTTEMPLATE 0x00004000
#define PD_ENABLESETUPTEMPLATE 0x00008000
#define PD_ENABLEPRINTTEMPLATEHANDLE 0x00010000
#define PD_ENABLESETUPTEMPLATEHANDLE 0x00020000
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000

typedef struct tagPD {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;   // DEVMODE block, made when null
  HGLOBAL hDevNames;  // DEVNAMES block, made when null
  // Filled for PD_RETURNDC or PD_RETURNIC; the caller then owns it and ends it with DeleteDC.
  HDC hDC;
  DWORD Flags;
  // The page range counts only together with PD_PAGENUMS.
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPrintHook;
  LPSETUPHOOKPROC lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
} PRINTDLG, *LPPRINTDLG;

// A bit for wDefault in DEVNAMES, not for the dialog's Flags.
#define DN_DEFAULTPRN 0x0001

#pragma pack(push, 1)
// Offsets, from the start of the block, of the driver, device and port names that follow.
typedef struct tagDEVNAMES {
  // With the names right after the header, "HPPCL" starts at 8, "PCL Laser Printer" at 8 + 6 = 14
  // and the port at 14 + 18 = 32, ending zeros counted.
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
} DEVNAMES, *LPDEVNAMES;
#pragma pack(pop)
static_assert(sizeof(DEVNAMES) == 8);

VLPLATFORM_API BOOL PrintDlg(PRINTDLG* pd);

// ---- Open and save ----------------------------------------------------------------------
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
// Set by the dialog on return, when the chosen extension differs from lpstrDefExt.
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000

typedef struct tagOFN {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of zero-ended texts, ended by an empty one
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  // Counts filter pairs from 1; 0 stands for the custom filter.
  DWORD nFilterIndex;
  // Both the name first offered and the buffer for the answer, so it must be writable, hold
  // nMaxFile characters and start with a zero when no name is offered.
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  // Positions within lpstrFile: for C:\DOC\A.TXT the name starts at 7 and the extension, after its
  // dot, at 9.
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
} OPENFILENAME, *LPOPENFILENAME;

VLPLATFORM_API BOOL GetOpenFileName(OPENFILENAME* ofn);
VLPLATFORM_API BOOL GetSaveFileName(OPENFILENAME* ofn);
// By the Windows contract 0 is success, a negative value a bad name, and a positive one the buffer
// size needed, hence the signed result.
VLPLATFORM_API short GetFileTitle(LPCSTR file, LPSTR title, WORD size);

// ---- Errors -----------------------------------------------------------------------------
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_LOCKRESFAILURE 0x0008
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_MEMLOCKFAILURE 0x000A
#define CDERR_NOHOOK 0x000B
// The top hex digit names the family: 1 print, 2 font, 3 file, 5 colour, and 0 for errors common
// to all. CDERR_DIALOGFAILURE, 0xFFFF, stands outside this scheme.
#define PDERR_PRINTERCODES 0x1000
#define PDERR_SETUPFAILURE 0x1001
#define PDERR_PARSEFAILURE 0x1002
#define PDERR_RETDEFFAILURE 0x1003
#define PDERR_LOADDRVFAILURE 0x1004
#define PDERR_GETDEVMODEFAIL 0x1005
#define PDERR_INITFAILURE 0x1006
#define PDERR_NODEVICES 0x1007
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_DNDMMISMATCH 0x1009
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_PRINTERNOTFOUND 0x100B
#define CFERR_CHOOSEFONTCODES 0x2000
#define CFERR_NOFONTS 0x2001
#define CFERR_MAXLESSTHANMIN 0x2002
#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003
#define CCERR_CHOOSECOLORCODES 0x5000

// The error of the last common dialog that answered FALSE; 0 when the user cancelled.
VLPLATFORM_API DWORD CommDlgExtendedError();

}  // extern "C"
