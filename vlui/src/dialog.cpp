// The dialog base and the merge dialog.
#include "vlui/dialog.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bwcc.h"
#include "owl/applicat.h"
#include "vlplatform/modules.h"
#include "vlui/smart_buttons.h"
#include "vlui/vl_gdi.h"

namespace {

// Turns resource tables into button objects for a dialog: the dialog's own id finds a table of
// records, and ForEachMapRecord feeds them to the code that makes or deletes the buttons. While
// the base dialog lives, its help context sits in a cell shared with its callers, and the
// destructor puts the earlier value back. The merge dialog adds controls at run time by parsing a
// second dialog template and shifting its items onto a placeholder. Clear the area with
// DestroyControlsInChangeableArea before merging again, because a merge overwrites the table id
// that clean-up needs.
constexpr size_t kMapRecordSize = 8;

HWND MainWindowOf(const owl::TWindow& w) {
  owl::TApplication* app = w.GetApplication();
  owl::TWindow* main = app ? app->GetMainWindow() : nullptr;
  return main ? main->HWindow : HWND{};
}

}  // namespace

DEFINE_RESPONSE_TABLE1(UIQMDialog, TDialog)
EV_COMMAND(vlui::kIdHelp, CmHelpEntry)
EV_COMMAND(IDCANCEL, CmCancelEntry)
EV_WM_ACTIVATE
EV_WM_CLOSE
EV_WM_CTLCOLOR
END_RESPONSE_TABLE;

UIQMDialog::UIQMDialog(unsigned long helpId, owl::TWindow* parent, int resId,
                       unsigned long* helpIdCell, const char* helpFile, stBrushes* brushes,
                       QMStatusBar* bar, QMHelpBalloon** balloonSlot, QMPaletteMgr* mgr,
                       owl::TModule* module)
    : TDialog(parent, resId, module),
      helpIdCell_(helpIdCell),
      helpFile_(helpFile ? helpFile : ""),
      brushes_(brushes),
      bar_(bar),
      balloonSlot_(balloonSlot),
      mgr_(mgr),
      helpId_(helpId) {
  // The old value is saved before the overwrite so that nested dialogs unwind: with 10 in the cell
  // and a helpId of 200, the cell holds 200 until the destructor writes 10 back.
  if (helpIdCell_) {
    savedHelpId_ = *helpIdCell_;
    *helpIdCell_ = helpId;
  }
  MakeSmartButtons(resId);
  announced_ = 0;
  shadeMessage_ = static_cast<uint16_t>(RegisterWindowMessage(BWCC_CTLCOLOR_SHADE));
}

UIQMDialog::~UIQMDialog() {
  if (helpIdCell_) *helpIdCell_ = savedHelpId_;
  if (IsModal) {
    HWND main = MainWindowOf(*this);
    if (main != HWND{}) ::SendMessage(main, vlui::kMsgModalDestroyed, 0, 0);
  }
}

// Without a cell the call does nothing, not even to helpId_. savedHelpId_ is left alone, so the
// destructor still restores the value from before the dialog.
void UIQMDialog::setHelpID(unsigned long id) {
  if (!helpIdCell_) return;
  helpId_ = id;
  *helpIdCell_ = id;
}

template <class F>
void UIQMDialog::ForEachMapRecord(int resId, F make) {
  HINSTANCE instance = Module ? Module->GetInstance() : HINSTANCE{};
  HRSRC found = FindResource(instance, MAKEINTRESOURCE(resId),
                             MAKEINTRESOURCE(vlui::kSmartButtonMapType));
  if (found == HRSRC{}) return;
  HGLOBAL loaded = LoadResource(instance, found);
  if (loaded == HGLOBAL{}) return;
  const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
  if (bytes) {
    // Division drops an incomplete last record: 20 bytes give 2 records. A record whose first word
    // is zero ends the walk sooner.
    const size_t records = SizeofResource(instance, found) / kMapRecordSize;
    for (size_t i = 0; i < records; ++i) {
      const uint8_t* r = bytes + i * kMapRecordSize;
      auto word = [r](int k) { return static_cast<uint16_t>(r[2 * k] | r[2 * k + 1] << 8); };
      if (word(0) == 0) break;
      make(word(0), word(1), word(2), static_cast<int16_t>(word(3)));
    }
    UnlockResource(loaded);
  }
  FreeResource(loaded);
}

namespace {

// Returns null for a failed allocation as well as for an unknown kind. MakeSmartButtons drops the
// pointer, since the dialog passed as parent keeps the object and ChildWithId finds it later.
owl::TWindow* MakeButton(owl::TWindow* dialog, int kind, int id, unsigned helpId, int bitmapId,
                         stBrushes* brushes, QMStatusBar* bar, QMHelpBalloon** slot,
                         QMPaletteMgr* mgr, owl::TModule* module) {
  switch (kind) {
    case vlui::kMapSmartButton:
      return new (std::nothrow) UISmartButton(dialog, id, brushes, bar, slot, helpId, module, 0);
    case vlui::kMapQMSmartButton:
      return new (std::nothrow)
          UIQMSmartButton(dialog, id, bitmapId, brushes, bar, slot, mgr, helpId, 1, module, 0);
    case vlui::kMapBitmapTextButton:
      return new (std::nothrow) UIBitmapTextSmartButton(dialog, id, bitmapId, 0, brushes, bar,
                                                        slot, mgr, helpId, 1, module, 0);
    default:
      return nullptr;  // a kind the map does not know is skipped
  }
}

}  // namespace

void UIQMDialog::MakeSmartButtons(int resId) {
  ForEachMapRecord(resId, [&](int kind, int id, unsigned helpId, int bitmapId) {
    MakeButton(this, kind, id, helpId, bitmapId, brushes_, bar_, balloonSlot_, mgr_, Module);
  });
}

void UIQMDialog::DeleteSmartButtons(int resId) {
  ForEachMapRecord(resId, [&](int, int id, unsigned, int) { delete ChildWithId(id); });
}

void UIQMDialog::CmHelp() {
  if (helpFile_.empty()) return;
  // Reads the shared cell rather than helpId_, so a context written there by other code while the
  // dialog is open is the one shown.
  if (helpIdCell_)
    WinHelp(HWindow, helpFile_.c_str(), HELP_CONTEXT, *helpIdCell_);
  else
    WinHelp(HWindow, helpFile_.c_str(), HELP_INDEX, 0);
}

void UIQMDialog::CmCancel() { TDialog::CmCancel(); }

BOOL UIQMDialog::DialogFunction(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The message number is only known at run time, so it cannot be in the response table.
  // RegisterWindowMessage gives 0 on failure, which is also WM_NULL, hence the second test.
  if (msg == shadeMessage_ && shadeMessage_ != 0) {
    HDC dc = static_cast<HDC>(wParam);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetWindowLong(HWindow, DWL_MSGRESULT, brushes_ ? HandleValue(brushes_->buttonFace) : 0);
    return TRUE;
  }
  return TDialog::DialogFunction(msg, wParam, lParam);
}

void UIQMDialog::EvActivate(UINT active, bool minimized, HWND other) {
  if (active == WA_ACTIVE || active == WA_CLICKACTIVE) {
    // Another dialog may have changed the shared cell while this one was inactive, so it is
    // written again at each activation.
    setHelpID(helpId_);
    UpdateWindow();
    // announced_ limits the message to the first activation of a modal dialog; it is set even when
    // there is no main window to tell.
    if (IsModal && !announced_) {
      HWND main = MainWindowOf(*this);
      if (main != HWND{}) ::SendMessage(main, vlui::kMsgModalActivated, 0, 0);
      announced_ = 1;
    }
  }
  TDialog::EvActivate(active, minimized, other);
}

void UIQMDialog::EvClose() { CmCancel(); }

HBRUSH UIQMDialog::EvCtlColor(HDC dc, HWND, UINT ctlType) {
  HBRUSH face = brushes_ ? brushes_->buttonFace : HBRUSH{};
  switch (ctlType) {
    case CTLCOLOR_BTN:
    case CTLCOLOR_STATIC:
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      return face;
    case CTLCOLOR_DLG:
      return face;
    default:
      return HBRUSH{};
  }
}

// ---- UIQMMergeDialog ----------------------------------------------------------------------

UIQMMergeDialog::UIQMMergeDialog(owl::TWindow* parent, int resId, unsigned long* helpIdCell,
                                 const char* helpFile, stBrushes* brushes, QMStatusBar* bar,
                                 QMHelpBalloon** balloonSlot, QMPaletteMgr* mgr,
                                 owl::TModule* module)
    : UIQMDialog(0, parent, resId, helpIdCell, helpFile, brushes, bar, balloonSlot, mgr, module) {
  firstMerge_ = 1;
}

namespace {

// Reads a DIALOG template, never past its end.
class TemplateReader {
 public:
  TemplateReader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  // A failed read moves to the end and sticks, with later reads giving zero, so callers can read a
  // whole record and test once.
  bool ok() const { return ok_; }
  uint8_t Byte() {
    if (at_ + 1 > n_) return Fail();
    return p_[at_++];
  }
  uint16_t Word() {
    // The low byte needs its own statement because the operands of | may be evaluated in either
    // order; Dword does the same with words.
    uint16_t lo = Byte();
    return static_cast<uint16_t>(lo | Byte() << 8);
  }
  uint32_t Dword() {
    uint32_t lo = Word();
    return lo | uint32_t(Word()) << 16;
  }
  std::string String() {
    std::string s;
    while (ok_) {
      uint8_t c = Byte();
      if (!c) break;
      s.push_back(static_cast<char>(c));
    }
    return s;
  }
  // A name that may be 0xFF and a number.
  std::string NameOrOrdinal(uint16_t* ordinal) {
    // Bytes FF 05 00 give ordinal 5 and an empty string; otherwise the ordinal is 0 and the text
    // runs to its zero byte.
    if (at_ < n_ && p_[at_] == 0xFF) {
      ++at_;
      *ordinal = Word();
      return {};
    }
    *ordinal = 0;
    return String();
  }
  std::vector<uint8_t> Bytes(size_t count) {
    if (at_ + count > n_) {
      Fail();
      return {};
    }
    std::vector<uint8_t> b(p_ + at_, p_ + at_ + count);
    at_ += count;
    return b;
  }

 private:
  uint8_t Fail() {
    ok_ = false;
    at_ = n_;
    return 0;
  }
  const uint8_t* p_;
  size_t n_;
  size_t at_ = 0;
  bool ok_ = true;
};

const char* PredefinedClass(uint8_t code) {
  switch (code) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return nullptr;
  }
}

}  // namespace

// Returns 0 with the dialog unchanged if the template cannot be loaded, else 1, even when controls
// were skipped or the data ended early.
int UIQMMergeDialog::MergeControlsIntoDlg(unsigned placeholderId, HINSTANCE templateInstance,
                                          const char* templateName) {
  HWND placeholder = ::GetDlgItem(HWindow, static_cast<int>(placeholderId));
  RECT place{};
  if (placeholder != HWND{}) {
    ::GetWindowRect(placeholder, &place);
    VLGdi::ScreenToClientRect(HWindow, place);
  }
  HRSRC found = FindResource(templateInstance, templateName, RT_DIALOG);
  if (found == HRSRC{}) return 0;
  HGLOBAL loaded = LoadResource(templateInstance, found);
  if (loaded == HGLOBAL{}) return 0;
  const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
  if (!bytes) {
    FreeResource(loaded);
    return 0;
  }
  HFONT font = static_cast<HFONT>(static_cast<uint16_t>(SendMessage(WM_GETFONT)));
  TemplateReader in(bytes, SizeofResource(templateInstance, found));
  const DWORD style = in.Dword();
  const int count = in.Byte();
  for (int i = 0; i < 4; ++i) in.Word();
  uint16_t ordinal = 0;
  in.NameOrOrdinal(&ordinal);  // menu
  in.String();                 // class
  in.String();                 // caption
  // The size and face name are present only with this style; reading them without it would put the
  // items out of step. The merged controls take the dialog's own font instead.
  if (style & DS_SETFONT) {
    in.Word();
    in.String();
  }

  SendMessage(WM_SETREDRAW, 0);
  using SubclassCtl = BOOL(HWND);
  SubclassCtl* subclass = nullptr;
  owl::TApplication* app = GetApplication();
  if (app && app->Ctl3dEnabled())
    if (FARPROC p = GetProcAddress(app->GetCtl3dModule(), "Ctl3dSubclassCtl"))
      subclass = platform::ProcAs<SubclassCtl>(p);

  bool placed = false;
  int dx = 0, dy = 0;
  HWND previous = placeholder;
  for (int i = 0; i < count && in.ok(); ++i) {
    const int16_t x = static_cast<int16_t>(in.Word()), y = static_cast<int16_t>(in.Word());
    const int16_t cx = static_cast<int16_t>(in.Word()), cy = static_cast<int16_t>(in.Word());
    const uint16_t id = in.Word();
    const DWORD itemStyle = in.Dword();
    std::string className;
    // A byte from 0x80 up is a class code, and zero means no class. Other values are the first
    // letter of a name, already consumed, so 'B' is put back before "orShade" is read.
    if (const uint8_t first = in.Byte(); first >= 0x80) {
      const char* predefined = PredefinedClass(first);
      className = predefined ? predefined : "";
    } else if (first != 0) {
      className.assign(1, static_cast<char>(first));
      className += in.String();
    }
    std::string text = in.NameOrOrdinal(&ordinal);
    std::vector<uint8_t> extra = in.Bytes(in.Byte());
    if (!in.ok()) break;
    RECT r{x, y, static_cast<int16_t>(x + cx), static_cast<int16_t>(y + cy)};
    // Converts dialog units with this dialog's font. With base units of 8 by 16, x 10 and cx 50
    // give left 20 and right 120.
    MapDialogRect(HWindow, &r);
    if (!placed) {
      // Controls before the placeholder's item are never created.
      if (id == placeholderId) {
        // If the template's item maps to 20,40 and the real placeholder is at 100,60, the later
        // controls move by 80,20. A template without this item adds no controls.
        dx = place.left - r.left;
        dy = place.top - r.top;
        placed = true;
      }
      continue;
    }
    if (className.empty()) continue;
    HWND control = CreateWindowEx(WS_EX_NOPARENTNOTIFY, className.c_str(), text.c_str(),
                                  itemStyle | WS_CHILD, r.left + dx, r.top + dy, r.right - r.left,
                                  r.bottom - r.top, HWindow,
                                  static_cast<HMENU>(id), templateInstance,
                                  extra.empty() ? nullptr : extra.data());
    if (control == HWND{}) continue;  // a control that cannot be made is skipped
    if (subclass) subclass(control);
    ::SendMessage(control, WM_SETFONT, HandleValue(font), 0);
    ::SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Each new control goes behind the last one made, starting from the placeholder, so tab order
    // follows the template.
    previous = control;
  }
  SendMessage(WM_SETREDRAW, 1);
  if (firstMerge_) {
    Invalidate(true);
    firstMerge_ = 0;
  } else {
    InvalidateRect(place, true);
  }
  UnlockResource(loaded);
  FreeResource(loaded);
  // The name must be an integer resource id, as its low word also selects the button table. This
  // comes after the loop because the buttons attach to controls that now exist.
  mergedId_ = static_cast<int16_t>(LOWORD(reinterpret_cast<uintptr_t>(templateName)));
  MergeSmartButtons(mergedId_);
  return 1;
}

void UIQMMergeDialog::MergeSmartButtons(int resId) {
  ForEachMapRecord(resId, [&](int kind, int id, unsigned helpId, int bitmapId) {
    owl::TWindow* b =
        MakeButton(this, kind, id, helpId, bitmapId, brushes_, bar_, balloonSlot_, mgr_, Module);
    if (b && HWindow != HWND{}) AssocControlToOWL(b);
  });
}

void UIQMMergeDialog::AssocControlToOWL(owl::TWindow* control) {
  // These flags make Create attach the object to the control already in the dialog instead of
  // making a second window.
  control->ClearFlag(owl::wfAutoCreate);
  control->SetFlag(owl::wfFromResource);
  control->Create();
}

void UIQMMergeDialog::DestroyControlsInChangeableArea(unsigned placeholderId) {
  DeleteSmartButtons(mergedId_);
  SendMessage(WM_SETREDRAW, 0);
  HWND placeholder = ::GetDlgItem(HWindow, static_cast<int>(placeholderId));
  RECT place{};
  ::GetWindowRect(placeholder, &place);
  // Handles are gathered first because destroying windows during the enumeration would change what
  // is being walked.
  std::vector<HWND> children;
  EnumChildWindows(
      HWindow,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    // The list also holds nested windows, such as the edit inside a combo box, and a window may
    // have gone with an earlier one.
    if (child == placeholder || !::IsWindow(child) || ::GetParent(child) != HWindow) continue;
    RECT r{};
    ::GetWindowRect(child, &r);
    // Both rectangles are still in screen coordinates here. With the area spanning 100 to 300, a
    // control from 290 to 310 stays.
    if (r.left >= place.left && r.top >= place.top && r.right <= place.right &&
        r.bottom <= place.bottom)
      ::DestroyWindow(child);
  }
  SendMessage(WM_SETREDRAW, 1);
  VLGdi::ScreenToClientRect(HWindow, place);
  InvalidateRect(place, true);
}
