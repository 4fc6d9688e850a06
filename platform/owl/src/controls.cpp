// The standard controls: their window styles, owner drawing and transfer.
#include "owl/controls.h"

#include <cstring>

namespace owl {

// Builds the standard controls in two ways: constructors with a position fill Attr for a window
// still to be created, while those with a resource id mark the object for a control the dialog
// template brings. Derived constructors add to the style their base set or replace it. Transfer
// moves a control's state to or from a buffer and returns the bytes it occupies;
// TDialog::TransferData advances by that result, so it must be the same in every direction.
TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                   TModule* module)
    : TWindow(parent, title, module) {
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module) {
  Attr.Id = resourceId;
  // The template already makes this window, so the parent's set-up must attach to it and not
  // create a second one. Attr keeps its default style and position, since the template supplies
  // them.
  ClearFlag(wfAutoCreate);
  SetFlag(wfFromResource);
}

TControl::~TControl() = default;

// Hands the action to one of three virtual hooks. Their defaults draw nothing, so an owner-drawn
// control overrides just those it needs.
void TControl::DrawItem(DRAWITEMSTRUCT& item) {
  switch (item.itemAction) {
    case ODA_DRAWENTIRE:
      ODADrawEntire(item);
      break;
    case ODA_FOCUS:
      ODAFocus(item);
      break;
    case ODA_SELECT:
      ODASelect(item);
      break;
    default:
      break;
  }
}

void TControl::ODADrawEntire(DRAWITEMSTRUCT&) {}
void TControl::ODAFocus(DRAWITEMSTRUCT&) {}
void TControl::ODASelect(DRAWITEMSTRUCT&) {}

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 bool isDefault, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), IsDefaultPB(isDefault) {
  Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TButton::TButton(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

TCheckBox::TCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                     TModule* module)
    : TButton(parent, id, text, x, y, w, h, false, module) {
  // The low four bits hold the button type as one number, not as separate flags, so the type
  // TButton chose is cleared before the new one goes in.
  Attr.Style = (Attr.Style & ~0xFu) | BS_AUTOCHECKBOX;
  EnableTransfer();
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TModule* module)
    : TButton(parent, resourceId, module) {
  EnableTransfer();
}

// The check state takes two bytes. With tdSizeData the buffer is not touched, so it may be null
// then.
UINT TCheckBox::Transfer(void* buffer, TTransferDirection direction) {
  if (direction == tdGetData) {
    uint16_t v = static_cast<uint16_t>(GetCheck());
    // Copied bytewise because the position may be odd: after a 21-byte text field this value
    // starts at offset 21.
    std::memcpy(buffer, &v, sizeof v);
  } else if (direction == tdSetData) {
    uint16_t v;
    std::memcpy(&v, buffer, sizeof v);
    SetCheck(v);
  }
  return sizeof(uint16_t);
}

TRadioButton::TRadioButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                           TModule* module)
    : TCheckBox(parent, id, text, x, y, w, h, module) {
  // Without the mask the check box type 3 would combine with 9 to give 11, which is BS_OWNERDRAW.
  Attr.Style = (Attr.Style & ~0xFu) | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TModule* module)
    : TCheckBox(parent, resourceId, module) {}

TGroupBox::TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                     TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
  // Replaces the style TControl set, which drops WS_TABSTOP and WS_GROUP: a frame should not stop
  // the Tab key.
  Attr.Style = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
}

TGroupBox::TGroupBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

namespace {

// textLen is the whole field with its terminator, so 10 holds nine characters. It is returned in
// full however short the text is, which keeps later fields at fixed offsets; 0 means the control
// takes no space.
UINT TransferText(TWindow& w, UINT textLen, void* buffer, TTransferDirection direction) {
  if (textLen == 0) return 0;
  auto* text = static_cast<char*>(buffer);
  if (direction == tdGetData) {
    ::GetWindowText(w.HWindow, text, static_cast<int>(textLen));
  } else if (direction == tdSetData) {
    // The field may be filled to the end without a terminator. The bounded copy adds one, so
    // SetWindowText does not run on into the next control's bytes.
    std::string copy(text, strnlen(text, textLen));
    ::SetWindowText(w.HWindow, copy.c_str());
  }
  return textLen;
}

}  // namespace

TStatic::TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 UINT textLen, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), TextLen(textLen) {
  // This constructor does not enable transfer, as TEdit's does; a static text takes part only
  // after EnableTransfer is called.
  Attr.Style = WS_CHILD | WS_VISIBLE | SS_LEFT;
}

TStatic::TStatic(TWindow* parent, int resourceId, UINT textLen, TModule* module)
    : TControl(parent, resourceId, module), TextLen(textLen) {}

UINT TStatic::Transfer(void* buffer, TTransferDirection direction) {
  return TransferText(*this, TextLen, buffer, direction);
}

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLen,
             bool multiline, TModule* module)
    : TStatic(parent, id, text, x, y, w, h, textLen, module) {
  // Assigned, not added, because the low style bits mean different things for a static and an edit
  // control.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
  // ES_AUTOHSCROLL stays set here, so long lines scroll sideways and do not wrap.
  if (multiline) Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
  EnableTransfer();
}

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLen, TModule* module)
    : TStatic(parent, resourceId, textLen, module) {
  EnableTransfer();
}

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {
  // LBS_NOTIFY makes the list box tell its parent about selection changes and double clicks.
  Attr.Style |= LBS_NOTIFY | WS_BORDER | WS_VSCROLL;
  EnableTransfer();
}

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {
  EnableTransfer();
}

UINT TListBox::Transfer(void* buffer, TTransferDirection direction) {
  if (direction == tdGetData) {
    // A signed type keeps -1, the list box's answer for no selection, intact through the buffer;
    // unsigned it would come back as 65535.
    int16_t v = static_cast<int16_t>(GetSelIndex());
    std::memcpy(buffer, &v, sizeof v);
  } else if (direction == tdSetData) {
    int16_t v;
    std::memcpy(&v, buffer, sizeof v);
    SetSelIndex(v);
  }
  return sizeof(int16_t);
}

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style,
                     UINT textLen, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), TextLen(textLen) {
  // The caller's style picks the kind of combo box and is added to what TControl set, so the tab
  // stop remains.
  Attr.Style |= style | WS_VSCROLL;
  EnableTransfer();
}

TComboBox::TComboBox(TWindow* parent, int resourceId, UINT textLen, TModule* module)
    : TControl(parent, resourceId, module), TextLen(textLen) {
  EnableTransfer();
}

// Unlike TListBox this moves the text and not the index, so its size is TextLen.
UINT TComboBox::Transfer(void* buffer, TTransferDirection direction) {
  return TransferText(*this, TextLen, buffer, direction);
}

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool horizontal,
                       TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {
  // Replaces TControl's style, so the bar is no tab stop unless the caller adds WS_TABSTOP to
  // Attr.Style before creation.
  Attr.Style = WS_CHILD | WS_VISIBLE | (horizontal ? SBS_HORZ : SBS_VERT);
}

TScrollBar::TScrollBar(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

}  // namespace owl
