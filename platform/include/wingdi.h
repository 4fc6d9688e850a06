// GDI: device contexts, coordinates, drawing objects, drawing, fonts and text, bitmaps and
// device-independent bitmaps, metafiles, palettes, regions and printing.
#pragma once

#include "windef.h"

extern "C" {

// ---- Records ----------------------------------------------------------------------------
#define LF_FACESIZE 32
// Both sizes count the ending zero, so a face name holds at most 31 characters and a full name 63.
// They also fix the packed records' sizes: changing LF_FACESIZE breaks the LOGFONT assertion
// below.
#define LF_FULLFACESIZE 64

#pragma pack(push, 1)

// Packed to 50 bytes: five 16-bit numbers (10), eight single bytes (8) and the 32-byte face name.
// Stored records rely on this layout, so fields may not be reordered or widened.
typedef struct tagLOGFONT {
  int16_t lfHeight;  // < 0 character height, > 0 cell height, 0 default
  int16_t lfWidth;
  int16_t lfEscapement;  // tenths of a degree
  int16_t lfOrientation;
  int16_t lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  // One of the pitch values in the low two bits joined with an FF_ family in the high four, for
  // example VARIABLE_PITCH | FF_ROMAN = 0x12.
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT;

// Packed to 31 bytes: eight 16-bit numbers, nine bytes, then three 16-bit numbers. tmOverhang
// therefore sits at the odd offset 25; with natural alignment it would move to 26 and the record
// would grow to 32.
typedef struct tagTEXTMETRIC {
  int16_t tmHeight;
  int16_t tmAscent;
  int16_t tmDescent;
  // Part of tmHeight, not added to it. Character height is tmHeight - tmInternalLeading: a 16-unit
  // cell with 3 units of internal leading has characters 13 high, which is what lfHeight = -13
  // asks for.
  int16_t tmInternalLeading;
  int16_t tmExternalLeading;
  int16_t tmAveCharWidth;
  int16_t tmMaxCharWidth;
  int16_t tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  // Read with the TMPF_ bits, whose lowest is the reverse of its name: by Windows' convention
  // TMPF_FIXED_PITCH is set for a variable-pitch font and clear for a fixed-pitch one.
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int16_t tmOverhang;
  int16_t tmDigitizedAspectX;
  int16_t tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC;

// Repeats the fields of TEXTMETRIC in the same order, so the first 31 bytes can be read through a
// TEXTMETRIC pointer, which is the type the font callbacks declare. The ntm fields start at offset
// 31; a change to one record's shared part must be made in both.
typedef struct tagNEWTEXTMETRIC {
  int16_t tmHeight;
  int16_t tmAscent;
  int16_t tmDescent;
  int16_t tmInternalLeading;
  int16_t tmExternalLeading;
  int16_t tmAveCharWidth;
  int16_t tmMaxCharWidth;
  int16_t tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int16_t tmOverhang;
  int16_t tmDigitizedAspectX;
  int16_t tmDigitizedAspectY;
  DWORD ntmFlags;
  WORD ntmSizeEM;
  WORD ntmCellHeight;
  WORD ntmAvgWidth;
} NEWTEXTMETRIC, *LPNEWTEXTMETRIC;

// The LOGFONT comes first, so the LOGFONT pointer a family callback receives can be cast to this
// record to reach the full name and style. Packed size is 50 + 64 + 32 = 146 bytes.
typedef struct tagENUMLOGFONT {
  LOGFONT elfLogFont;
  char elfFullName[LF_FULLFACESIZE];
  char elfStyle[LF_FACESIZE];
} ENUMLOGFONT, *LPENUMLOGFONT;

// Packed to 10 bytes: the style word, a 4-byte POINT and the colour. The colour stays 4 bytes wide
// at offset 6, where natural alignment would put it at 8.
typedef struct tagLOGPEN {
  WORD lopnStyle;
  POINT lopnWidth;  // x is the width
  COLORREF lopnColor;
} LOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
  WORD lbStyle;
  // Read as a colour for solid and hatched brushes. For BS_DIBPATTERN Windows takes the low word
  // as DIB_RGB_COLORS or DIB_PAL_COLORS instead.
  COLORREF lbColor;
  int16_t lbHatch;  // hatch style; for BS_PATTERN the bitmap handle's value
} LOGBRUSH, *LPLOGBRUSH;

// Blue comes first, the reverse of a COLORREF in little-endian memory. RGB(1, 2, 3) is 0x00030201
// and lies as 01 02 03 00, while the same colour here lies as 03 02 01 00, so casting between them
// swaps red and blue.
typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;

// Colour table entry of the core bitmap format. It has no reserved byte, so the table steps by 3
// bytes and cannot be walked as RGBQUADs.
typedef struct tagRGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
} RGBTRIPLE;

// Packing keeps this at the 14 bytes found in bitmap files. Without it bfSize would move from
// offset 2 to 4 and each later field would be read from the wrong place.
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;  // "BM"
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  // Counted from the start of the file, not from the end of the headers. With a 40-byte info
  // header and 256 colours the pixels usually start at 14 + 40 + 256 * 4 = 1078.
  DWORD bfOffBits;
} BITMAPFILEHEADER, *LPBITMAPFILEHEADER;

typedef struct tagBITMAPINFOHEADER {
  // Tells the two header kinds apart: 40 here, 12 for BITMAPCOREHEADER. It must be read before any
  // other field, since the width and height that follow differ in size between the two.
  DWORD biSize;
  LONG biWidth;
  // Positive for the usual bottom-up bitmap, whose first stored row is the lowest one on screen.
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  // May be 0 for BI_RGB, where the size follows from the dimensions. Rows are padded to 4 bytes: a
  // row 5 pixels wide at 24 bits takes ((5 * 24 + 31) / 32) * 4 = 16 bytes, not 15.
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // 0 means the full table for the bit count, for example 256 entries at 8 bits, so it cannot be
  // used directly as the number of entries.
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER;

// The 12-byte older header. Width and height are unsigned 16-bit values, and there is no
// compression or colour count field, so the length of the colour table follows from bcBitCount
// alone.
typedef struct tagBITMAPCOREHEADER {
  DWORD bcSize;
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
} BITMAPCOREHEADER, *LPBITMAPCOREHEADER;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // First entry of a table as long as the bitmap needs. sizeof counts just one, so a block for 256
  // colours needs 40 + 256 * 4 = 1064 bytes. With DIB_PAL_COLORS the table holds 16-bit palette
  // indexes in place of RGBQUADs.
  RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO;

typedef struct tagBITMAPCOREINFO {
  BITMAPCOREHEADER bmciHeader;
  // First entry of a table that runs on past the record; 16 colours need 12 + 16 * 3 = 60 bytes.
  RGBTRIPLE bmciColors[1];
} BITMAPCOREINFO, *LPBITMAPCOREINFO;

// Red comes first, as in a COLORREF's bytes and unlike RGBQUAD, so copying a DIB colour table into
// a palette has to swap red and blue entry by entry.
typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  // 0 or one of the PC_ values; PC_RESERVED marks an entry that AnimatePalette may change.
  BYTE peFlags;
} PALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
  WORD palVersion;  // 0x300
  WORD palNumEntries;
  // palNumEntries entries follow, of which sizeof counts one. A 256-colour palette needs 4 + 256 *
  // 4 = 1028 bytes.
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *LPLOGPALETTE;

// A metafile in a clipboard block: mapping mode, extent (HIMETRIC for MM_ANISOTROPIC and
// MM_ISOTROPIC, negative for a suggested aspect ratio only) and the metafile.
typedef struct tagMETAFILEPICT {
  int16_t mm;
  int16_t xExt;
  int16_t yExt;
  HMETAFILE hMF;
} METAFILEPICT, *LPMETAFILEPICT;

// Packed to 18 bytes, which are the 9 words mtHeaderSize states. Sizes in here count 16-bit words,
// so they have to be doubled for byte offsets.
typedef struct tagMETAHEADER {
  WORD mtType;        // 1 memory, 2 disk
  WORD mtHeaderSize;  // in words: 9
  WORD mtVersion;     // 0x300
  DWORD mtSize;       // in words, the whole metafile
  // The number of slots the handle table needs for playback, which is the most objects that exist
  // at one time rather than the number of create records.
  WORD mtNoObjects;
  DWORD mtMaxRecord;  // in words
  WORD mtNoParameters;
} METAHEADER;

// Records follow one another without gaps, so the next one lies rdSize * 2 bytes on. The head
// alone is 3 words: a META_LINETO with two parameters has rdSize 5 and takes 10 bytes. A size
// below 3 would not move a reader past the head. The closing record has rdSize 3 and function 0.
typedef struct tagMETARECORD {
  DWORD rdSize;  // in words, with this header
  WORD rdFunction;
  // First of rdSize - 3 parameter words. They are generally stored in the reverse order of the
  // call's arguments, so META_LINETO holds y in rdParm[0] and x in rdParm[1].
  WORD rdParm[1];
} METARECORD, *LPMETARECORD;

#pragma pack(pop)

// These sizes pin the layouts that travel in files, resources and global blocks. If one fails, a
// field type or the packing has changed and existing data would be misread.
static_assert(sizeof(LOGFONT) == 50);
static_assert(sizeof(TEXTMETRIC) == 31);
static_assert(sizeof(LOGPEN) == 10);
static_assert(sizeof(LOGBRUSH) == 8);
static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(BITMAPCOREHEADER) == 12);
static_assert(sizeof(METAFILEPICT) == 8);
static_assert(sizeof(METAHEADER) == 18);

// Not stored: bmBits is a native pointer.
typedef struct tagBITMAP {
  int bmType;
  int bmWidth;
  int bmHeight;
  // Rows of a device bitmap are padded to 16 bits, not to the 32 bits of a DIB: 17 pixels at 1 bit
  // need 3 bytes and take 4.
  int bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
} BITMAP, *LPBITMAP;

typedef struct tagHANDLETABLE {
  // First of a run of slots whose length comes separately, as the objects argument of the
  // enumeration callback and of PlayMetaFileRecord.
  HGDIOBJ objectHandle[1];
} HANDLETABLE, *LPHANDLETABLE;

typedef struct tagDOCINFO {
  // The caller sets this to sizeof(DOCINFO). The pointers are native, so the value depends on the
  // build and must not be written as a constant.
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;  // a file name to print into, null for the spool folder
} DOCINFO, *LPDOCINFO;

// A callback answers nonzero to go on and 0 to stop the enumeration; the enumerating call then
// answers the last value returned. fontType is a mix of the _FONTTYPE bits.
typedef int (*FONTENUMPROC)(const LOGFONT*, const TEXTMETRIC*, int fontType, LPARAM data);
typedef int (*OLDFONTENUMPROC)(const LOGFONT*, const TEXTMETRIC*, int fontType, LPARAM data);
// Called once per record, normally handing it on to PlayMetaFileRecord with the same handle table.
// Answering 0 ends the enumeration.
typedef int (*MFENUMPROC)(HDC, HANDLETABLE*, METARECORD*, int objects, LPARAM data);
// Answers nonzero to let the print job go on and 0 to cancel it. error is 0 or an SP_ code such as
// SP_OUTOFDISK.
typedef BOOL (*ABORTPROC)(HDC, int error);
typedef void (*LINEDDAPROC)(int x, int y, LPARAM data);

// ---- Device contexts --------------------------------------------------------------------
VLPLATFORM_API HDC GetDC(HWND hwnd);
VLPLATFORM_API HDC GetWindowDC(HWND hwnd);
// Gives back a context from GetDC or GetWindowDC. Contexts made by CreateDC, CreateIC or
// CreateCompatibleDC end with DeleteDC instead.
VLPLATFORM_API int ReleaseDC(HWND hwnd, HDC dc);
// driver "DISPLAY", a printer driver name, or "DIB" (device: null, output: null, init: a
// locked packed DIB to draw on).
VLPLATFORM_API HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
VLPLATFORM_API HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
// A new memory context holds a 1x1 monochrome bitmap, so a bitmap has to be selected before
// drawing shows anything useful. Passing this context, still in that state, to
// CreateCompatibleBitmap gives a monochrome bitmap; pass the screen's context for colour.
VLPLATFORM_API HDC CreateCompatibleDC(HDC dc);
VLPLATFORM_API BOOL DeleteDC(HDC dc);
VLPLATFORM_API HDC ResetDC(HDC dc, const void* devMode);
VLPLATFORM_API int SaveDC(HDC dc);
// Restoring drops the restored state and those saved after it. After three saves, -1 brings back
// the third and 1 brings back the first, leaving nothing saved.
VLPLATFORM_API BOOL RestoreDC(HDC dc, int saved);  // saved < 0: relative to the newest

#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108

// Answers for the TECHNOLOGY index. They share the DT_ prefix with the DrawText flags but not
// their meaning: DT_RASDISPLAY and DT_CENTER are both 1.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#define DT_METAFILE 5
#define DT_DISPFILE 6

#define RC_NONE 0x0000
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_GDI20_OUTPUT 0x0010
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000

#define TC_OP_CHARACTER 0x0001
#define TC_CP_STROKE 0x0004
#define TC_CR_90 0x0008
#define TC_CR_ANY 0x0010
#define TC_SF_X_YINDEP 0x0020
#define TC_SA_DOUBLE 0x0040
#define TC_SA_INTEGER 0x0080
#define TC_SA_CONTIN 0x0100
#define TC_EA_DOUBLE 0x0200
#define TC_IA_ABLE 0x0400
#define TC_UA_ABLE 0x0800
#define TC_SO_ABLE 0x1000
#define TC_RA_ABLE 0x2000
#define TC_VA_ABLE 0x4000

VLPLATFORM_API int GetDeviceCaps(HDC dc, int index);

// ---- Coordinates ------------------------------------------------------------------------
#define MM_TEXT 1
// In the metric, English and twips modes y grows upwards, so positions below the origin are
// negative. MM_TEXT, one unit per pixel, has y growing downwards.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

VLPLATFORM_API int SetMapMode(HDC dc, int mode);
VLPLATFORM_API int GetMapMode(HDC dc);
// The Win16 calls answer the old value packed as MAKELONG(x, y).
VLPLATFORM_API DWORD SetWindowOrg(HDC dc, int x, int y);
// Both halves are signed 16-bit numbers. An origin of (-1, 2) comes as 0x0002FFFF, and LOWORD
// gives 65535 until it is cast to int16_t.
VLPLATFORM_API DWORD GetWindowOrg(HDC dc);
VLPLATFORM_API DWORD OffsetWindowOrg(HDC dc, int dx, int dy);
// A logical point maps as (logical - window origin) * viewport extent / window extent + viewport
// origin. With window origin 10, extents 100 and 200 and viewport origin 5, x = 60 becomes 50 * 2
// + 5 = 105.
VLPLATFORM_API DWORD SetViewportOrg(HDC dc, int x, int y);
VLPLATFORM_API DWORD GetViewportOrg(HDC dc);
VLPLATFORM_API DWORD OffsetViewportOrg(HDC dc, int dx, int dy);
// Extents can be changed only in MM_ISOTROPIC and MM_ANISOTROPIC; the other modes fix them. In
// MM_ISOTROPIC set the window extent before the viewport extent, because the viewport is adjusted
// to keep both axes at the same scale.
VLPLATFORM_API DWORD SetWindowExt(HDC dc, int x, int y);
VLPLATFORM_API DWORD GetWindowExt(HDC dc);
VLPLATFORM_API DWORD ScaleWindowExt(HDC dc, int xNum, int xDenom, int yNum, int yDenom);
VLPLATFORM_API DWORD SetViewportExt(HDC dc, int x, int y);
VLPLATFORM_API DWORD GetViewportExt(HDC dc);
VLPLATFORM_API DWORD ScaleViewportExt(HDC dc, int xNum, int xDenom, int yNum, int yDenom);
// Converts the array in place. POINT holds 16-bit values, so results outside -32768 to 32767
// cannot be represented.
VLPLATFORM_API BOOL LPtoDP(HDC dc, LPPOINT points, int count);
VLPLATFORM_API BOOL DPtoLP(HDC dc, LPPOINT points, int count);
VLPLATFORM_API DWORD SetBrushOrg(HDC dc, int x, int y);
VLPLATFORM_API DWORD GetBrushOrg(HDC dc);
VLPLATFORM_API DWORD GetCurrentPosition(HDC dc);
VLPLATFORM_API DWORD GetDCOrg(HDC dc);

// ---- Objects ----------------------------------------------------------------------------
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Indexes for GetStockObject. Pens, brushes, fonts and the palette share one number range, and 9
// is not assigned, so a loop over the range has to allow for a gap.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

#define OBJ_PEN 1
#define OBJ_BRUSH 2

// Width is in logical units, and 0 gives a line one device pixel wide in any mapping mode. Dashed
// and dotted styles apply to pens one pixel wide; thicker ones draw solid.
VLPLATFORM_API HPEN CreatePen(int style, int width, COLORREF color);
VLPLATFORM_API HPEN CreatePenIndirect(const LOGPEN* pen);
VLPLATFORM_API HBRUSH CreateSolidBrush(COLORREF color);
VLPLATFORM_API HBRUSH CreateHatchBrush(int style, COLORREF color);
VLPLATFORM_API HBRUSH CreatePatternBrush(HBITMAP bitmap);
VLPLATFORM_API HBRUSH CreateDIBPatternBrush(HGLOBAL packedDib, UINT usage);
VLPLATFORM_API HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
VLPLATFORM_API HGDIOBJ GetStockObject(int index);
// Answers the object that was selected before. Keep it and select it back before deleting the new
// one, since an object must not be deleted while a context holds it. For a region the answer is a
// complexity code such as SIMPLEREGION, not a handle.
VLPLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
VLPLATFORM_API BOOL DeleteObject(HGDIOBJ object);
// What lands in the buffer depends on the object: a LOGPEN, LOGBRUSH, LOGFONT or BITMAP, or for a
// palette just the 16-bit number of entries. size limits the bytes written.
VLPLATFORM_API int GetObject(HGDIOBJ object, int size, void* buffer);
VLPLATFORM_API BOOL UnrealizeObject(HGDIOBJ object);
VLPLATFORM_API int EnumObjects(HDC dc, int type, FARPROC proc, LPARAM data);

// ---- Colours and palettes ---------------------------------------------------------------
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04
// All bits set, which no RGB value can equal because RGB leaves the top byte 0. GetPixel uses it
// for points outside the clipping region.
#define CLR_INVALID 0xFFFFFFFF

VLPLATFORM_API COLORREF SetBkColor(HDC dc, COLORREF color);
VLPLATFORM_API COLORREF GetBkColor(HDC dc);
VLPLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF color);
VLPLATFORM_API COLORREF GetTextColor(HDC dc);
#define TRANSPARENT 1
#define OPAQUE 2
VLPLATFORM_API int SetBkMode(HDC dc, int mode);
VLPLATFORM_API int GetBkMode(HDC dc);
VLPLATFORM_API COLORREF GetNearestColor(HDC dc, COLORREF color);

VLPLATFORM_API HPALETTE CreatePalette(const LOGPALETTE* palette);
VLPLATFORM_API HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// Maps the palette chosen by SelectPalette to the device, so it has to come after that call and
// before drawing that relies on the palette's colours.
VLPLATFORM_API UINT RealizePalette(HDC dc);
VLPLATFORM_API UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
VLPLATFORM_API UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                                      PALETTEENTRY* entries);
VLPLATFORM_API UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                                      const PALETTEENTRY* entries);
VLPLATFORM_API BOOL ResizePalette(HPALETTE palette, UINT entries);
// Changes just the entries created with PC_RESERVED; others in the range stay as they are. Pixels
// already on screen change colour without being redrawn.
VLPLATFORM_API void AnimatePalette(HPALETTE palette, UINT start, UINT count,
                                   const PALETTEENTRY* entries);
VLPLATFORM_API UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
#define SYSPAL_ERROR 0
#define SYSPAL_STATIC 1
#define SYSPAL_NOSTATIC 2
VLPLATFORM_API UINT GetSystemPaletteUse(HDC dc);

// ---- Drawing ----------------------------------------------------------------------------
#define R2_BLACK 1
// Each code less 1 is a truth table, with bit (pen * 2 + destination) as the result. R2_COPYPEN is
// 13, so 12 = 1100 binary: set wherever the pen bit is 1. R2_XORPEN gives 6 = 0110, set where pen
// and destination differ.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
VLPLATFORM_API int SetROP2(HDC dc, int mode);
VLPLATFORM_API int GetROP2(HDC dc);

// Bits 16 to 23 are the truth table found by combining pattern 0xF0, source 0xCC and destination
// 0xAA. SRCPAINT is 0xCC | 0xAA = 0xEE and SRCAND is 0xCC & 0xAA = 0x88. The low word belongs to
// the code too, so the constants must be kept whole.
#define SRCCOPY 0x00CC0020L
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
#define PATCOPY 0x00F00021L
// Despite its name this one reads the source as well: pattern | ~source | destination is 0xF0 |
// 0x33 | 0xAA = 0xFB. It therefore suits BitBlt but not PatBlt, which has no source.
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

// Decides what becomes of rows and columns dropped when shrinking: BLACKONWHITE combines them with
// AND and keeps black, WHITEONBLACK uses OR and keeps white, COLORONCOLOR just leaves them out,
// which suits colour images.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
VLPLATFORM_API int SetStretchBltMode(HDC dc, int mode);
VLPLATFORM_API int GetStretchBltMode(HDC dc);

#define ALTERNATE 1
#define WINDING 2
VLPLATFORM_API int SetPolyFillMode(HDC dc, int mode);
VLPLATFORM_API int GetPolyFillMode(HDC dc);

// The Win16 MoveTo answers the previous position as MAKELONG(x, y).
VLPLATFORM_API DWORD MoveTo(HDC dc, int x, int y);
VLPLATFORM_API BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Draws from the current position up to but not including (x, y), then makes (x, y) the current
// position, so joined segments do not draw a shared point twice.
VLPLATFORM_API BOOL LineTo(HDC dc, int x, int y);
VLPLATFORM_API BOOL Polyline(HDC dc, const POINT* points, int count);
VLPLATFORM_API BOOL Polygon(HDC dc, const POINT* points, int count);
// points holds the polygons one after another and counts[i] says how many belong to polygon i, so
// the array needs as many points as the counts add up to.
VLPLATFORM_API BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons);
VLPLATFORM_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
VLPLATFORM_API BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseW,
                              int ellipseH);
VLPLATFORM_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// The first four numbers bound the ellipse. (x1, y1) and (x2, y2) need not lie on it: the lines
// from the centre through them mark the start and end, and the arc runs counterclockwise.
VLPLATFORM_API BOOL Arc(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2,
                        int y2);
VLPLATFORM_API BOOL Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2,
                        int y2);
VLPLATFORM_API BOOL Chord(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2,
                          int y2);
VLPLATFORM_API void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data);
// The right and bottom edges are left out: a rectangle from 0 to 10 covers pixels 0 to 9.
VLPLATFORM_API int FillRect(HDC dc, LPCRECT rect, HBRUSH brush);
VLPLATFORM_API int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush);
VLPLATFORM_API void InvertRect(HDC dc, LPCRECT rect);
// Drawn with XOR, so a second call with the same rectangle removes it. Calls must stay paired, and
// scrolling in between leaves marks behind.
VLPLATFORM_API void DrawFocusRect(HDC dc, LPCRECT rect);
VLPLATFORM_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
VLPLATFORM_API BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX,
                           int srcY, DWORD rop);
VLPLATFORM_API BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX,
                               int srcY, int srcWidth, int srcHeight, DWORD rop);
VLPLATFORM_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
VLPLATFORM_API COLORREF GetPixel(HDC dc, int x, int y);
#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1
VLPLATFORM_API BOOL FloodFill(HDC dc, int x, int y, COLORREF border);
// FLOODFILLBORDER spreads until it meets color, as FloodFill does. FLOODFILLSURFACE spreads over
// the connected area that has color and stops at anything else.
VLPLATFORM_API BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type);
VLPLATFORM_API BOOL ScrollDC(HDC dc, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN update,
                             LPRECT updateRect);
// USER's scrolling of a window's pixels and children; the uncovered part is invalidated.
VLPLATFORM_API void ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip);

// ---- Rectangles (USER) ------------------------------------------------------------------
VLPLATFORM_API BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
VLPLATFORM_API BOOL SetRectEmpty(LPRECT rect);
VLPLATFORM_API BOOL CopyRect(LPRECT dest, LPCRECT src);
VLPLATFORM_API BOOL IsRectEmpty(LPCRECT rect);
// Left and top belong to the rectangle, right and bottom do not: with edges 0 and 10, x = 0 is
// inside and x = 10 is outside.
VLPLATFORM_API BOOL PtInRect(LPCRECT rect, POINT point);
VLPLATFORM_API BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Moves each side by the given amount, so the width changes by twice dx: left 10, right 20 with dx
// 2 becomes 8 to 22. Negative values shrink.
VLPLATFORM_API BOOL InflateRect(LPRECT rect, int dx, int dy);
VLPLATFORM_API BOOL IntersectRect(LPRECT dest, LPCRECT a, LPCRECT b);
VLPLATFORM_API BOOL UnionRect(LPRECT dest, LPCRECT a, LPCRECT b);
// The result has to be one rectangle, so b is cut off only where it spans a in full along one
// axis. (0,0,10,10) less (5,0,10,10) gives (0,0,5,10); a b that covers just a corner leaves a
// unchanged.
VLPLATFORM_API BOOL SubtractRect(LPRECT dest, LPCRECT a, LPCRECT b);
VLPLATFORM_API BOOL EqualRect(LPCRECT a, LPCRECT b);

// ---- Regions and clipping ---------------------------------------------------------------
#define ERROR 0
// Answers of the region and clipping calls. NULLREGION means a valid but empty region and is not
// 0, so testing for nonzero does not tell whether there is any area.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

VLPLATFORM_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
VLPLATFORM_API HRGN CreateRectRgnIndirect(LPCRECT rect);
VLPLATFORM_API HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
VLPLATFORM_API HRGN CreateEllipticRgnIndirect(LPCRECT rect);
VLPLATFORM_API HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseW,
                                       int ellipseH);
VLPLATFORM_API HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
VLPLATFORM_API HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons,
                                         int fillMode);
VLPLATFORM_API void SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// dest must already be a region; its contents are replaced, and it may be the same as a or b.
// RGN_DIFF gives a without b, so their order matters there. RGN_COPY uses a alone.
VLPLATFORM_API int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
VLPLATFORM_API BOOL EqualRgn(HRGN a, HRGN b);
VLPLATFORM_API int OffsetRgn(HRGN region, int dx, int dy);
VLPLATFORM_API int GetRgnBox(HRGN region, LPRECT rect);
VLPLATFORM_API BOOL PtInRegion(HRGN region, int x, int y);
VLPLATFORM_API BOOL RectInRegion(HRGN region, LPCRECT rect);
VLPLATFORM_API BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
VLPLATFORM_API BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
VLPLATFORM_API BOOL InvertRgn(HDC dc, HRGN region);
VLPLATFORM_API BOOL PaintRgn(HDC dc, HRGN region);
// The context works on a copy, so the caller still owns the region and may delete it afterwards. A
// null region removes the clipping. Region coordinates are device units, whereas IntersectClipRect
// takes logical ones.
VLPLATFORM_API int SelectClipRgn(HDC dc, HRGN region);
VLPLATFORM_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
VLPLATFORM_API int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
VLPLATFORM_API int OffsetClipRgn(HDC dc, int dx, int dy);
VLPLATFORM_API int GetClipBox(HDC dc, LPRECT rect);
VLPLATFORM_API BOOL PtVisible(HDC dc, int x, int y);
VLPLATFORM_API BOOL RectVisible(HDC dc, LPCRECT rect);
// Window update regions (USER).
VLPLATFORM_API void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
VLPLATFORM_API void ValidateRgn(HWND hwnd, HRGN region);
VLPLATFORM_API int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
VLPLATFORM_API int ExcludeUpdateRgn(HDC dc, HWND hwnd);

// ---- Fonts and text ---------------------------------------------------------------------
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7

#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 0x10
#define CLIP_TT_ALWAYS 0x20

#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// TEXTMETRIC tmPitchAndFamily bits
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_DEVICE 0x08
#define TMPF_TRUETYPE 0x04

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// NEWTEXTMETRIC ntmFlags
#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040

// SetMapperFlags
#define ASPECT_FILTERING 0x00000001

VLPLATFORM_API HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                                BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                                BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                                BYTE pitchAndFamily, LPCSTR face);
VLPLATFORM_API HFONT CreateFontIndirect(const LOGFONT* font);
VLPLATFORM_API BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
VLPLATFORM_API int GetTextFace(HDC dc, int size, LPSTR face);
// The Win16 call answers MAKELONG(width, height) in logical units.
VLPLATFORM_API DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
VLPLATFORM_API BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, LPSIZE size);
// The range includes both ends, so widths needs last - first + 1 ints: 32 to 126 fills 95.
VLPLATFORM_API BOOL GetCharWidth(HDC dc, UINT first, UINT last, LPINT widths);
VLPLATFORM_API int EnumFonts(HDC dc, LPCSTR face, OLDFONTENUMPROC proc, LPARAM data);
VLPLATFORM_API int EnumFontFamilies(HDC dc, LPCSTR family, FONTENUMPROC proc, LPARAM data);
VLPLATFORM_API DWORD SetMapperFlags(HDC dc, DWORD flags);
VLPLATFORM_API int AddFontResource(LPCSTR file);
VLPLATFORM_API BOOL RemoveFontResource(LPCSTR file);

// These are bit fields, not separate flags. TA_CENTER (6) contains TA_RIGHT (2) and TA_BASELINE
// (0x18) contains TA_BOTTOM (8), so mask with TA_CENTER or TA_BASELINE first and compare the whole
// result.
#define TA_NOUPDATECP 0x0000
#define TA_UPDATECP 0x0001
#define TA_LEFT 0x0000
#define TA_RIGHT 0x0002
#define TA_CENTER 0x0006
#define TA_TOP 0x0000
#define TA_BOTTOM 0x0008
#define TA_BASELINE 0x0018
VLPLATFORM_API UINT SetTextAlign(HDC dc, UINT align);
VLPLATFORM_API UINT GetTextAlign(HDC dc);
VLPLATFORM_API int SetTextCharacterExtra(HDC dc, int extra);
VLPLATFORM_API int GetTextCharacterExtra(HDC dc);
VLPLATFORM_API int SetTextJustification(HDC dc, int breakExtra, int breakCount);

VLPLATFORM_API BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
#define ETO_GRAYED 0x0001
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
// advances gives the distance from each character to the next, one int per character; null uses
// the font's own widths. rect serves ETO_OPAQUE and ETO_CLIPPED.
VLPLATFORM_API BOOL ExtTextOut(HDC dc, int x, int y, UINT options, LPCRECT rect, LPCSTR text,
                               UINT count, const int* advances);
// USER's formatted text.
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
// Takes effect only together with DT_SINGLELINE, as does DT_BOTTOM.
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
// Takes the tab width from bits 8 to 15 of the format. Those same bits are DT_NOCLIP,
// DT_EXTERNALLEADING, DT_CALCRECT and DT_NOPREFIX, so these cannot be used along with it.
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
// Measures without drawing and writes the size back into rect. Wrapped text keeps the width and
// moves the bottom; a single line moves the right edge.
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_INTERNAL 0x1000
VLPLATFORM_API int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
VLPLATFORM_API BOOL GrayString(HDC dc, HBRUSH brush, FARPROC output, LPARAM data, int count, int x,
                               int y, int width, int height);
VLPLATFORM_API LONG TabbedTextOut(HDC dc, int x, int y, LPCSTR text, int count, int tabs,
                                  const int* tabStops, int tabOrigin);
VLPLATFORM_API DWORD GetTabbedTextExtent(HDC dc, LPCSTR text, int count, int tabs,
                                         const int* tabStops);

// ---- Bitmaps and device-independent bitmaps --------------------------------------------
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define CBM_INIT 0x04L

VLPLATFORM_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                    const void* bits);
VLPLATFORM_API HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
VLPLATFORM_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
VLPLATFORM_API HBITMAP CreateDiscardableBitmap(HDC dc, int width, int height);
VLPLATFORM_API HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                                      const void* bits, const BITMAPINFO* info, UINT usage);
// With null bits it fills in the header of info instead of copying pixels, so callers can ask for
// the size first. info needs room for the colour table as well as the header, and the bitmap must
// not be selected into a context.
VLPLATFORM_API int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits,
                             BITMAPINFO* info, UINT usage);
VLPLATFORM_API int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                             const BITMAPINFO* info, UINT usage);
VLPLATFORM_API int SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int srcX,
                                     int srcY, UINT start, UINT lines, const void* bits,
                                     const BITMAPINFO* info, UINT usage);
VLPLATFORM_API int StretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                                 int srcWidth, int srcHeight, const void* bits,
                                 const BITMAPINFO* info, UINT usage, DWORD rop);
VLPLATFORM_API LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, void* bits);
VLPLATFORM_API LONG SetBitmapBits(HBITMAP bitmap, DWORD bytes, const void* bits);
VLPLATFORM_API DWORD GetBitmapDimension(HBITMAP bitmap);
VLPLATFORM_API DWORD SetBitmapDimension(HBITMAP bitmap, int x, int y);
VLPLATFORM_API HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// ---- Metafiles --------------------------------------------------------------------------
// A null file name records into memory.
VLPLATFORM_API HDC CreateMetaFile(LPCSTR file);
// Ends the recording and gives the metafile; the context cannot be used after this. DeleteMetaFile
// later frees the handle.
VLPLATFORM_API HMETAFILE CloseMetaFile(HDC dc);
VLPLATFORM_API BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);
VLPLATFORM_API BOOL EnumMetaFile(HDC dc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data);
VLPLATFORM_API void PlayMetaFileRecord(HDC dc, HANDLETABLE* handles, METARECORD* record,
                                       UINT objects);
VLPLATFORM_API HMETAFILE GetMetaFile(LPCSTR file);
VLPLATFORM_API HMETAFILE CopyMetaFile(HMETAFILE metafile, LPCSTR file);
VLPLATFORM_API BOOL DeleteMetaFile(HMETAFILE metafile);
// The Win16 forms: the metafile handle becomes a global block holding its bits, and back.
VLPLATFORM_API HGLOBAL GetMetaFileBits(HMETAFILE metafile);
VLPLATFORM_API HMETAFILE SetMetaFileBits(HGLOBAL bits);
VLPLATFORM_API HMETAFILE SetMetaFileBitsBetter(HGLOBAL bits);

// ---- Metafile record functions ---------------------------------------------------------
// The function numbers of metafile records; the high byte gives the usual parameter count.
#define META_SETBKCOLOR 0x0201
#define META_SETBKMODE 0x0102
#define META_SETMAPMODE 0x0103
#define META_SETROP2 0x0104
#define META_SETRELABS 0x0105
#define META_SETPOLYFILLMODE 0x0106
#define META_SETSTRETCHBLTMODE 0x0107
#define META_SETTEXTCHAREXTRA 0x0108
// Two parameter words because a COLORREF is 32 bits wide. They lie low word first, so 0x00FF8040
// is stored as 0x8040, 0x00FF.
#define META_SETTEXTCOLOR 0x0209
#define META_SETTEXTJUSTIFICATION 0x020A
#define META_SETWINDOWORG 0x020B
#define META_SETWINDOWEXT 0x020C
#define META_SETVIEWPORTORG 0x020D
#define META_SETVIEWPORTEXT 0x020E
#define META_OFFSETWINDOWORG 0x020F
#define META_SCALEWINDOWEXT 0x0410
#define META_OFFSETVIEWPORTORG 0x0211
#define META_SCALEVIEWPORTEXT 0x0412
#define META_LINETO 0x0213
#define META_MOVETO 0x0214
#define META_EXCLUDECLIPRECT 0x0415
#define META_INTERSECTCLIPRECT 0x0416
#define META_ARC 0x0817
#define META_ELLIPSE 0x0418
#define META_FLOODFILL 0x0419
#define META_PIE 0x081A
#define META_RECTANGLE 0x041B
#define META_ROUNDRECT 0x061C
#define META_PATBLT 0x061D
#define META_SAVEDC 0x001E
#define META_SETPIXEL 0x041F
#define META_OFFSETCLIPRGN 0x0220
#define META_TEXTOUT 0x0521
#define META_BITBLT 0x0922
#define META_STRETCHBLT 0x0B23
#define META_POLYGON 0x0324
#define META_POLYLINE 0x0325
#define META_ESCAPE 0x0626
#define META_RESTOREDC 0x0127
#define META_FILLREGION 0x0228
#define META_FRAMEREGION 0x0429
#define META_INVERTREGION 0x012A
#define META_PAINTREGION 0x012B
#define META_SELECTCLIPREGION 0x012C
// Its parameter is a slot number in the handle table, not a handle. Create records fill the lowest
// free slot and META_DELETEOBJECT frees one, so playback has to run them in order for the numbers
// to match.
#define META_SELECTOBJECT 0x012D
#define META_SETTEXTALIGN 0x012E
#define META_CHORD 0x0830
#define META_SETMAPPERFLAGS 0x0231
#define META_EXTTEXTOUT 0x0a32
#define META_SETDIBTODEV 0x0d33
#define META_SELECTPALETTE 0x0234
#define META_REALIZEPALETTE 0x0035
#define META_ANIMATEPALETTE 0x0436
// The count byte is 0 although the record carries palette entries, as with META_CREATEPALETTE.
// Take the length from rdSize rather than from the function number.
#define META_SETPALENTRIES 0x0037
#define META_POLYPOLYGON 0x0538
#define META_RESIZEPALETTE 0x0139
#define META_DIBBITBLT 0x0940
#define META_DIBSTRETCHBLT 0x0b41
#define META_DIBCREATEPATTERNBRUSH 0x0142
#define META_STRETCHDIB 0x0f43
#define META_EXTFLOODFILL 0x0548
#define META_DELETEOBJECT 0x01f0
#define META_CREATEPALETTE 0x00f7
#define META_CREATEPATTERNBRUSH 0x01F9
#define META_CREATEPENINDIRECT 0x02FA
#define META_CREATEFONTINDIRECT 0x02FB
#define META_CREATEBRUSHINDIRECT 0x02FC
#define META_CREATEREGION 0x06FF

// ---- Printing ---------------------------------------------------------------------------
#define NEWFRAME 1
#define ABORTDOC 2
#define NEXTBAND 3
#define SETCOLORTABLE 4
#define GETCOLORTABLE 5
#define FLUSHOUTPUT 6
#define DRAFTMODE 7
#define QUERYESCSUPPORT 8
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13
#define GETSCALINGFACTOR 14
#define MFCOMMENT 15
#define GETPENWIDTH 16
#define SETCOPYCOUNT 17
#define SELECTPAPERSOURCE 18
#define DEVICEDATA 19
// The same number as DEVICEDATA, so a switch cannot have a case for both.
#define PASSTHROUGH 19
#define GETTECHNOLGY 20
#define GETTECHNOLOGY 20
#define SETLINECAP 21
#define SETLINEJOIN 22
#define SETMITERLIMIT 23
#define BANDINFO 24
#define DRAWPATTERNRECT 25
#define GETVECTORPENSIZE 26
#define GETVECTORBRUSHSIZE 27
#define ENABLEDUPLEX 28
#define GETSETPAPERBINS 29
#define GETSETPRINTORIENT 30
#define ENUMPAPERBINS 31
#define SETDIBSCALING 32
#define EPSPRINTING 33
#define ENUMPAPERMETRICS 34
#define GETSETPAPERMETRICS 35
#define POSTSCRIPT_DATA 37
#define POSTSCRIPT_IGNORE 38
#define GETEXTENDEDTEXTMETRICS 256
#define GETEXTENTTABLE 257
#define GETPAIRKERNTABLE 258
#define GETTRACKKERNTABLE 259
#define EXTTEXTOUT 512
#define ENABLERELATIVEWIDTHS 768
#define ENABLEPAIRKERNING 769
#define SETKERNTRACK 770
#define SETALLJUSTVALUES 771
#define SETCHARSET 772
#define STRETCHBLT 2048
#define BEGIN_PATH 4096
#define CLIP_TO_PATH 4097
#define END_PATH 4098
#define EXT_DEVICE_CAPS 4099
#define RESTORE_CTM 4100
#define SAVE_CTM 4101
#define SET_ARC_DIRECTION 4102
#define SET_BACKGROUND_COLOR 4103
#define SET_POLY_MODE 4104
#define SET_SCREEN_ANGLE 4105
#define SET_SPREAD 4106
#define TRANSFORM_CTM 4107
#define SET_CLIP_BOX 4108
#define SET_BOUNDS 4109

#define SP_NOTREPORTED 0x4000
// Failures are negative and printing calls answer a positive value on success, so test for greater
// than 0 rather than for nonzero.
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

#pragma pack(push, 1)
// GETSETPAPERBINS: the bin (a DMBIN_ id, as ENUMPAPERBINS lists them) and how many there are.
typedef struct tagBININFO {
  int16_t BinNumber;
  int16_t NbrofBins;
  int16_t Reserved[4];
} BININFO, *LPBININFO;
// GETSETPRINTORIENT: DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE.
typedef struct tagORIENT {
  DWORD Orientation;
  DWORD Reserved[4];
} ORIENT, *LPORIENT;
#pragma pack(pop)
// 2 + 2 + 4 * 2 = 12 bytes for the bins, and 4 + 4 * 4 = 20 for the orientation, which uses 32-bit
// fields.
static_assert(sizeof(BININFO) == 12);
static_assert(sizeof(ORIENT) == 20);
// ENUMPAPERBINS fills its output with the bins' ids (16-bit) followed by their names, each
// in a field of this many bytes.
#define BINNAME_SIZE 24

// Win16 escape arguments are 16-bit words (QUERYESCSUPPORT's escape number, SETCOPYCOUNT's
// count, ENABLEDUPLEX's mode, PASSTHROUGH's leading byte count), and no escape reads more
// of the input than inputSize says; SETABORTPROC passes the procedure itself as the input.
VLPLATFORM_API int Escape(HDC dc, int escape, int inputSize, LPCSTR input, void* output);
// A job runs StartDoc, then StartPage and EndPage for each page, then EndDoc. SetAbortProc belongs
// before StartDoc so the procedure is in place when output begins; AbortDoc ends the job in place
// of EndDoc.
VLPLATFORM_API int StartDoc(HDC dc, const DOCINFO* info);
VLPLATFORM_API int EndDoc(HDC dc);
VLPLATFORM_API int StartPage(HDC dc);
VLPLATFORM_API int EndPage(HDC dc);
VLPLATFORM_API int AbortDoc(HDC dc);
VLPLATFORM_API int SetAbortProc(HDC dc, ABORTPROC proc);

// Printer drivers' own entries (ExtDeviceMode, DeviceCapabilities) are reached through the
// driver module by name: see drivinit.h.

}  // extern "C"

// Typed forms of SelectObject and DeleteObject, so callers need not cast.
inline HPEN SelectObject(HDC dc, HPEN pen) { return (HPEN)SelectObject(dc, (HGDIOBJ)pen); }
// Each handle kind is its own enum class, so the argument picks the form and the answer comes back
// in the same kind. The cast to HGDIOBJ reaches the exported function instead of calling this form
// again. These overloads stand outside extern "C" because only one function of a name can have C
// linkage.
inline HBRUSH SelectObject(HDC dc, HBRUSH b) { return (HBRUSH)SelectObject(dc, (HGDIOBJ)b); }
inline HFONT SelectObject(HDC dc, HFONT font) { return (HFONT)SelectObject(dc, (HGDIOBJ)font); }
inline HBITMAP SelectObject(HDC dc, HBITMAP bm) { return (HBITMAP)SelectObject(dc, (HGDIOBJ)bm); }
inline BOOL DeleteObject(HPEN o) { return DeleteObject((HGDIOBJ)o); }
inline BOOL DeleteObject(HBRUSH o) { return DeleteObject((HGDIOBJ)o); }
inline BOOL DeleteObject(HFONT o) { return DeleteObject((HGDIOBJ)o); }
inline BOOL DeleteObject(HBITMAP o) { return DeleteObject((HGDIOBJ)o); }
// Palettes can be deleted here but have no SelectObject form above; they go into a context through
// SelectPalette.
inline BOOL DeleteObject(HPALETTE o) { return DeleteObject((HGDIOBJ)o); }
inline BOOL DeleteObject(HRGN o) { return DeleteObject((HGDIOBJ)o); }
inline int GetObject(HPEN o, int size, void* buffer) { return GetObject((HGDIOBJ)o, size, buffer); }
inline int GetObject(HBRUSH o, int size, void* buffer) {
  return GetObject((HGDIOBJ)o, size, buffer);
}
inline int GetObject(HFONT o, int size, void* buffer) {
  return GetObject((HGDIOBJ)o, size, buffer);
}
inline int GetObject(HBITMAP o, int size, void* buffer) {
  return GetObject((HGDIOBJ)o, size, buffer);
}
// Gives the number of entries as a 16-bit value, so two bytes of buffer are enough;
// GetPaletteEntries reads the colours themselves.
inline int GetObject(HPALETTE o, int size, void* buffer) {
  return GetObject((HGDIOBJ)o, size, buffer);
}
// Lets a brush take a new origin: call it while the brush is not selected, then SetBrushOrg, then
// select the brush. For a palette it makes the next RealizePalette map the colours afresh.
inline BOOL UnrealizeObject(HBRUSH o) { return UnrealizeObject((HGDIOBJ)o); }
inline BOOL UnrealizeObject(HPALETTE o) { return UnrealizeObject((HGDIOBJ)o); }
