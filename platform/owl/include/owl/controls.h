// Controls: child windows of the predefined classes, made at a position or attached to a
// control of the parent's dialog template by its id. Owner-drawn controls get the parent's
// WM_DRAWITEM as ODADrawEntire, ODAFocus or ODASelect.
//
// Transfer data, per control: TStatic and TEdit a text of TextLen bytes; TCheckBox and
// TRadioButton a 16-bit state (BF_ values); TListBox a 16-bit selected index (-1 none);
// TComboBox a text of TextLen bytes.
#pragma once

#include <string>

#include "owl/window.h"
#include "vlowl_export.h"

namespace owl {

// Wraps the predefined Windows control classes as child window objects. Each derived class names
// its window class through GetClassName, and its small accessors turn into messages or API calls
// on HWindow, so they need a live control window. A control made from a resource id gets that
// window when its dialog sets itself up during WM_INITDIALOG. Text, selection and check state stay
// in the control itself; Transfer moves them between control and buffer, in the direction given.
class VLOWL_API TControl : public TWindow {
 public:
  TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
           TModule* module = nullptr);
  TControl(TWindow* parent, int resourceId, TModule* module = nullptr);
  ~TControl() override;

  // The parent's WM_DRAWITEM for this control.
  virtual void DrawItem(DRAWITEMSTRUCT& item);
  // An override draws on item.hDC, which belongs to the system, so the objects it selected must be
  // put back before it returns.
  virtual void ODADrawEntire(DRAWITEMSTRUCT& item);
  virtual void ODAFocus(DRAWITEMSTRUCT& item);
  virtual void ODASelect(DRAWITEMSTRUCT& item);
};

class VLOWL_API TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
          bool isDefault = false, TModule* module = nullptr);
  TButton(TWindow* parent, int resourceId, TModule* module = nullptr);
  const char* GetClassName() override { return "Button"; }
  bool IsDefaultPB = false;
};

// These are the very numbers BM_GETCHECK and BM_SETCHECK use, and SetCheck passes them on
// unchanged, so they must not be renumbered. BF_GRAYED has a meaning only for three-state buttons.
enum { BF_UNCHECKED = 0, BF_CHECKED = 1, BF_GRAYED = 2 };

class VLOWL_API TCheckBox : public TButton {
 public:
  TCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            TModule* module = nullptr);
  TCheckBox(TWindow* parent, int resourceId, TModule* module = nullptr);
  UINT GetCheck() const { return static_cast<UINT>(SendMessage(BM_GETCHECK)); }
  void SetCheck(UINT state) { SendMessage(BM_SETCHECK, state); }
  UINT Transfer(void* buffer, TTransferDirection direction) override;
};

// Transfer is inherited, so each button of a group has its own state: three buttons take three
// 16-bit values, 6 bytes. SetCheck on one does not clear the others.
class VLOWL_API TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
               TModule* module = nullptr);
  TRadioButton(TWindow* parent, int resourceId, TModule* module = nullptr);
};

// Shares the "Button" window class but derives from TControl, so it has neither a default-button
// flag nor a check state.
class VLOWL_API TGroupBox : public TControl {
 public:
  TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            TModule* module = nullptr);
  TGroupBox(TWindow* parent, int resourceId, TModule* module = nullptr);
  const char* GetClassName() override { return "Button"; }
};

class VLOWL_API TStatic : public TControl {
 public:
  TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
          UINT textLen = 0, TModule* module = nullptr);
  TStatic(TWindow* parent, int resourceId, UINT textLen = 0, TModule* module = nullptr);
  const char* GetClassName() override { return "Static"; }
  void SetText(const char* text) { ::SetWindowText(HWindow, text); }
  std::string GetText() const { return GetWindowText(); }
  UINT Transfer(void* buffer, TTransferDirection direction) override;
  // Buffer space for this control's text: with 20 the buffer must hold 20 bytes here, against 2
  // for a check box. GetText is not bound by it.
  UINT TextLen;
};

class VLOWL_API TEdit : public TStatic {
 public:
  TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
        UINT textLen = 0, bool multiline = false, TModule* module = nullptr);
  TEdit(TWindow* parent, int resourceId, UINT textLen = 0, TModule* module = nullptr);
  const char* GetClassName() override { return "Edit"; }
};

class VLOWL_API TListBox : public TControl {
 public:
  TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
  TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);
  const char* GetClassName() override { return "ListBox"; }
  // Answers the new item's index, which in a sorted list need not be the last, or a negative value
  // on failure.
  int AddString(const char* text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetSelIndex() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  // An index of -1 clears the selection; the answer is then -1 too, though nothing failed.
  int SetSelIndex(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, index)); }
  void ClearList() { SendMessage(LB_RESETCONTENT); }
  UINT Transfer(void* buffer, TTransferDirection direction) override;
};

class VLOWL_API TComboBox : public TControl {
 public:
  // For the drop-down styles h covers the opened list as well, so a height that fits only the edit
  // field leaves the list no room.
  TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLen,
            TModule* module = nullptr);
  TComboBox(TWindow* parent, int resourceId, UINT textLen = 0, TModule* module = nullptr);
  const char* GetClassName() override { return "ComboBox"; }
  int AddString(const char* text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  // Gives -1 when no list item is selected, even if the edit field holds typed text; Transfer
  // carries the text instead of an index.
  int GetSelIndex() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetSelIndex(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
  UINT Transfer(void* buffer, TTransferDirection direction) override;
  UINT TextLen;
};

class VLOWL_API TScrollBar : public TControl {
 public:
  TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool horizontal,
             TModule* module = nullptr);
  TScrollBar(TWindow* parent, int resourceId, TModule* module = nullptr);
  const char* GetClassName() override { return "ScrollBar"; }
  int GetPosition() const { return ::GetScrollPos(HWindow, SB_CTL); }
  void SetPosition(int pos) { ::SetScrollPos(HWindow, SB_CTL, pos, true); }
  // Set the range before the position, since a position is held within the range in force.
  void SetRange(int lo, int hi) { ::SetScrollRange(HWindow, SB_CTL, lo, hi, true); }
};

}  // namespace owl
