// The window class every window object derives from. A TWindow stands for one window: it
// creates the window itself (from its class name, window class and attributes), or attaches
// to a control of a dialog template (wfFromResource), or aliases a window it does not own.
// Messages reach the object through the window procedure it installs and are looked up in
// the class's response table; what no entry handles goes to the window's previous procedure.
//
// Child objects are kept in creation order; the parent's set-up creates or attaches them, and
// the parent's destructor deletes them.
#pragma once

#include <string>
#include <vector>

#include "owl/dc.h"
#include "owl/eventhandler.h"
#include "owl/geometry.h"
#include "owl/module.h"
#include "owl/resid.h"
#include "vlowl_export.h"
#include "windows.h"

namespace owl {

class TApplication;

enum TWindowFlag : unsigned {
  wfAlias = 0x0001,         // the window belongs to someone else; never destroyed by us
  wfAutoCreate = 0x0002,    // the parent's set-up creates this child
  wfFromResource = 0x0004,  // the window is a control of the parent's dialog template
  wfMainWindow = 0x0008,
  wfFullyCreated = 0x0010,  // SetupWindow has run
};

// Transfer buffers: each control that takes part writes its state into, or reads it from,
// the next bytes of the buffer, in the order the controls were constructed.
enum TTransferDirection { tdGetData, tdSetData, tdSizeData };

struct TWindowAttr {
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = CW_USEDEFAULT, Y = 0, W = CW_USEDEFAULT, H = 0;
  int Id = 0;  // control id of a child window
  void* Param = nullptr;
};

class VLOWL_API TWindow : virtual public TEventHandler {
 public:
  TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  // An alias of a window the object does not own.
  explicit TWindow(HWND hwnd, TModule* module = nullptr);
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND HWindow{};
  std::string Title;
  TWindow* Parent;
  TWindowAttr Attr;
  TModule* Module;

  HWND GetHandle() const { return HWindow; }
  operator HWND() const { return HWindow; }
  TWindow* GetParentO() const { return Parent; }
  HWND GetParentH() const { return Parent ? Parent->HWindow : ::GetParent(HWindow); }
  TModule* GetModule() const { return Module; }
  TApplication* GetApplication() const { return Application; }
  int GetId() const { return Attr.Id; }

  void SetFlag(unsigned f) { Flags |= f; }
  void ClearFlag(unsigned f) { Flags &= ~f; }
  bool IsFlagSet(unsigned f) const { return (Flags & f) != 0; }
  void EnableTransfer() { TransferEnabled = true; }
  void DisableTransfer() { TransferEnabled = false; }
  bool IsTransferEnabled() const { return TransferEnabled; }

  // Creates the window (or attaches to the template's control); true when it exists.
  virtual bool Create();
  // After the window exists: creates or attaches the auto-create children.
  virtual void SetupWindow();
  virtual void CleanupWindow();
  virtual void Destroy(int retVal = 0);
  virtual bool CanClose();
  // Closes when CanClose agrees.
  virtual void CloseWindow(int retVal = 0);
  virtual void Paint(TDC& dc, bool erase, TRect& rect);
  virtual const char* GetClassName();
  virtual void GetWindowClass(WNDCLASS& wc);
  virtual bool EnableWindow(bool enable) { return ::EnableWindow(HWindow, enable); }
  virtual bool ShowWindow(int cmdShow) { return ::ShowWindow(HWindow, cmdShow); }
  // Writes or reads the control's state at `buffer`; answers the bytes it takes.
  virtual UINT Transfer(void* buffer, TTransferDirection direction);
  virtual void TransferData(TTransferDirection direction);

  // Every message of the window: commands go to EvCommand, everything else to the response
  // table, then to DefaultProcessing.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT EvCommand(UINT id, HWND control, UINT notifyCode);
  // The message being handled, given to the window's previous procedure.
  virtual LRESULT DefaultProcessing();
  // Sends the message through the object's own handling, as if it had come to the window.
  LRESULT HandleMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  // Children
  const std::vector<TWindow*>& Children() const { return ChildList; }
  TWindow* ChildWithId(int id) const;
  int NumChildren() const { return static_cast<int>(ChildList.size()); }

  // The window's calls, on its handle.
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(HWindow, msg, wParam, lParam);
  }
  bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessage(HWindow, msg, wParam, lParam);
  }
  bool IsWindow() const { return HWindow != HWND{} && ::IsWindow(HWindow); }
  bool IsWindowVisible() const { return ::IsWindowVisible(HWindow); }
  bool IsWindowEnabled() const { return ::IsWindowEnabled(HWindow); }
  TRect GetClientRect() const;
  TRect GetWindowRect() const;
  void Invalidate(bool erase = true) const { ::InvalidateRect(HWindow, nullptr, erase); }
  void InvalidateRect(const TRect& r, bool erase = true) const {
    ::InvalidateRect(HWindow, &r, erase);
  }
  void UpdateWindow() const { ::UpdateWindow(HWindow); }
  bool MoveWindow(int x, int y, int w, int h, bool repaint = false) const {
    return ::MoveWindow(HWindow, x, y, w, h, repaint);
  }
  bool SetWindowPos(HWND after, int x, int y, int w, int h, UINT flags) const {
    return ::SetWindowPos(HWindow, after, x, y, w, h, flags);
  }
  HWND SetFocus() const { return ::SetFocus(HWindow); }
  HWND GetDlgItem(int id) const { return ::GetDlgItem(HWindow, id); }
  void SetCaption(const char* title);
  std::string GetWindowText() const;
  UINT SetTimer(UINT id, UINT ms) const { return ::SetTimer(HWindow, id, ms, nullptr); }
  bool KillTimer(UINT id) const { return ::KillTimer(HWindow, id); }
  void ScreenToClient(TPoint& p) const { ::ScreenToClient(HWindow, &p); }
  void ClientToScreen(TPoint& p) const { ::ClientToScreen(HWindow, &p); }

  // The object that stands for a window, null when none.
  static TWindow* GetWindowPtr(HWND hwnd);

  // Default handlers (table entries of TWindow).
  void EvPaint();
  void EvDrawItem(UINT ctlId, DRAWITEMSTRUCT& item);
  void EvClose();
  void EvActivate(UINT active, bool minimized, HWND other);

 protected:
  // The procedure all window objects' windows run.
  static LRESULT StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Binds the object to a window (the object answers its messages from now on).
  void Bind(HWND hwnd);
  // Binds and installs StdWndProc in place of the window's procedure.
  void Subclass(HWND hwnd);
  // Runs one message through WindowProc with the current-message record set.
  LRESULT ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // The next window created on this thread that has no object yet belongs to `w`.
  static void ExpectCreation(TWindow* w);
  static TWindow* TakeExpected(HWND hwnd);
  static bool IsExpected(const TWindow* w);

  void AddChild(TWindow* child);
  void RemoveChild(TWindow* child);
  void CreateChildren();

  struct TCurrentEvent {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
  };
  TCurrentEvent CurrentEvent;
  WNDPROC DefaultProc = nullptr;  // the window's procedure before ours
  TApplication* Application;
  unsigned Flags = 0;
  bool TransferEnabled = false;
  std::vector<TWindow*> ChildList;

  DECLARE_RESPONSE_TABLE(TWindow);
};

}  // namespace owl
