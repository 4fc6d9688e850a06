// USER: window classes, windows, messages, painting, input, timers, menus, accelerators,
// carets, scroll bars, cursors, string resources, dialogs, the standard controls,
// message boxes and help.
#pragma once

#include "windef.h"

extern "C" {

// The message callback that windows share through their class. The parameters keep one shape for
// every message, so what wParam and lParam hold depends on the message number alone, and LRESULT
// is wide enough for answers such as a brush handle.
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Takes the same parameters as a WNDPROC but answers BOOL: nonzero means the message was handled,
// FALSE lets DefDlgProc do its default work. DefDlgProc is what calls this procedure, so calling
// DefDlgProc from inside it would recurse.
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
// Gets the window, WM_TIMER, the timer's id and the time. It is called when the message loop
// dispatches the WM_TIMER, so it runs on the loop's thread and not while the program is busy
// elsewhere.
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
// Nonzero asks for the next window, FALSE ends the enumeration early, so a callback that forgets
// its return value may see just the first window.
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

// ---- Window classes ---------------------------------------------------------------------
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_KEYCVTWINDOW 0x0004
#define CS_DBLCLKS 0x0008
// Gives each window a device context of its own, whose pen, font and other settings last between
// uses. CS_CLASSDC shares one among the class's windows and CS_PARENTDC borrows the parent's, so
// with those the settings must be made again before drawing.
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOKEYCVT 0x0100
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

typedef struct tagWNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  // Extra bytes for each window, reached with indexes from 0 upwards in Get/SetWindowWord and
  // Get/SetWindowLong. A class whose windows serve as dialogs needs at least DLGWINDOWEXTRA (30)
  // here, with its own data starting at offset 30.
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // Either a brush or, by Windows convention, a COLOR_ index plus 1 cast to HBRUSH: COLOR_WINDOW
  // is 5, so the value is 6. The 1 is added because COLOR_SCROLLBAR is 0 and a null brush means
  // the window erases its own background.
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS;

VLPLATFORM_API ATOM RegisterClass(const WNDCLASS* wc);
VLPLATFORM_API BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
VLPLATFORM_API BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
VLPLATFORM_API int GetClassName(HWND hwnd, LPSTR buffer, int size);

// Negative indexes name the class's fields, indexes from 0 its extra bytes. The window indexes
// further down reuse some numbers: -12 is GCW_HCURSOR here and GWW_ID there, -16 is GCW_HMODULE
// and GWL_STYLE. A constant passed to the wrong family still compiles and reaches another field.
#define GCL_MENUNAME (-8)
#define GCW_HBRBACKGROUND (-10)
#define GCW_HCURSOR (-12)
#define GCW_HICON (-14)
#define GCW_HMODULE (-16)
#define GCW_CBWNDEXTRA (-18)
#define GCW_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCW_STYLE (-26)
#define GCW_ATOM (-32)
// Window and class longs are pointer-wide so that a pointer stored in one comes back whole;
// the extra bytes themselves hold its low 32 bits for word access.
VLPLATFORM_API WORD GetClassWord(HWND hwnd, int index);
VLPLATFORM_API WORD SetClassWord(HWND hwnd, int index, WORD value);
VLPLATFORM_API LONG_PTR GetClassLong(HWND hwnd, int index);
// Answers the previous value and changes the class, so windows already made with it are affected
// too. The exception is GCL_WNDPROC: a window takes its procedure when it is created, so a new one
// reaches later windows only.
VLPLATFORM_API LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value);

// ---- Window styles ----------------------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000). Test it as (style & WS_CAPTION) ==
// WS_CAPTION, since a plain nonzero test also accepts a window that has just a border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// The same bit as WS_MINIMIZEBOX, as WS_TABSTOP is the same as WS_MAXIMIZEBOX. On a control the
// bits steer keyboard movement in a dialog, on a framed window with a system menu they are caption
// buttons, so the kind of window must be known before they are read.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
// Works out to 0x00CF0000. WS_OVERLAPPED adds nothing because it is 0, and for the same reason it
// can't be tested with &: an overlapped window is one with neither WS_POPUP nor WS_CHILD.
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW

// The extended styles are a separate set of bits with numbers of their own. They go in through the
// exStyle parameter of CreateWindowEx and are read back with GWL_EXSTYLE; put into the ordinary
// style they would mean something else.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L

// The int16_t cast turns 0x8000 into -32768 before it is widened to int. Without it the value
// would be 32768, which does not equal a coordinate that was read from a signed 16-bit field and
// then widened.
#define CW_USEDEFAULT ((int)(int16_t)0x8000)

// What lParam of WM_NCCREATE and WM_CREATE points to. The fields are CreateWindowEx's parameters
// in reverse order, from param back to exStyle, so height comes before width and y before x.
typedef struct tagCREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

// hMenu of a child window is its control id.
VLPLATFORM_API HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                                 void* param);
// The window procedure runs before this returns: WM_NCCREATE and then WM_CREATE arrive while the
// caller has no handle yet. Code in those handlers must use its hwnd argument and not a variable
// the caller fills from the result. A WM_CREATE answer of -1 makes the creation fail with a null
// handle.
VLPLATFORM_API HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                   int x, int y, int width, int height, HWND parent, HMENU menu,
                                   HINSTANCE instance, void* param);
// WM_DESTROY arrives while the child windows still exist, WM_NCDESTROY after they are gone. The
// handle is dead once the call returns, so anything needed from the window must be read before.
VLPLATFORM_API BOOL DestroyWindow(HWND hwnd);
VLPLATFORM_API LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// For subclassing: the replacement procedure passes on what it does not handle to the one it
// replaced. The old procedure is the value SetWindowLong answered for GWL_WNDPROC, which is why
// that answer must be kept.
VLPLATFORM_API LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam,
                                      LPARAM lParam);

// Fields of the window itself, as negative indexes; indexes from 0 reach the class's cbWndExtra
// bytes. Procedures and other pointers have to go through the Long calls, since the Word calls
// carry a WORD and would cut them short.
#define GWL_WNDPROC (-4)
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
VLPLATFORM_API WORD GetWindowWord(HWND hwnd, int index);
VLPLATFORM_API WORD SetWindowWord(HWND hwnd, int index, WORD value);
VLPLATFORM_API LONG_PTR GetWindowLong(HWND hwnd, int index);
VLPLATFORM_API LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);

// Attaches a handle to the window under a name, for code that can't claim extra bytes in the
// class. Whoever sets a property should take it off with RemoveProp before the window is gone, at
// the latest in WM_DESTROY, and free what the handle refers to.
VLPLATFORM_API BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data);
VLPLATFORM_API HANDLE GetProp(HWND hwnd, LPCSTR name);
VLPLATFORM_API HANDLE RemoveProp(HWND hwnd, LPCSTR name);

VLPLATFORM_API BOOL SetWindowText(HWND hwnd, LPCSTR text);
// The size counts the ending zero, the answer does not: "Hello" needs a size of 6 and gives 5. For
// a buffer that fits, ask GetWindowTextLength and add 1; a shorter one cuts the text.
VLPLATFORM_API int GetWindowText(HWND hwnd, LPSTR buffer, int size);
VLPLATFORM_API int GetWindowTextLength(HWND hwnd);

VLPLATFORM_API BOOL IsWindow(HWND hwnd);
VLPLATFORM_API BOOL IsWindowVisible(HWND hwnd);
VLPLATFORM_API BOOL IsWindowEnabled(HWND hwnd);
VLPLATFORM_API BOOL IsIconic(HWND hwnd);
VLPLATFORM_API BOOL IsZoomed(HWND hwnd);
// The possible ancestor comes first. Grandchildren and deeper descendants count as well, but a
// window is not its own child.
VLPLATFORM_API BOOL IsChild(HWND parent, HWND hwnd);
// Answers whether the window was disabled before.
VLPLATFORM_API BOOL EnableWindow(HWND hwnd, BOOL enable);

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
// Three commands show a window without taking the activation from the current one: this for its
// normal size, SW_SHOWMINNOACTIVE as an icon, and SW_SHOWNA in the state it already has.
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
// Answers whether the window was visible before.
VLPLATFORM_API BOOL ShowWindow(HWND hwnd, int command);
// WM_SHOWWINDOW lParam: why an owned window is shown or hidden (0 for ShowWindow).
#define SW_PARENTCLOSING 1
// These four reuse the small numbers of the ShowWindow commands: 2 is SW_SHOWMINIMIZED there and
// SW_OTHERZOOM here. They have meaning in lParam of WM_SHOWWINDOW and must not be passed to
// ShowWindow.
#define SW_OTHERZOOM 2
#define SW_PARENTOPENING 3
#define SW_OTHERUNZOOM 4

VLPLATFORM_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Most flags switch a step off, so flags of 0 size, move, reorder and activate the window. To have
// just the frame worked out again after a style change, combine SWP_NOSIZE, SWP_NOMOVE,
// SWP_NOZORDER and SWP_FRAMECHANGED, 0x0027, and add SWP_NOACTIVATE to leave the activation alone.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define HWND_DESKTOP ((HWND)0)
// Special handles whose meaning depends on the parameter they go to. 0 is the desktop for
// MapWindowPoints and the top of the order for SetWindowPos; 0xFFFF is HWND_TOPMOST for
// SetWindowPos and HWND_BROADCAST for PostMessage.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)0xFFFF)
#define HWND_NOTOPMOST ((HWND)0xFFFE)
#define HWND_BROADCAST ((HWND)0xFFFF)
VLPLATFORM_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height,
                                 UINT flags);
VLPLATFORM_API BOOL BringWindowToTop(HWND hwnd);

// Carries SetWindowPos's arguments in lParam of two messages. In WM_WINDOWPOSCHANGING the handler
// may alter the fields and the altered values are used; in WM_WINDOWPOSCHANGED the move is done
// and they merely report it.
typedef struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS;

// For WM_NCCALCSIZE with a nonzero wParam. On entry rgrc holds the new window rectangle, the old
// window rectangle and the old client rectangle; the handler turns rgrc[0] into the new client
// rectangle. With wParam 0, lParam points to a single RECT instead, so the other members must not
// be touched.
typedef struct tagNCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

// lParam of WM_GETMINMAXINFO. It arrives filled with the defaults, so a handler changes just the
// limits it cares about. It can arrive before WM_CREATE, so the handler must not rely on data set
// up there.
typedef struct tagMINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
} MINMAXINFO, *LPMINMAXINFO;

// Rectangles are in screen coordinates, client rectangles from (0, 0).
VLPLATFORM_API BOOL GetWindowRect(HWND hwnd, LPRECT rect);
// Left and top are 0, so right and bottom are the width and height themselves. To place the client
// area on the screen, its corners must go through ClientToScreen.
VLPLATFORM_API BOOL GetClientRect(HWND hwnd, LPRECT rect);
VLPLATFORM_API BOOL ClientToScreen(HWND hwnd, LPPOINT point);
VLPLATFORM_API BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// The count is in points, so a RECT can be converted in place as two of them. HWND_DESKTOP for
// either window stands for screen coordinates.
VLPLATFORM_API void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// Turns a wanted client rectangle into the window rectangle around it, so left and top usually
// become smaller than they were. It allows for one menu row and not for scroll bars, whose size
// has to be added from GetSystemMetrics.
VLPLATFORM_API BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
VLPLATFORM_API BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
VLPLATFORM_API HWND WindowFromPoint(POINT screenPoint);
// Takes client coordinates of the parent, unlike WindowFromPoint, which takes the screen's. It
// looks at direct children only, hidden and disabled ones included, and answers the parent itself
// when the point is inside it but on no child.
VLPLATFORM_API HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
// For a popup window this answers the owner, not a parent, so walking up with it can step from a
// dialog to the window that opened it. GetWindow with GW_OWNER asks for the owner alone.
VLPLATFORM_API HWND GetParent(HWND hwnd);
VLPLATFORM_API HWND SetParent(HWND hwnd, HWND newParent);
VLPLATFORM_API HWND GetWindow(HWND hwnd, UINT relation);
VLPLATFORM_API HWND GetTopWindow(HWND hwnd);
VLPLATFORM_API HWND GetNextWindow(HWND hwnd, UINT direction);
VLPLATFORM_API HWND GetDesktopWindow();
VLPLATFORM_API HWND FindWindow(LPCSTR className, LPCSTR windowName);
VLPLATFORM_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
VLPLATFORM_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
VLPLATFORM_API int GetDlgCtrlID(HWND hwnd);

// ---- Focus, capture, activation ---------------------------------------------------------
VLPLATFORM_API HWND SetFocus(HWND hwnd);
VLPLATFORM_API HWND GetFocus();
// Sends mouse input to this window wherever the pointer goes, until ReleaseCapture. Positions can
// then lie left of or above the client area, so the two halves of lParam must be read as signed
// 16-bit numbers: 0xFFFB is -5, not 65531.
VLPLATFORM_API HWND SetCapture(HWND hwnd);
VLPLATFORM_API BOOL ReleaseCapture();
VLPLATFORM_API HWND GetCapture();
VLPLATFORM_API HWND SetActiveWindow(HWND hwnd);
VLPLATFORM_API HWND GetActiveWindow();

// ---- Painting ---------------------------------------------------------------------------
typedef struct tagPAINTSTRUCT {
  // Valid until EndPaint, and clipped to the update region, so drawing outside rcPaint does not
  // show. A nonzero fErase says the background was not erased and the painter has to do it.
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// Adds to the update region and draws nothing yet, so several calls end in one WM_PAINT. A null
// rectangle takes the whole client area; with erase FALSE the old background stays under the new
// drawing.
VLPLATFORM_API BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
VLPLATFORM_API BOOL ValidateRect(HWND hwnd, LPCRECT rect);
// Sends WM_PAINT straight to the window procedure, past the queue, if there is an update region,
// and does nothing otherwise. Use it when the screen must be right before a long piece of work
// starts.
VLPLATFORM_API BOOL UpdateWindow(HWND hwnd);
// Has to be asked before BeginPaint, which validates the update region and so leaves an empty
// rectangle to report.
VLPLATFORM_API BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
VLPLATFORM_API HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
// Must follow each BeginPaint, even when nothing was drawn. A WM_PAINT handler that skips the pair
// leaves the update region in place, so the loop gets WM_PAINT again and again, and timers, which
// are retrieved after it, never get a turn.
VLPLATFORM_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
// The opposite of RDW_INVALIDATE; RDW_NOINTERNALPAINT, RDW_NOERASE and RDW_NOFRAME likewise undo
// their partners. RDW_UPDATENOW and RDW_ERASENOW differ: they change when the messages go out,
// making the affected windows repaint or erase before the call returns.
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800
VLPLATFORM_API BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags);

// ---- Messages ---------------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
// With wParam 0 the window stops showing changes, which avoids flicker while a list is filled.
// Turning it on again does not draw what was missed, so an InvalidateRect should follow.
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
// A request, not the end: DefWindowProc answers it with DestroyWindow, so a handler that wants to
// ask about unsaved work does so here and returns without passing the message on to keep the
// window.
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SYSTEMERROR 0x0017
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_WININICHANGE 0x001A
#define WM_DEVMODECHANGE 0x001B
#define WM_ACTIVATEAPP 0x001C
#define WM_FONTCHANGE 0x001D
#define WM_TIMECHANGE 0x001E
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_QUEUESYNC 0x0023
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_SPOOLERSTATUS 0x002A
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_COMPACTING 0x0041
#define WM_COMMNOTIFY 0x0044
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_POWER 0x0048
#define WM_NCCREATE 0x0081
// The last message a window gets, after WM_DESTROY and the end of its children. Memory tied to the
// window is best freed here, because messages can still arrive between WM_DESTROY and this one.
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
// First and last of a range, meant as filters for GetMessage and PeekMessage: 0x0100 to 0x0108
// takes keyboard messages, WM_MOUSEFIRST to WM_MOUSELAST (0x0200 to 0x0209) the client-area mouse
// ones. A filter of 0 and 0 takes everything.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
// Made by TranslateMessage from a WM_KEYDOWN. Pressing A without Shift gives WM_KEYDOWN with the
// key code 0x41 and then WM_CHAR with the character 0x61. A loop without TranslateMessage gets the
// first but not the second.
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0108
// Sent when the controls exist but the dialog is not shown yet; lParam is the initParam of the
// call that made it. TRUE lets the dialog choose the first focus, FALSE keeps the focus the
// procedure set itself.
#define WM_INITDIALOG 0x0110
// In the Win16 packing wParam is the id, and lParam is 0 for a menu pick, has HIWORD 1 for an
// accelerator, and is MAKELONG(control, notification) for a control. Code that looks at the id
// alone also reacts to a control's focus and change notices.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_SYSTIMER 0x0118
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSELAST 0x0209
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIACTIVATE 0x0222
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define WM_MDISETMENU 0x0230
#define WM_DROPFILES 0x0233
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
// The handler calls SetClipboardData for the format in wParam without opening the clipboard, since
// another window has it open at that moment.
#define WM_RENDERFORMAT 0x0305
// Sent to an owner that is about to go away while formats are still delayed. Unlike for
// WM_RENDERFORMAT, the owner opens the clipboard itself, sets each format it promised and closes
// it again.
#define WM_RENDERALLFORMATS 0x0306
#define WM_DESTROYCLIPBOARD 0x0307
#define WM_DRAWCLIPBOARD 0x0308
#define WM_PAINTCLIPBOARD 0x0309
#define WM_VSCROLLCLIPBOARD 0x030A
#define WM_SIZECLIPBOARD 0x030B
#define WM_ASKCBFORMATNAME 0x030C
// A viewer compares wParam with the next window it remembers. If they match, it stores LOWORD of
// lParam as its new next; otherwise it passes the message on. A viewer that does neither breaks
// the chain for those behind it.
#define WM_CHANGECBCHAIN 0x030D
#define WM_HSCROLLCLIPBOARD 0x030E
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTEISCHANGING 0x0310
#define WM_PALETTECHANGED 0x0311
// From here up the numbers belong to the window class. BM_GETCHECK, EM_GETSEL, CB_GETEDITSEL,
// STM_SETICON, SBM_SETPOS and DM_GETDEFID are all 0x0400, so a message sent to the wrong kind of
// control is not refused but understood as another one.
#define WM_USER 0x0400

// WM_CTLCOLOR: wParam the DC, lParam MAKELONG(control, CTLCOLOR_ kind).
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// WM_ACTIVATE: wParam the state, lParam MAKELONG(other window, minimized).
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZENORMAL SIZE_RESTORED
#define SIZEICONIC SIZE_MINIMIZED
#define SIZEFULLSCREEN SIZE_MAXIMIZED

// WM_NCHITTEST
#define HTERROR (-2)
// Makes the mouse pass through to the window below, if that belongs to the same thread. The other
// answers to WM_NCHITTEST name a part of the window and decide what a press does: answering
// HTCAPTION for client points lets the user drag the window by them.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTSIZE 4
#define HTGROWBOX HTSIZE
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTREDUCE HTMINBUTTON
#define HTMAXBUTTON 9
#define HTZOOM HTMAXBUTTON
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18

// WM_MOUSEACTIVATE
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3

// WM_SYSCOMMAND
#define SC_SIZE 0xF000
// Windows uses the low four bits of wParam itself, so mask them off before comparing: 0xF012 &
// 0xFFF0 is 0xF010, SC_MOVE. Commands a program adds to the system menu need ids below 0xF000 with
// those four bits clear.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130

// Mouse message wParam
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Owner-drawn items
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

typedef struct tagDRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  // (UINT)-1 when the control has no item to draw, as in an empty list box that has the focus.
  // Just the focus mark is wanted then, and the value must not be used as an index.
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
} DRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;

// The handler fills in itemHeight, and itemWidth for a menu item. There is no window handle
// because a control may ask while it is being created, in a dialog even before WM_INITDIALOG, so
// the answer can't depend on anything set up there.
typedef struct tagMEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;

typedef struct tagDELETEITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
} DELETEITEMSTRUCT, *LPDELETEITEMSTRUCT;

// For sorted owner-drawn lists without strings: the handler answers -1, 0 or 1 as the first item
// sorts before, with or after the second. Work from itemData1 and itemData2, since an item still
// being inserted may have no index yet.
typedef struct tagCOMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
} COMPAREITEMSTRUCT, *LPCOMPAREITEMSTRUCT;

typedef struct tagMSG {
  // Null for a message posted to a thread and not to a window, as PostAppMessage does.
  // DispatchMessage has no procedure to call for it, so the loop must handle such messages before
  // dispatching.
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

// Calls the window's procedure at once (also for a window of another thread, whose queue
// then runs it).
VLPLATFORM_API LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues the message for the window's thread; HWND_BROADCAST posts to every top-level window.
VLPLATFORM_API BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
VLPLATFORM_API BOOL PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam);
// Makes the loop's GetMessage answer FALSE with the exit code in wParam. No window procedure
// receives WM_QUIT. It is usually called from the main window's WM_DESTROY, without which the loop
// would run on with no window left.
VLPLATFORM_API void PostQuitMessage(int exitCode);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002
// Answers FALSE for WM_QUIT. Order of retrieval: posted and input messages (first in,
// first out), then WM_PAINT for a window with an update region, then due WM_TIMER.
VLPLATFORM_API BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// Does not wait: FALSE means that nothing was there. Unlike GetMessage it answers TRUE for
// WM_QUIT, so a loop built on it must compare the message number itself. PM_REMOVE does not take
// away a WM_PAINT, which goes when the update region is validated.
VLPLATFORM_API BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
VLPLATFORM_API BOOL WaitMessage();
VLPLATFORM_API BOOL TranslateMessage(const MSG* msg);
// Comes last in the loop. IsDialogMessage and TranslateAccelerator go before it, and when either
// answers nonzero the message is used up; translating or dispatching it as well would make the key
// act twice.
VLPLATFORM_API LRESULT DispatchMessage(const MSG* msg);
// The same name gives the same number to whoever asks, which lets separate programs agree on a
// message. The number is known only at run time, so it needs an if and can't be a case label.
VLPLATFORM_API UINT RegisterWindowMessage(LPCSTR name);
// The task (the thread) that made the window, as PostAppMessage and WM_ACTIVATEAPP know it.
VLPLATFORM_API HTASK GetWindowTask(HWND hwnd);
VLPLATFORM_API DWORD GetMessagePos();
VLPLATFORM_API LONG GetMessageTime();
VLPLATFORM_API BOOL InSendMessage();
VLPLATFORM_API BOOL GetInputState();
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_ALLINPUT 0x007F
// HIWORD: kinds waiting now; LOWORD: kinds that came since the last call.
VLPLATFORM_API DWORD GetQueueStatus(UINT flags);

// ---- Timers -----------------------------------------------------------------------------
VLPLATFORM_API UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
VLPLATFORM_API BOOL KillTimer(HWND hwnd, UINT id);

// ---- Keyboard and mouse -----------------------------------------------------------------
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key. Keys pressed together with it arrive as WM_SYSKEYDOWN, not WM_KEYDOWN, and unless
// they reach DefWindowProc the menu keys stop working.
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// Not the code of the digit row, whose keys use their characters, '0' (0x30) to '9', as the letter
// keys use 'A' to 'Z'. The keypad codes are consecutive, so its 5 is VK_NUMPAD0 + 5, 0x65.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
// Punctuation keys of the US keyboard.
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE

// High bit set while the key is down, low bit toggled by each press.
VLPLATFORM_API int GetKeyState(int virtKey);
// Tells how the key is at this moment, whereas GetKeyState tells how it was when the message being
// handled was made. For Shift or Ctrl with a key message use GetKeyState, or a slow handler may
// miss a key already let go.
VLPLATFORM_API int GetAsyncKeyState(int virtKey);
VLPLATFORM_API void GetKeyboardState(BYTE* state);
VLPLATFORM_API void SetKeyboardState(BYTE* state);
// Low byte the virtual key, high byte the shift state (1 Shift, 2 Ctrl, 4 Alt); -1 when none.
VLPLATFORM_API int VkKeyScan(UINT ch);
VLPLATFORM_API UINT MapVirtualKey(UINT code, UINT mapType);

VLPLATFORM_API BOOL GetCursorPos(LPPOINT point);
VLPLATFORM_API BOOL SetCursorPos(int x, int y);
VLPLATFORM_API UINT GetDoubleClickTime();
VLPLATFORM_API void SetDoubleClickTime(UINT ms);
VLPLATFORM_API void ClipCursor(LPCRECT rect);

// Logged; the layer keeps a count of beeps of each kind.
VLPLATFORM_API void MessageBeep(UINT type);

// ---- System metrics and colours ---------------------------------------------------------
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40
#define SM_PENWINDOWS 41
#define SM_DBCSENABLED 42
// One more than the highest index, so valid indexes are 0 to 42; 24 to 27 have no name here.
#define SM_CMETRICS 43
VLPLATFORM_API int GetSystemMetrics(int index);

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
// The last valid index, not a count: a table of all the colours needs COLOR_ENDCOLORS + 1, that is
// 21, entries. SM_CMETRICS is the other way round.
#define COLOR_ENDCOLORS COLOR_BTNHIGHLIGHT
VLPLATFORM_API DWORD GetSysColor(int index);
VLPLATFORM_API void SetSysColors(int count, const int* indexes, const COLORREF* colors);

// ---- Menus ------------------------------------------------------------------------------
#define MF_INSERT 0x0000
// The same bits serve different calls. 0x0080 is MF_CHANGE, MF_HILITE and, in a template, MF_END;
// 0x0100 is MF_APPEND and MF_OWNERDRAW; 0x0200 is MF_DELETE and MF_USECHECKBITMAPS. Flags from one
// use can't be carried over to another.
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
// Makes the item number a position counted from 0. MF_BYCOMMAND is 0, so leaving this out silently
// means a command id: without it, position 2 looks for the item whose id is 2.
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
// MF_ENABLED, MF_UNCHECKED, MF_STRING and MF_UNHILITE are 0 and can't be found with &. An item is
// enabled when state & (MF_GRAYED | MF_DISABLED) is 0.
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_USECHECKBITMAPS 0x0200
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_UNHILITE 0x0000
#define MF_HILITE 0x0080
#define MF_SYSMENU 0x2000
#define MF_HELP 0x4000
#define MF_MOUSESELECT 0x8000
// Marks the last item of a level in a menu template.
#define MF_END 0x0080

#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008

VLPLATFORM_API HMENU CreateMenu();
VLPLATFORM_API HMENU CreatePopupMenu();
VLPLATFORM_API HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
VLPLATFORM_API HMENU LoadMenuIndirect(const void* menuTemplate);
// Takes the popups inside the menu with it. A menu set on a window is destroyed with that window,
// so this is for menus that are on no window at that time.
VLPLATFORM_API BOOL DestroyMenu(HMENU menu);
// For MF_POPUP items the id is the popup's HMENU value.
VLPLATFORM_API BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text);
VLPLATFORM_API BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text);
VLPLATFORM_API BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text);
// Also destroys the popup an item opens. RemoveMenu takes just the item out and leaves the popup
// alive, so its handle must be fetched with GetSubMenu first if it is to be used again or
// destroyed.
VLPLATFORM_API BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
VLPLATFORM_API BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// The menu that was there before is not destroyed. Fetch it with GetMenu first and destroy it if
// it is no longer needed, or nothing will free it with the window.
VLPLATFORM_API BOOL SetMenu(HWND hwnd, HMENU menu);
VLPLATFORM_API HMENU GetMenu(HWND hwnd);
VLPLATFORM_API HMENU GetSubMenu(HMENU menu, int position);
VLPLATFORM_API HMENU GetSystemMenu(HWND hwnd, BOOL revert);
VLPLATFORM_API int GetMenuItemCount(HMENU menu);
VLPLATFORM_API UINT GetMenuItemID(HMENU menu, int position);
// Flags of the item, with the item count in the high byte for a popup; -1 when not found.
VLPLATFORM_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
VLPLATFORM_API int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// Both answer the previous state, -1 when the item does not exist.
VLPLATFORM_API UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
VLPLATFORM_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
VLPLATFORM_API BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT hilite);
VLPLATFORM_API BOOL DrawMenuBar(HWND hwnd);
// The scripted user picks an item (or none); a picked command is posted to the owner as
// WM_COMMAND.
VLPLATFORM_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                                   LPCRECT rect);

// ---- Accelerators -----------------------------------------------------------------------
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

VLPLATFORM_API HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
VLPLATFORM_API BOOL DestroyAcceleratorTable(HACCEL accel);
// Sends WM_COMMAND (HIWORD of lParam 1) when the message is one of the table's keys.
VLPLATFORM_API int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg);

// ---- Carets -----------------------------------------------------------------------------
VLPLATFORM_API BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
// The caret is shared, so a window makes it on WM_SETFOCUS and destroys it on WM_KILLFOCUS.
// Keeping it longer would take it from the window that gets the focus next.
VLPLATFORM_API BOOL DestroyCaret();
VLPLATFORM_API BOOL ShowCaret(HWND hwnd);
// Hiding adds up: two calls need two calls of ShowCaret before the caret is seen again. A new
// caret starts hidden. Drawing outside WM_PAINT should hide it first, or its blinking leaves
// marks.
VLPLATFORM_API BOOL HideCaret(HWND hwnd);
VLPLATFORM_API BOOL SetCaretPos(int x, int y);
VLPLATFORM_API BOOL GetCaretPos(LPPOINT point);
VLPLATFORM_API void SetCaretBlinkTime(UINT ms);
VLPLATFORM_API UINT GetCaretBlinkTime();

// ---- Scroll bars ------------------------------------------------------------------------
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
// Comes repeatedly while the thumb is dragged, SB_THUMBPOSITION once when it is let go. The bar
// does not keep the new position by itself: a handler that does not call SetScrollPos sees the
// thumb jump back.
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_BOTH 0x0003
#define ESB_DISABLE_LTUP 0x0001
#define ESB_DISABLE_RTDN 0x0002

// Answers the previous position.
VLPLATFORM_API int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
VLPLATFORM_API int GetScrollPos(HWND hwnd, int bar);
// Equal minimum and maximum hide a window's standard scroll bar, which changes the size of the
// client area and can so bring a WM_SIZE while this call is running.
VLPLATFORM_API BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
VLPLATFORM_API BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);
VLPLATFORM_API BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
VLPLATFORM_API BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows);

// ---- Cursors and icons ------------------------------------------------------------------
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
// A number in place of a name pointer, and the same one as IDC_ARROW. LoadIcon and LoadCursor
// decide which kind of shape it means, so the wrong constant is not noticed by the compiler.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// A null instance loads the system's shapes (IDC_ and IDI_ values).
VLPLATFORM_API HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
VLPLATFORM_API HICON LoadIcon(HINSTANCE instance, LPCSTR name);
VLPLATFORM_API BOOL DestroyCursor(HCURSOR cursor);
VLPLATFORM_API BOOL DestroyIcon(HICON icon);
// Lasts until the mouse moves if the class has a cursor, because WM_SETCURSOR then puts the class
// cursor back. To keep another shape, set it in a WM_SETCURSOR handler and answer TRUE.
VLPLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
VLPLATFORM_API HCURSOR GetCursor();
// Keeps a count and not a switch: the cursor shows while the count is 0 or more, and the new count
// is the answer. Each call with FALSE needs one with TRUE to match it.
VLPLATFORM_API int ShowCursor(BOOL show);

// ---- String resources -------------------------------------------------------------------
// Copies at most size-1 characters of the string and ends them; answers the number copied,
// 0 (with an empty buffer) when the module has no such string.
VLPLATFORM_API int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// ---- Dialogs ----------------------------------------------------------------------------
#define DLGWINDOWEXTRA 30
// Where a dialog procedure leaves the real result of a message, with SetWindowLong, before it
// returns TRUE, since its own BOOL says only that it handled the message. A few messages,
// WM_CTLCOLOR and WM_INITDIALOG among them, take the result directly.
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8

#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// WM_ENTERIDLE wParam: a modal dialog's loop waits for input (lParam the dialog).
#define MSGF_DIALOGBOX 0
#define MSGF_MENU 2

// Answers MAKELONG(id, DC_HASDEFID) when the dialog has a default button and 0 when it has none.
// Check the HIWORD before using the LOWORD as an id.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

#define IDOK 1
// Also the id in the WM_COMMAND that Escape produces, as IDOK is for Enter when there is no
// default button. It arrives even if the dialog has no such control, so a procedure should handle
// it to be closable by keyboard.
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// The template is the 16-bit DIALOG resource layout.
VLPLATFORM_API int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
// Returns only after EndDialog, with the result given there, and runs a message loop of its own
// meanwhile. An answer of -1 means the dialog could not be made, so -1 is a poor choice for a
// result.
VLPLATFORM_API int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                                  LPARAM initParam);
// Takes the template as a global memory handle, while CreateDialogIndirect takes a pointer to it.
VLPLATFORM_API int DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner,
                                     DLGPROC proc);
VLPLATFORM_API int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner,
                                          DLGPROC proc, LPARAM initParam);
// Returns at once with a modeless dialog. The program's own loop must pass messages through
// IsDialogMessage for Tab, Enter and Escape to work, and the dialog is closed with DestroyWindow;
// EndDialog is for the DialogBox calls.
VLPLATFORM_API HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
VLPLATFORM_API HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner,
                                      DLGPROC proc, LPARAM initParam);
VLPLATFORM_API HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner,
                                         DLGPROC proc);
VLPLATFORM_API HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate,
                                              HWND owner, DLGPROC proc, LPARAM initParam);
// Hides the dialog and marks it as finished, and the DialogBox call returns once the procedure
// has. Code after it in the procedure still runs, and the controls can still be read there.
VLPLATFORM_API BOOL EndDialog(HWND dialog, int result);
VLPLATFORM_API LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
VLPLATFORM_API BOOL IsDialogMessage(HWND dialog, MSG* msg);
VLPLATFORM_API HWND GetDlgItem(HWND dialog, int id);
VLPLATFORM_API BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
VLPLATFORM_API int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
VLPLATFORM_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// An answer of 0 may be the number 0 or a text that is no number, and only `translated` tells them
// apart. With isSigned set, "-5" comes back in the UINT and has to be cast to int.
VLPLATFORM_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
VLPLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
// Checks one button and clears the others from firstId to lastId, so the ids of a group must be
// consecutive and must not include a button of another group.
VLPLATFORM_API BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
VLPLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
VLPLATFORM_API LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam,
                                          LPARAM lParam);
VLPLATFORM_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
VLPLATFORM_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog's font.
VLPLATFORM_API BOOL MapDialogRect(HWND dialog, LPRECT rect);
// LOWORD is the width and HIWORD the height of the system font's base unit. A dialog unit is a
// quarter of the width and an eighth of the height: with 8 by 16, 40 units across are 40 * 8 / 4 =
// 80 pixels. A dialog with a font of its own needs MapDialogRect.
VLPLATFORM_API DWORD GetDialogBaseUnits();
// No thunks are needed here: both answer or ignore the procedure as it is.
VLPLATFORM_API FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
VLPLATFORM_API void FreeProcInstance(FARPROC proc);

// ---- Buttons ----------------------------------------------------------------------------
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
// The low four bits are a number for the kind and not separate flags: 3 is not BS_DEFPUSHBUTTON
// plus BS_CHECKBOX. Compare style & 0x0F. The AUTO kinds change their mark on a click; the others
// leave it to the parent to send BM_SETCHECK.
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L

#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
// BM_GETSTATE mixes these bits with the check state in the low two, so mask before comparing:
// 0x0009 is a checked button with the focus, and 0x0009 & 3 is BST_CHECKED.
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5

// ---- Edit controls ----------------------------------------------------------------------
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L

#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_GETRECT (WM_USER + 2)
#define EM_SETRECT (WM_USER + 3)
#define EM_SETRECTNP (WM_USER + 4)
#define EM_SCROLL (WM_USER + 5)
#define EM_LINESCROLL (WM_USER + 6)
#define EM_GETMODIFY (WM_USER + 8)
#define EM_SETMODIFY (WM_USER + 9)
#define EM_GETLINECOUNT (WM_USER + 10)
#define EM_LINEINDEX (WM_USER + 11)
#define EM_SETHANDLE (WM_USER + 12)
#define EM_GETHANDLE (WM_USER + 13)
#define EM_GETTHUMB (WM_USER + 14)
#define EM_LINELENGTH (WM_USER + 17)
#define EM_REPLACESEL (WM_USER + 18)
// The first WORD of the buffer must hold its size before the message is sent. The line is copied
// without an ending zero, so the caller ends it at the count that is answered.
#define EM_GETLINE (WM_USER + 20)
#define EM_LIMITTEXT (WM_USER + 21)
#define EM_CANUNDO (WM_USER + 22)
#define EM_UNDO (WM_USER + 23)
#define EM_FMTLINES (WM_USER + 24)
#define EM_LINEFROMCHAR (WM_USER + 25)
#define EM_SETTABSTOPS (WM_USER + 27)
#define EM_SETPASSWORDCHAR (WM_USER + 28)
#define EM_EMPTYUNDOBUFFER (WM_USER + 29)
#define EM_GETFIRSTVISIBLELINE (WM_USER + 30)
#define EM_SETREADONLY (WM_USER + 31)
#define EM_GETPASSWORDCHAR (WM_USER + 34)

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
// Sent before the changed text is drawn, EN_CHANGE after. A handler that sets the control's text
// itself can bring on the same notification again and needs a guard against that.
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// ---- Static controls --------------------------------------------------------------------
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L
#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)

// ---- List boxes -------------------------------------------------------------------------
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
// An owner-drawn list without this (and without LBS_SORT's help from strings) keeps no text: the
// pointer given to LB_ADDSTRING becomes the item's data, so what it points to must live as long as
// the item.
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// Answers the index where the item landed, which in a sorted list need not be the end. Use that
// answer for LB_SETITEMDATA. LB_INSERTSTRING puts the item where it is told and does not sort.
#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETSEL (WM_USER + 6)
// For single-selection lists; those with multiple selection use LB_SETSEL. An index of -1 clears
// the selection and answers LB_ERR although nothing went wrong.
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETSEL (WM_USER + 8)
#define LB_GETCURSEL (WM_USER + 9)
// There is no size to pass, so the buffer must hold LB_GETTEXTLEN + 1 characters beforehand.
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_SELECTSTRING (WM_USER + 13)
#define LB_DIR (WM_USER + 14)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_FINDSTRING (WM_USER + 16)
#define LB_GETSELCOUNT (WM_USER + 17)
#define LB_GETSELITEMS (WM_USER + 18)
#define LB_SETTABSTOPS (WM_USER + 19)
#define LB_GETHORIZONTALEXTENT (WM_USER + 20)
#define LB_SETHORIZONTALEXTENT (WM_USER + 21)
#define LB_SETCOLUMNWIDTH (WM_USER + 22)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_GETITEMRECT (WM_USER + 25)
#define LB_GETITEMDATA (WM_USER + 26)
#define LB_SETITEMDATA (WM_USER + 27)
#define LB_SELITEMRANGE (WM_USER + 28)
#define LB_SETCARETINDEX (WM_USER + 31)
#define LB_GETCARETINDEX (WM_USER + 32)
#define LB_SETITEMHEIGHT (WM_USER + 33)
#define LB_GETITEMHEIGHT (WM_USER + 34)
#define LB_FINDSTRINGEXACT (WM_USER + 35)
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// LB_DIR and CB_DIR attributes: which names of the folder are listed.
#define DDL_READWRITE 0x0000
#define DDL_READONLY 0x0001
#define DDL_HIDDEN 0x0002
#define DDL_SYSTEM 0x0004
#define DDL_DIRECTORY 0x0010
#define DDL_ARCHIVE 0x0020
#define DDL_POSTMSGS 0x2000
#define DDL_DRIVES 0x4000
// Without it the attributes add to the ordinary files. DDL_DRIVES | DDL_EXCLUSIVE, 0xC000, lists
// the drives alone; DDL_DRIVES by itself lists files and drives.
#define DDL_EXCLUSIVE 0x8000

// Arrives in the 16-bit HIWORD of lParam, where -2 reads as 0xFFFE, so cast it to a signed 16-bit
// number before comparing. The combo box's CBN_ERRSPACE is -1, not -2.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// ---- Combo boxes ------------------------------------------------------------------------
#define CBS_SIMPLE 0x0001L
// The kinds are the numbers 1 to 3 in the low two bits, so CBS_DROPDOWNLIST contains the bits of
// both others. Compare style & 3.
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L

#define CB_GETEDITSEL (WM_USER + 0)
#define CB_LIMITTEXT (WM_USER + 1)
#define CB_SETEDITSEL (WM_USER + 2)
// Not the number of LB_ADDSTRING: that is WM_USER + 1, which a combo box takes as CB_LIMITTEXT.
// List-box code reused for a combo box must have its messages changed.
#define CB_ADDSTRING (WM_USER + 3)
#define CB_DELETESTRING (WM_USER + 4)
#define CB_DIR (WM_USER + 5)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_INSERTSTRING (WM_USER + 10)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_FINDSTRING (WM_USER + 12)
#define CB_SELECTSTRING (WM_USER + 13)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETITEMDATA (WM_USER + 16)
#define CB_SETITEMDATA (WM_USER + 17)
#define CB_GETDROPPEDCONTROLRECT (WM_USER + 18)
#define CB_SETITEMHEIGHT (WM_USER + 19)
#define CB_GETITEMHEIGHT (WM_USER + 20)
#define CB_SETEXTENDEDUI (WM_USER + 21)
#define CB_GETEXTENDEDUI (WM_USER + 22)
#define CB_GETDROPPEDSTATE (WM_USER + 23)
#define CB_FINDSTRINGEXACT (WM_USER + 24)
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CBN_ERRSPACE (-1)
// The edit part may still show the old text at this point, so read the new choice with
// CB_GETCURSEL and CB_GETLBTEXT. It reports the user's choice; CB_SETCURSEL from the program does
// not cause it.
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---- Scroll-bar controls ----------------------------------------------------------------
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBS_TOPALIGN 0x0002L
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L
#define SBS_RIGHTALIGN 0x0004L
#define SBS_SIZEBOX 0x0008L
#define SBS_SIZEBOXTOPLEFTALIGN 0x0002L
#define SBS_SIZEBOXBOTTOMRIGHTALIGN 0x0004L
// Win16 packings: SBM_SETPOS wParam the position, lParam the redraw flag (answers the
// previous position); SBM_SETRANGE wParam the redraw flag, lParam MAKELONG(min, max);
// SBM_GETRANGE answers MAKELONG(min, max); SBM_ENABLE_ARROWS wParam the ESB_ value.
#define SBM_SETPOS (WM_USER + 0)
#define SBM_GETPOS (WM_USER + 1)
#define SBM_SETRANGE (WM_USER + 2)
#define SBM_GETRANGE (WM_USER + 3)
#define SBM_ENABLE_ARROWS (WM_USER + 4)

// ---- Message boxes ----------------------------------------------------------------------
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
#define MB_NOFOCUS 0x8000
// Cuts the button set out of the type. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124: this
// mask gives 4, MB_ICONMASK 0x20 and MB_DEFMASK 0x100, so the default is the second button and its
// answer IDNO. Each part is a number: MB_ICONEXCLAMATION has the bits of both MB_ICONHAND and
// MB_ICONQUESTION.
#define MB_TYPEMASK 0x000F
#define MB_ICONMASK 0x00F0
#define MB_DEFMASK 0x0F00
#define MB_MODEMASK 0x3000
#define MB_MISCMASK 0xC000

// Asks the scripted user; without a script answers the default button.
VLPLATFORM_API int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---- Help -------------------------------------------------------------------------------
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_SETINDEX 0x0005
#define HELP_SETCONTENTS 0x0005
#define HELP_CONTEXTPOPUP 0x0008
#define HELP_FORCEFILE 0x0009
#define HELP_KEY 0x0101
#define HELP_COMMAND 0x0102
#define HELP_PARTIALKEY 0x0105
#define HELP_MULTIKEY 0x0201
#define HELP_SETWINPOS 0x0203

#pragma pack(push, 1)
// HELP_MULTIKEY data: mkSize bytes in all, the key-table letter and the zero-ended phrase.
typedef struct tagMULTIKEYHELP {
  // The structure already holds one byte of the phrase, which serves for the ending zero, so the
  // size is sizeof(MULTIKEYHELP) plus the phrase's length: "Copy" gives 4 + 4 = 8.
  WORD mkSize;
  BYTE mkKeylist;
  BYTE szKeyphrase[1];
} MULTIKEYHELP, *LPMULTIKEYHELP;
#pragma pack(pop)
// Two bytes of size, one of key letter and one of phrase. The build stops if the types or the
// packing change this, since the size sums above rely on it.
static_assert(sizeof(MULTIKEYHELP) == 4);

// Logged for the scripted user; data carries a string pointer for the key commands.
VLPLATFORM_API BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);

// ---- Clipboard --------------------------------------------------------------------------
// One clipboard for the process. Data set on it belongs to it from then on: global blocks
// for text, DIBs, registered and most standard formats; a bitmap for CF_BITMAP and
// CF_DSPBITMAP; a palette for CF_PALETTE; a global block holding a METAFILEPICT for
// CF_METAFILEPICT and CF_DSPMETAFILEPICT (its metafile is owned too); a GDI object for the
// CF_GDIOBJ range. Handles of the CF_PRIVATE range stay the owner's to free (on
// WM_DESTROYCLIPBOARD). A null handle is delayed rendering: WM_RENDERFORMAT (wParam the
// format) goes to the owner when the data is asked for.
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_DSPBITMAP 0x0082
#define CF_DSPMETAFILEPICT 0x0083
// Both this range and the CF_GDIOBJ one are 256 numbers wide, and the number alone decides who
// frees the handle: the same bitmap handle is left to its owner under 0x0200 but belongs to the
// clipboard under 0x0300.
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

// FALSE while another window (or another application) has the clipboard open.
VLPLATFORM_API BOOL OpenClipboard(HWND hwnd);
// Each successful OpenClipboard needs one, also on the error paths, or other windows stay locked
// out. Copy the data out of a handle from GetClipboardData before this call.
VLPLATFORM_API BOOL CloseClipboard();
// Frees the data, sends WM_DESTROYCLIPBOARD to the previous owner; the opener becomes the
// owner. Only while open.
VLPLATFORM_API BOOL EmptyClipboard();
VLPLATFORM_API HWND GetClipboardOwner();
VLPLATFORM_API HWND GetOpenClipboardWindow();
// Answers the handle taken (null for delayed rendering, and on failure, when the handle
// stays the caller's). Only while open, or while the owner renders.
VLPLATFORM_API HANDLE SetClipboardData(UINT format, HANDLE data);
// Only while open; the handle stays the clipboard's.
VLPLATFORM_API HANDLE GetClipboardData(UINT format);
// Works without opening the clipboard, so it suits a WM_INITMENUPOPUP handler that greys or
// enables a Paste item.
VLPLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);
// Only while open: the format after `format` (0 starts), 0 after the last.
VLPLATFORM_API UINT EnumClipboardFormats(UINT format);
VLPLATFORM_API int CountClipboardFormats();
// Registered formats are global atoms, 0xC000 to 0xFFFF, names compared without case.
VLPLATFORM_API UINT RegisterClipboardFormat(LPCSTR name);
// 0 for the predefined formats.
VLPLATFORM_API int GetClipboardFormatName(UINT format, LPSTR buffer, int size);
// The first of the list the clipboard holds; 0 when it is empty, -1 when it holds none of
// them.
VLPLATFORM_API int GetPriorityClipboardFormat(UINT* list, int count);
// Joins the viewer chain (WM_DRAWCLIPBOARD to the new viewer) and answers the next viewer.
VLPLATFORM_API HWND SetClipboardViewer(HWND hwnd);
VLPLATFORM_API HWND GetClipboardViewer();
// WM_CHANGECBCHAIN (wParam the window leaving, lParam MAKELONG(next, 0)) to the first
// viewer; answers its result.
VLPLATFORM_API BOOL ChangeClipboardChain(HWND remove, HWND next);

// Typed forms of SetClipboardData, so callers need not cast their handles.
extern "C++" {
// The overloads stand in extern "C++" because functions with C linkage can't share a name. The
// cast to HANDLE selects the C function; without it the call would match this overload again and
// never end. The handle passes to the clipboard just as in the plain call.
inline HANDLE SetClipboardData(UINT format, HGLOBAL data) {
  return SetClipboardData(format, static_cast<HANDLE>(data));
}
// Meant for CF_BITMAP and CF_DSPBITMAP. The type of the handle is not checked against the format,
// so a bitmap given with CF_TEXT compiles just as well.
inline HANDLE SetClipboardData(UINT format, HBITMAP data) {
  return SetClipboardData(format, static_cast<HANDLE>(data));
}
inline HANDLE SetClipboardData(UINT format, HPALETTE data) {
  return SetClipboardData(format, static_cast<HANDLE>(data));
}
}  // extern "C++"

}  // extern "C"
