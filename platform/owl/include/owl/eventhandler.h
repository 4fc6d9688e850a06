// Response tables in the ObjectWindows manner. Each class that handles messages declares a
// table (DECLARE_RESPONSE_TABLE) and defines it (DEFINE_RESPONSE_TABLE1 ... END_RESPONSE_TABLE)
// as an array of entries: the message, the control id (0 for plain window messages), and the
// dispatcher that unpacks the message's parameters and calls the member. `Find` searches the
// class's own table, then its base's, so a derived class overrides an entry by listing the
// message again, and a class derived in another module chains to an exported table.
//
// A dispatcher calls the member through a member pointer, so a handler that is virtual is
// called through the object's virtual table.
#pragma once

#include "vlowl_export.h"
#include "owl/geometry.h"
#include "windows.h"

namespace owl {

class TEventHandler;

// Unpacks wParam and lParam and calls the handler; answers the message's result.
using TAnyDispatcher = LRESULT (*)(TEventHandler& handler, WPARAM wParam, LPARAM lParam);

struct TResponseTableEntry {
  // The message; for a child's notification (with Id the child's id) the notification code,
  // or kAnyNotification for every code of that child.
  UINT Msg;
  UINT Id;
  TAnyDispatcher Dispatcher;
};

constexpr UINT kAnyNotification = 0xFFFF;

class VLOWL_API TEventHandler {
 public:
  struct TEventInfo {
    TEventInfo(UINT msg, UINT id = 0) : Msg(msg), Id(id) {}
    UINT Msg;
    UINT Id;
    const TResponseTableEntry* Entry = nullptr;
  };

  virtual ~TEventHandler();
  // Looks the event up in the class's table and its bases'; sets info.Entry when found.
  virtual bool Find(TEventInfo& info);
  LRESULT Dispatch(const TEventInfo& info, WPARAM wParam, LPARAM lParam);

 protected:
  static bool SearchEntries(const TResponseTableEntry* entries, TEventInfo& info);
};

// ---- Dispatchers ------------------------------------------------------------------------
namespace detail {

template <class C, class R, class... A>
C ClassOf(R (C::*)(A...));

template <auto M>
using Owner = decltype(ClassOf(M));

template <auto M>
Owner<M>& Target(TEventHandler& h) {
  return dynamic_cast<Owner<M>&>(h);
}

}  // namespace detail

// void () : commands, WM_CLOSE, WM_DESTROY, WM_PAINT ...
template <auto M>
LRESULT DispatchVoid(TEventHandler& h, WPARAM, LPARAM) {
  (detail::Target<M>(h).*M)();
  return 0;
}
// LRESULT (WPARAM, LPARAM): a message taken as it comes.
template <auto M>
LRESULT DispatchRaw(TEventHandler& h, WPARAM wParam, LPARAM lParam) {
  return (detail::Target<M>(h).*M)(wParam, lParam);
}
// void (UINT code): every notification of one child.
template <auto M>
LRESULT DispatchNotifyCode(TEventHandler& h, WPARAM, LPARAM lParam) {
  (detail::Target<M>(h).*M)(HIWORD(lParam));
  return 0;
}
// void (UINT active, bool minimized, HWND other)
template <auto M>
LRESULT DispatchActivate(TEventHandler& h, WPARAM wParam, LPARAM lParam) {
  (detail::Target<M>(h).*M)(wParam, HIWORD(lParam) != 0, static_cast<HWND>(LOWORD(lParam)));
  return 0;
}
// HBRUSH (HDC, HWND, UINT ctlType)
template <auto M>
LRESULT DispatchCtlColor(TEventHandler& h, WPARAM wParam, LPARAM lParam) {
  return HandleValue((detail::Target<M>(h).*M)(static_cast<HDC>(wParam),
                                               static_cast<HWND>(LOWORD(lParam)), HIWORD(lParam)));
}
// void (UINT sizeType, TSize&)
template <auto M>
LRESULT DispatchSize(TEventHandler& h, WPARAM wParam, LPARAM lParam) {
  TSize size(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
  (detail::Target<M>(h).*M)(wParam, size);
  return 0;
}
// void (UINT modKeys, TPoint&): the mouse messages
template <auto M>
LRESULT DispatchMouse(TEventHandler& h, WPARAM wParam, LPARAM lParam) {
  TPoint p(MAKEPOINT(lParam));
  (detail::Target<M>(h).*M)(wParam, p);
  return 0;
}
// bool (HDC)
template <auto M>
LRESULT DispatchEraseBkgnd(TEventHandler& h, WPARAM wParam, LPARAM) {
  return (detail::Target<M>(h).*M)(static_cast<HDC>(wParam)) ? 1 : 0;
}
// UINT (HWND topParent, UINT hitTest, UINT msg)
template <auto M>
LRESULT DispatchMouseActivate(TEventHandler& h, WPARAM wParam, LPARAM lParam) {
  return (detail::Target<M>(h).*M)(static_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
}
// void (HWND other): WM_SETFOCUS (the window that lost it), WM_KILLFOCUS (the one gaining it)
template <auto M>
LRESULT DispatchFocus(TEventHandler& h, WPARAM wParam, LPARAM) {
  (detail::Target<M>(h).*M)(static_cast<HWND>(wParam));
  return 0;
}
// void (UINT id)
template <auto M>
LRESULT DispatchTimer(TEventHandler& h, WPARAM wParam, LPARAM) {
  (detail::Target<M>(h).*M)(wParam);
  return 0;
}
// void (UINT key, UINT repeatCount, UINT flags)
template <auto M>
LRESULT DispatchKey(TEventHandler& h, WPARAM wParam, LPARAM lParam) {
  (detail::Target<M>(h).*M)(wParam, LOWORD(lParam), HIWORD(lParam));
  return 0;
}
// void (UINT ctlId, DRAWITEMSTRUCT&)
template <auto M>
LRESULT DispatchDrawItem(TEventHandler& h, WPARAM wParam, LPARAM lParam) {
  auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  if (!dis) return 0;
  (detail::Target<M>(h).*M)(wParam, *dis);
  return 1;
}

}  // namespace owl

// ---- Declaring and defining tables ------------------------------------------------------
// In the class: DECLARE_RESPONSE_TABLE(TMyDialog); (members after it are public).
#define DECLARE_RESPONSE_TABLE(cls)                                \
 private:                                                          \
  using TMyClass = cls;                                            \
                                                                   \
 public:                                                           \
  bool Find(::owl::TEventHandler::TEventInfo& info) override;      \
  static const ::owl::TResponseTableEntry __entries[]

#define DEFINE_RESPONSE_TABLE1(cls, base)                          \
  bool cls::Find(::owl::TEventHandler::TEventInfo& info) {         \
    return SearchEntries(__entries, info) || base::Find(info);     \
  }                                                                \
  const ::owl::TResponseTableEntry cls::__entries[] = {
#define END_RESPONSE_TABLE \
  { 0, 0, nullptr }        \
  }

// ---- Entries ----------------------------------------------------------------------------
#define EV_COMMAND(id, method) {WM_COMMAND, (id), &::owl::DispatchVoid<&TMyClass::method>},
#define EV_MESSAGE(msg, method) {(msg), 0, &::owl::DispatchRaw<&TMyClass::method>},
#define EV_CHILD_NOTIFY(id, code, method) \
  {(code), (id), &::owl::DispatchVoid<&TMyClass::method>},
#define EV_CHILD_NOTIFY_ALL_CODES(id, method) \
  {::owl::kAnyNotification, (id), &::owl::DispatchNotifyCode<&TMyClass::method>},
#define EV_BN_CLICKED(id, method) EV_CHILD_NOTIFY(id, BN_CLICKED, method)

#define EV_WM_ACTIVATE {WM_ACTIVATE, 0, &::owl::DispatchActivate<&TMyClass::EvActivate>},
#define EV_WM_CLOSE {WM_CLOSE, 0, &::owl::DispatchVoid<&TMyClass::EvClose>},
#define EV_WM_CTLCOLOR {WM_CTLCOLOR, 0, &::owl::DispatchCtlColor<&TMyClass::EvCtlColor>},
#define EV_WM_DESTROY {WM_DESTROY, 0, &::owl::DispatchVoid<&TMyClass::EvDestroy>},
#define EV_WM_DRAWITEM {WM_DRAWITEM, 0, &::owl::DispatchDrawItem<&TMyClass::EvDrawItem>},
#define EV_WM_ERASEBKGND \
  {WM_ERASEBKGND, 0, &::owl::DispatchEraseBkgnd<&TMyClass::EvEraseBkgnd>},
#define EV_WM_KEYDOWN {WM_KEYDOWN, 0, &::owl::DispatchKey<&TMyClass::EvKeyDown>},
#define EV_WM_KILLFOCUS {WM_KILLFOCUS, 0, &::owl::DispatchFocus<&TMyClass::EvKillFocus>},
#define EV_WM_LBUTTONDOWN {WM_LBUTTONDOWN, 0, &::owl::DispatchMouse<&TMyClass::EvLButtonDown>},
#define EV_WM_LBUTTONUP {WM_LBUTTONUP, 0, &::owl::DispatchMouse<&TMyClass::EvLButtonUp>},
#define EV_WM_MOUSEACTIVATE \
  {WM_MOUSEACTIVATE, 0, &::owl::DispatchMouseActivate<&TMyClass::EvMouseActivate>},
#define EV_WM_MOUSEMOVE {WM_MOUSEMOVE, 0, &::owl::DispatchMouse<&TMyClass::EvMouseMove>},
#define EV_WM_PAINT {WM_PAINT, 0, &::owl::DispatchVoid<&TMyClass::EvPaint>},
#define EV_WM_RBUTTONDOWN {WM_RBUTTONDOWN, 0, &::owl::DispatchMouse<&TMyClass::EvRButtonDown>},
#define EV_WM_RBUTTONUP {WM_RBUTTONUP, 0, &::owl::DispatchMouse<&TMyClass::EvRButtonUp>},
#define EV_WM_SETFOCUS {WM_SETFOCUS, 0, &::owl::DispatchFocus<&TMyClass::EvSetFocus>},
#define EV_WM_SIZE {WM_SIZE, 0, &::owl::DispatchSize<&TMyClass::EvSize>},
#define EV_WM_TIMER {WM_TIMER, 0, &::owl::DispatchTimer<&TMyClass::EvTimer>},
