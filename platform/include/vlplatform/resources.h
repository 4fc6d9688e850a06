// Resources of a module, authored in C++. The builders emit the 16-bit binary layouts a
// resource compiler would have produced; AddResource registers the bytes under a module so
// that FindResource, LoadResource and the Load... calls find them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows.h"

namespace platform::res {

using Bytes = std::vector<uint8_t>;

// A resource name or type: a text (matched case-insensitively) or a number.
struct VLPLATFORM_API Name {
  Name(const char* text);  // MAKEINTRESOURCE values and "#123" texts become numbers
  Name(const std::string& text) : Name(text.c_str()) {}
  Name(int id) : isNumber(true), number(static_cast<uint16_t>(id)) {}
  bool isNumber = false;
  uint16_t number = 0;
  std::string text;
};

// Registers (or replaces) one resource of a module. Module 0 is a key like any other (the
// system's own shapes may live there). A replaced resource's HRSRC is no longer valid.
VLPLATFORM_API void AddResource(HINSTANCE module, const Name& type, const Name& name, Bytes bytes);
// Removes every resource of a module (when it unloads).
VLPLATFORM_API void RemoveResources(HINSTANCE module);

// DIALOG: header (style, item count byte, x, y, cx, cy, menu, class, caption, and with
// DS_SETFONT the point size and face), then per item x, y, cx, cy, id, style, class (a byte
// 0x80 Button, 0x81 Edit, 0x82 Static, 0x83 ListBox, 0x84 ScrollBar, 0x85 ComboBox, or a
// name), text (or 0xFF and an ordinal) and the extra-bytes count with its bytes.
class VLPLATFORM_API DialogBuilder {
 public:
  DialogBuilder(DWORD style, int x, int y, int cx, int cy, const std::string& caption = "");
  DialogBuilder& Font(int pointSize, const std::string& face);  // sets DS_SETFONT
  DialogBuilder& Menu(const Name& menu);
  DialogBuilder& Class(const std::string& className);
  // className: "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox" take their
  // byte codes; any other name is written out. WS_CHILD | WS_VISIBLE are added to style.
  DialogBuilder& Item(const std::string& className, const std::string& text, int id, DWORD style,
                      int x, int y, int cx, int cy, Bytes extra = {});
  DialogBuilder& IconItem(int iconOrdinal, int id, DWORD style, int x, int y, int cx, int cy);
  // The item added last is written without WS_VISIBLE (a script's NOT WS_VISIBLE), so the
  // dialog creates it hidden. Nothing happens before the first item.
  DialogBuilder& Hidden();
  // Shorthands for the common controls. CheckBox and RadioButton take a button kind given in
  // the style (BS_AUTOCHECKBOX, BS_3STATE, BS_AUTORADIOBUTTON ...) in place of their own.
  DialogBuilder& PushButton(const std::string& text, int id, int x, int y, int cx, int cy,
                            DWORD style = WS_TABSTOP);
  DialogBuilder& DefPushButton(const std::string& text, int id, int x, int y, int cx, int cy,
                               DWORD style = WS_TABSTOP);
  DialogBuilder& CheckBox(const std::string& text, int id, int x, int y, int cx, int cy,
                          DWORD style = WS_TABSTOP);
  DialogBuilder& RadioButton(const std::string& text, int id, int x, int y, int cx, int cy,
                             DWORD style = 0);
  DialogBuilder& GroupBox(const std::string& text, int id, int x, int y, int cx, int cy);
  DialogBuilder& Edit(int id, int x, int y, int cx, int cy,
                      DWORD style = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  DialogBuilder& Label(const std::string& text, int id, int x, int y, int cx, int cy,
                       DWORD style = SS_LEFT);
  DialogBuilder& ListBox(int id, int x, int y, int cx, int cy,
                         DWORD style = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP);
  DialogBuilder& ComboBox(int id, int x, int y, int cx, int cy,
                          DWORD style = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  // No bytes when the layout cannot hold the template: more than 255 items or extra bytes, a
  // class name beginning with a byte of 0x80 or above, a text or menu name beginning with 0xFF.
  Bytes Build() const;

 private:
  struct ItemData {
    DWORD style;
    int x, y, cx, cy, id;
    std::string className;
    std::string text;
    bool textIsOrdinal;
    uint16_t ordinal;
    Bytes extra;
  };
  DWORD style_;
  int x_, y_, cx_, cy_;
  std::string caption_;
  int pointSize_ = 0;
  std::string face_;
  Name menu_{0};
  bool hasMenu_ = false;
  std::string class_;
  std::vector<ItemData> items_;
};

// MENU: header (version 0, offset 0), then items: flags word, id word (not for popups),
// text; MF_END marks the last item of each level.
class VLPLATFORM_API MenuBuilder {
 public:
  MenuBuilder& Item(const std::string& text, int id, UINT flags = MF_STRING);
  MenuBuilder& Separator();
  MenuBuilder& Popup(const std::string& text, UINT flags = 0);  // items until EndPopup
  MenuBuilder& EndPopup();
  // Popups still open are closed. No bytes for an empty menu or popup, which the layout
  // cannot hold.
  Bytes Build() const;

 private:
  struct Node {
    UINT flags;
    int id;
    std::string text;
    std::vector<Node> children;
  };
  std::vector<Node>& Level();  // where the next item goes
  std::vector<Node> top_;
  std::vector<size_t> open_;  // the open popups, as positions from the top level down
};

// ACCELERATORS: entries of flags byte (FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT), key word,
// command word; 0x80 in the flags marks the last entry.
class VLPLATFORM_API AcceleratorBuilder {
 public:
  AcceleratorBuilder& Key(WORD key, WORD command, BYTE flags);
  Bytes Build() const;  // no bytes for an empty table, which the layout cannot hold

 private:
  struct Entry {
    BYTE flags;
    WORD key;
    WORD command;
  };
  std::vector<Entry> entries_;
};

// STRINGTABLE: strings in blocks of 16 (block number id / 16 + 1), each string a length byte
// and its characters. Registers one RT_STRING resource per block used; strings of a block
// registered before stay unless given again. Texts are cut to 255 characters.
VLPLATFORM_API void AddStrings(HINSTANCE module,
                               const std::vector<std::pair<UINT, std::string>>& strings);

// BITMAP: a .bmp file's bytes without its 14-byte file header. Answers false (and registers
// nothing) when the file header is not a bitmap's, its size is not the file's, or the bits
// do not follow the colour table at once.
VLPLATFORM_API bool AddBitmapFile(HINSTANCE module, const Name& name, const Bytes& bmpFile);

// CURSOR and ICON: one monochrome image of width x height, rows top first, as '#' (black),
// '.' (white), ' ' (transparent) and 'x' (inverted) characters; registered as the group
// resource under `name` and the image under a number of its own (a replaced group's old
// image goes). Answers false (and registers nothing) for no rows, rows of unequal length,
// other characters, icons wider or taller than 255, a hot spot outside the image.
VLPLATFORM_API bool AddCursor(HINSTANCE module, const Name& name, int hotX, int hotY,
                              const std::vector<std::string>& rows);
VLPLATFORM_API bool AddIcon(HINSTANCE module, const Name& name,
                            const std::vector<std::string>& rows);

}  // namespace platform::res
