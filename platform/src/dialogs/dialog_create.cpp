// Dialogs made from DIALOG templates: the window with the template's style, menu and
// caption, its controls in template order, the font, WM_INITDIALOG and the first focus;
// CreateDialog and its kin (modeless dialogs).
#include <algorithm>
#include <string>
#include <vector>

#include "controls/control_classes.h"
#include "dialogs/dialog_state.h"

namespace platform::dialogs {

namespace {

std::string ItemText(const res::NameOrOrdinal& text) {
  if (!text.present) return {};
  // An ordinal names a resource, such as the icon of an SS_ICON control.
  if (text.isOrdinal) return "#" + std::to_string(text.ordinal);
  return text.text;
}

HMENU LoadTemplateMenu(HINSTANCE instance, const res::NameOrOrdinal& menu, bool& failed) {
  failed = false;
  if (!menu.present) return HMENU{};
  HMENU m = menu.isOrdinal ? LoadMenu(instance, MAKEINTRESOURCE(menu.ordinal))
                           : LoadMenu(instance, menu.text.c_str());
  failed = m == HMENU{};
  return m;
}

// A popup dialog's position: relative to its owner's client area (the screen with
// DS_ABSALIGN), moved onto the screen where it would stick out, as Windows 3.1 does.
POINT PopupPosition(int x, int y, int width, int height, HWND owner, DWORD style) {
  POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  if (!(style & DS_ABSALIGN) && owner != HWND{}) ClientToScreen(owner, &p);
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  int px = std::clamp<int>(p.x, 0, std::max(0, screenW - width));
  int py = std::clamp<int>(p.y, 0, std::max(0, screenH - height));
  return POINT{static_cast<int16_t>(px), static_cast<int16_t>(py)};
}

bool MakeControls(HWND dialog, HINSTANCE instance, const res::DialogTemplate& t, DialogState& st,
                  bool setFont) {
  for (const res::DialogItemTemplate& item : t.items) {
    std::string text = ItemText(item.text);
    // The control's creation data: the template's extra bytes (lpCreateParams).
    std::vector<uint8_t> extra = item.extra;
    HWND control = CreateWindowEx(WS_EX_NOPARENTNOTIFY, item.className.c_str(), text.c_str(),
                                  item.style | WS_CHILD, UnitsToPixelsX(st, item.x),
                                  UnitsToPixelsY(st, item.y), UnitsToPixelsX(st, item.cx),
                                  UnitsToPixelsY(st, item.cy), dialog, static_cast<HMENU>(item.id),
                                  instance, extra.empty() ? nullptr : extra.data());
    if (control == HWND{} || st.gone) return false;
    if (setFont) SendMessage(control, WM_SETFONT, HandleValue(st.font), FALSE);
    if (st.defId == 0 && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
      st.defId = item.id;
    if (st.gone) return false;
  }
  return true;
}

// The owner a dialog gets: the top-level window holding the given one.
HWND TopLevelOwner(HWND owner) {
  if (!IsWindow(owner)) return HWND{};
  while (GetWindowLong(owner, GWL_STYLE) & WS_CHILD) {
    HWND parent = GetParent(owner);
    if (parent == HWND{}) break;
    owner = parent;
  }
  return owner;
}

}  // namespace

HWND CreateDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate& t, HWND owner,
                              DLGPROC proc, LPARAM initParam, bool modal) {
  RegisterDialogClass();
  controls::RegisterControlClasses();
  const bool child = (t.style & WS_CHILD) != 0;
  if (!child) owner = TopLevelOwner(owner);
  if (child && !IsWindow(owner)) return HWND{};

  DialogState units;
  const bool setFont = (t.style & DS_SETFONT) != 0;
  HFONT font = setFont ? DialogFont(t.faceName.c_str(), t.pointSize) : HFONT{};
  units.baseUnits = BaseUnitsOfFont(font);
  auto dropFont = [&font] {
    if (font != HFONT{}) DeleteObject(font);
  };

  bool menuFailed = false;
  HMENU menu = child ? HMENU{} : LoadTemplateMenu(instance, t.menu, menuFailed);
  if (menuFailed) {
    dropFont();
    return HWND{};
  }

  const DWORD style = t.style & ~WS_VISIBLE;
  const DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  // The template gives the client area; the window adds its frame, caption and menu.
  RECT frame{0, 0, static_cast<int16_t>(UnitsToPixelsX(units, t.cx)),
             static_cast<int16_t>(UnitsToPixelsY(units, t.cy))};
  AdjustWindowRectEx(&frame, style, menu != HMENU{}, exStyle);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int x = UnitsToPixelsX(units, t.x) + frame.left, y = UnitsToPixelsY(units, t.y) + frame.top;
  if (!child) {
    POINT p = PopupPosition(x, y, width, height, owner, t.style);
    x = p.x;
    y = p.y;
  }
  const char* className = t.className.empty() ? kDialogClassName : t.className.c_str();
  HWND dialog = CreateWindowEx(exStyle, className, t.caption.c_str(), style, x, y, width, height,
                               owner, menu, instance, nullptr);
  if (dialog == HWND{}) {
    if (menu != HMENU{}) DestroyMenu(menu);
    dropFont();
    return HWND{};
  }
  std::shared_ptr<DialogState> st = DialogStateOf(dialog);
  if (!st && controls::AttachState(dialog, kDialogStateOffset, std::make_shared<DialogState>()))
    st = DialogStateOf(dialog);  // a class procedure that kept WM_NCCREATE from DefDlgProc
  if (!st) {
    // A class without DLGWINDOWEXTRA bytes, or whose procedure skips DefDlgProc.
    DestroyWindow(dialog);
    dropFont();
    return HWND{};
  }
  st->modal = modal;
  st->owner = owner;
  st->baseUnits = units.baseUnits;
  st->font = font;
  st->ownedFont = font;
  SetWindowLong(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (setFont) SendMessage(dialog, WM_SETFONT, HandleValue(font), FALSE);
  if (st->gone || !MakeControls(dialog, instance, t, *st, setFont)) {
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return HWND{};
  }

  HWND first = GetNextDlgTabItem(dialog, HWND{}, FALSE);
  // TRUE from WM_INITDIALOG asks for the focus on the control in wParam.
  if (SendMessage(dialog, WM_INITDIALOG, HandleValue(first), initParam) && IsWindow(dialog)) {
    if (first != HWND{} && IsWindow(first))
      DlgSetFocus(dialog, first);
    else
      SetFocus(dialog);
  }
  if (!IsWindow(dialog)) return HWND{};
  ShowDefaultButton(dialog, *st, GetFocus());
  if (!modal && (t.style & WS_VISIBLE) && !st->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  return IsWindow(dialog) ? dialog : HWND{};
}

std::optional<res::DialogTemplate> TemplateByName(HINSTANCE instance, LPCSTR name) {
  if (!name) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = res::ResourceBytes(instance, name, RT_DIALOG);
  if (!bytes) return std::nullopt;
  return res::ParseDialogTemplate(bytes->data(), bytes->size());
}

}  // namespace platform::dialogs

using namespace platform::dialogs;

extern "C" {

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
  std::optional<platform::res::DialogTemplate> t = TemplateByName(instance, templateName);
  if (!t) return HWND{};
  return CreateDialogFromTemplate(instance, *t, owner, proc, initParam, false);
}

HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner,
                          DLGPROC proc) {
  return CreateDialogIndirectParam(instance, dialogTemplate, owner, proc, 0);
}

// A template given by pointer alone is read as far as its own counts reach.
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner,
                               DLGPROC proc, LPARAM initParam) {
  if (!dialogTemplate) return HWND{};
  std::optional<platform::res::DialogTemplate> t =
      platform::res::ParseDialogTemplate(dialogTemplate, SIZE_MAX);
  if (!t) return HWND{};
  return CreateDialogFromTemplate(instance, *t, owner, proc, initParam, false);
}

}  // extern "C"
