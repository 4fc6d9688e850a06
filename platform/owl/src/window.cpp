// Window objects: binding objects to windows, creating and attaching, the message path
// through the response tables, children and transfer.
#include "owl/window.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "owl/applicat.h"
#include "owl/controls.h"

namespace owl {

namespace {

// Maps the 16-bit value of a window handle to the one object that gets its messages. Bind writes
// it and GetWindowPtr reads it, both under the lock.
struct Registry {
  std::mutex lock;
  std::unordered_map<uint16_t, TWindow*> byHandle;
};

Registry& registry() {
  // Never deleted, so window objects destroyed during static teardown can still unbind themselves.
  static Registry* r = new Registry;
  return *r;
}

// The object whose CreateWindowEx call is under way on this thread. Messages arrive before that
// call returns, so StdWndProc gives the first unknown handle to this object.
thread_local TWindow* expected = nullptr;

}  // namespace

DEFINE_RESPONSE_TABLE1(TWindow, TEventHandler)
EV_WM_PAINT
EV_WM_DRAWITEM
EV_WM_CLOSE
END_RESPONSE_TABLE;

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : Title(title ? title : ""),
      Parent(parent),
      Module(module ? module : parent ? parent->Module : nullptr),
      Application(parent ? parent->Application : GetApplicationObject()) {
  // With no module from the argument or the parent, the application serves as one, and failing
  // that the default module.
  if (!Module) Module = Application ? Application : DefaultModule();
  if (parent) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.X = Attr.Y = Attr.W = Attr.H = 0;
    // The flag lets the parent's CreateChildren open this window. From AddChild on, the parent's
    // destructor deletes the object, so a child that may outlast its parent must come from new.
    SetFlag(wfAutoCreate);
    parent->AddChild(this);
  } else {
    Attr.Style = WS_OVERLAPPEDWINDOW;
  }
}

TWindow::TWindow(HWND hwnd, TModule* module)
    : Parent(nullptr),
      Module(module ? module : DefaultModule()),
      Application(GetApplicationObject()) {
  SetFlag(wfAlias);
  // An alias of a window another object stands for leaves that object in place.
  if (GetWindowPtr(hwnd))
    HWindow = hwnd;
  else
    Bind(hwnd);
}

// The derived parts are already gone here, so messages sent by DestroyWindow reach only TWindow's
// own virtual functions.
TWindow::~TWindow() {
  if (HWindow != HWND{}) {
    if (!IsFlagSet(wfAlias) && ::IsWindow(HWindow)) {
      ::DestroyWindow(HWindow);
    } else {
      // Ours no more: the window goes back to its own procedure.
      if (DefaultProc && ::IsWindow(HWindow) &&
          reinterpret_cast<WNDPROC>(GetWindowLong(HWindow, GWL_WNDPROC)) == &StdWndProc)
        SetWindowLong(HWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(DefaultProc));
      Bind(HWND{});
    }
  }
  // WM_NCDESTROY has normally unbound the window by now. If it has not, this keeps the registry
  // from holding a pointer to a dead object.
  if (HWindow != HWND{}) Bind(HWND{});
  while (!ChildList.empty()) delete ChildList.back();
  // This also ends the loop above in the parent's destructor: each deleted child takes itself off
  // the list.
  if (Parent) Parent->RemoveChild(this);
  if (Application && Application->GetMainWindow() == this) Application->SetMainWindow(nullptr);
}

TWindow* TWindow::GetWindowPtr(HWND hwnd) {
  if (hwnd == HWND{}) return nullptr;
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.byHandle.find(HandleValue(hwnd));
  return it == r.byHandle.end() ? nullptr : it->second;
}

void TWindow::Bind(HWND hwnd) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  if (HWindow != HWND{}) {
    auto it = r.byHandle.find(HandleValue(HWindow));
    // An alias may hold a handle that is registered to another object, so only an entry pointing
    // to this object is erased.
    if (it != r.byHandle.end() && it->second == this) r.byHandle.erase(it);
  }
  HWindow = hwnd;
  if (hwnd != HWND{}) r.byHandle[HandleValue(hwnd)] = this;
}

// Binding comes before the procedure swap, so the first message through StdWndProc already finds
// its object. The former procedure is kept for DefaultProcessing. A window already on StdWndProc
// leaves DefaultProc alone, or default handling would call StdWndProc again without end.
void TWindow::Subclass(HWND hwnd) {
  Bind(hwnd);
  auto current = reinterpret_cast<WNDPROC>(GetWindowLong(hwnd, GWL_WNDPROC));
  if (current != &StdWndProc) {
    DefaultProc = current;
    SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&StdWndProc));
  }
}

void TWindow::ExpectCreation(TWindow* w) { expected = w; }

bool TWindow::IsExpected(const TWindow* w) { return w && expected == w; }

TWindow* TWindow::TakeExpected(HWND hwnd) {
  TWindow* w = expected;
  if (!w) return nullptr;
  // Cleared before anything else can run, so a second window created during the first one's
  // creation messages is not bound to the same object.
  expected = nullptr;
  w->Bind(hwnd);
  return w;
}

LRESULT TWindow::StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWindow* w = GetWindowPtr(hwnd);
  if (!w) w = TakeExpected(hwnd);
  if (!w) return DefWindowProc(hwnd, msg, wParam, lParam);
  return w->ReceiveMessage(msg, wParam, lParam);
}

LRESULT TWindow::ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handling one message can bring in another for the same object. Restoring the saved event lets
  // an outer handler that calls DefaultProcessing afterwards still forward its own message.
  // Members are used after WindowProc returns, so a handler must not delete its own object.
  TCurrentEvent saved = CurrentEvent;
  CurrentEvent = {msg, wParam, lParam};
  LRESULT r = WindowProc(msg, wParam, lParam);
  CurrentEvent = saved;
  // This is the last message a window gets. The handle is dropped only after the handlers have
  // run, so they can still use HWindow.
  if (msg == WM_NCDESTROY) {
    ClearFlag(wfFullyCreated);
    Bind(HWND{});
  }
  return r;
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return ReceiveMessage(msg, wParam, lParam);
}

LRESULT TWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_COMMAND is packed the 16-bit way: the id in wParam, the control's handle in the low word of
  // lParam and the notification code in the high word.
  if (msg == WM_COMMAND)
    return EvCommand(static_cast<UINT>(wParam), static_cast<HWND>(LOWORD(lParam)),
                     HIWORD(lParam));
  TEventInfo info(msg);
  if (Find(info)) return Dispatch(info, wParam, lParam);
  return DefaultProcessing();
}

// Code 3 from control 7 is looked up as (3, 7), then as (kAnyNotification, 7), and then goes to
// default processing, since 3 is no click. A menu command 101 has no control and goes straight to
// (WM_COMMAND, 101).
LRESULT TWindow::EvCommand(UINT id, HWND control, UINT notifyCode) {
  TEventInfo info(WM_COMMAND, id);
  bool found = false;
  if (control != HWND{}) {
    // A child's notification: its own code first, then every code, then (for a click, whose
    // code is 0) the command entry.
    TEventInfo byCode(notifyCode, id);
    TEventInfo anyCode(kAnyNotification, id);
    if (Find(byCode)) {
      info = byCode;
      found = true;
    } else if (Find(anyCode)) {
      info = anyCode;
      found = true;
    }
  }
  if (!found && (control == HWND{} || notifyCode == BN_CLICKED)) found = Find(info);
  // The dispatcher gets the packed parameters back from CurrentEvent, so this must run within
  // ReceiveMessage.
  if (found) return Dispatch(info, CurrentEvent.WParam, CurrentEvent.LParam);
  return DefaultProcessing();
}

LRESULT TWindow::DefaultProcessing() {
  if (HWindow == HWND{}) return 0;
  if (DefaultProc)
    return CallWindowProc(DefaultProc, HWindow, CurrentEvent.Msg, CurrentEvent.WParam,
                          CurrentEvent.LParam);
  return DefWindowProc(HWindow, CurrentEvent.Msg, CurrentEvent.WParam, CurrentEvent.LParam);
}

const char* TWindow::GetClassName() { return "OWLWindow"; }

void TWindow::GetWindowClass(WNDCLASS& wc) {
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &StdWndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = Module ? Module->GetInstance() : HINSTANCE{};
  wc.hIcon = HICON{};
  wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
  // A system colour index plus one can stand for a class brush; the one added keeps index 0 from
  // reading as no brush.
  wc.hbrBackground = static_cast<HBRUSH>(static_cast<uint16_t>(COLOR_WINDOW + 1));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = GetClassName();
}

bool TWindow::Create() {
  if (HWindow != HWND{}) return true;
  if (IsFlagSet(wfFromResource)) {
    // A control of the parent's template: attach to the window the dialog made.
    HWND control = Parent ? ::GetDlgItem(Parent->HWindow, Attr.Id) : HWND{};
    if (control == HWND{}) return false;
    Subclass(control);
    SetupWindow();
    SetFlag(wfFullyCreated);
    return true;
  }
  HINSTANCE instance = Module ? Module->GetInstance() : HINSTANCE{};
  const char* className = GetClassName();
  WNDCLASS existing{};
  // Registered only once per name and instance: later windows with the same class name share the
  // first registration, whatever their own GetWindowClass would set.
  if (!GetClassInfo(instance, className, &existing)) {
    WNDCLASS wc{};
    GetWindowClass(wc);
    wc.lpszClassName = className;
    if (!RegisterClass(&wc)) return false;
  }
  HWND parent = Parent ? Parent->HWindow : HWND{};
  HMENU idOrMenu = (Attr.Style & WS_CHILD) ? static_cast<HMENU>(static_cast<uint16_t>(Attr.Id))
                                           : HMENU{};
  ExpectCreation(this);
  HWND hwnd = CreateWindowEx(Attr.ExStyle, className, Title.c_str(), Attr.Style, Attr.X, Attr.Y,
                             Attr.W, Attr.H, parent, idOrMenu, instance, Attr.Param);
  // Still expected means StdWndProc never saw the window, as with a predefined class. Left set, it
  // would bind the next unknown window on this thread to this object.
  if (IsExpected(this)) ExpectCreation(nullptr);
  if (hwnd == HWND{}) {
    // Creation can fail after the first messages have already bound the object.
    if (HWindow != HWND{}) Bind(HWND{});
    return false;
  }
  if (HWindow != hwnd) Subclass(hwnd);  // a predefined class: ours from now on
  SetupWindow();
  SetFlag(wfFullyCreated);
  return true;
}

void TWindow::SetupWindow() { CreateChildren(); }

void TWindow::CreateChildren() {
  // A child may add children while it is set up; walk by index.
  for (size_t i = 0; i < ChildList.size(); ++i) {
    TWindow* c = ChildList[i];
    // The result of a child's Create is not looked at, so a child that fails does not stop its
    // siblings or the parent.
    if (c->HWindow == HWND{} && (c->IsFlagSet(wfAutoCreate) || c->IsFlagSet(wfFromResource)))
      c->Create();
  }
}

void TWindow::CleanupWindow() {}

void TWindow::Destroy(int) {
  if (HWindow == HWND{}) return;
  CleanupWindow();
  // For an alias only the cleanup runs; the window itself stays.
  if (!IsFlagSet(wfAlias)) ::DestroyWindow(HWindow);
}

bool TWindow::CanClose() {
  // Children without a window have no say. The walk stops at the first refusal, and a window with
  // no children may close.
  return std::all_of(ChildList.begin(), ChildList.end(), [](TWindow* c) {
    return c->HWindow == HWND{} || c->CanClose();
  });
}

void TWindow::CloseWindow(int retVal) {
  if (CanClose()) Destroy(retVal);
}

void TWindow::EvClose() {
  // Closing the main window also ends the message loop, but only once CanClose has agreed.
  if (IsFlagSet(wfMainWindow) || (Application && Application->GetMainWindow() == this)) {
    if (CanClose()) {
      Destroy();
      PostQuitMessage(0);
    }
  } else {
    CloseWindow();
  }
}

void TWindow::EvActivate(UINT, bool, HWND) { DefaultProcessing(); }

void TWindow::Paint(TDC&, bool, TRect&) {}

void TWindow::EvPaint() {
  if (DefaultProc) {
    // A predefined control paints itself.
    DefaultProcessing();
    return;
  }
  TPaintDC dc(HWindow);
  TRect r(dc.Ps.rcPaint);
  Paint(dc, dc.Ps.fErase != 0, r);
}

void TWindow::EvDrawItem(UINT, DRAWITEMSTRUCT& item) {
  // Windows sends this message to the owner, so it is handed on to the control's object. Items
  // that no TControl stands for take the default.
  if (auto* c = dynamic_cast<TControl*>(GetWindowPtr(item.hwndItem))) {
    c->DrawItem(item);
    return;
  }
  DefaultProcessing();
}

UINT TWindow::Transfer(void*, TTransferDirection) { return 0; }

void TWindow::TransferData(TTransferDirection) {}

TWindow* TWindow::ChildWithId(int id) const {
  for (TWindow* c : ChildList)
    if (c->Attr.Id == id) return c;
  return nullptr;
}

void TWindow::AddChild(TWindow* child) { ChildList.push_back(child); }

void TWindow::RemoveChild(TWindow* child) {
  ChildList.erase(std::remove(ChildList.begin(), ChildList.end(), child), ChildList.end());
}

TRect TWindow::GetClientRect() const {
  TRect r;
  ::GetClientRect(HWindow, &r);
  return r;
}

TRect TWindow::GetWindowRect() const {
  TRect r;
  ::GetWindowRect(HWindow, &r);
  return r;
}

void TWindow::SetCaption(const char* title) {
  Title = title ? title : "";
  if (HWindow != HWND{}) ::SetWindowText(HWindow, Title.c_str());
}

std::string TWindow::GetWindowText() const {
  // Text beyond 511 characters is cut off.
  char buf[512] = {};
  ::GetWindowText(HWindow, buf, sizeof buf);
  return buf;
}

}  // namespace owl
