// The 16-bit DIALOG resource layout: written by DialogBuilder, read by ParseDialogTemplate.
//
// Header: DWORD style, BYTE item count, WORD x, y, cx, cy, menu (0 none, 0xFF + WORD ordinal,
// else a text), class text, caption text, and with DS_SETFONT a WORD point size and a face
// text. Items: WORD x, y, cx, cy, WORD id, DWORD style, class (a byte 0x80-0x85 or a text),
// text (a text, or 0xFF + WORD ordinal), BYTE extra count and the extra bytes.
#include <iterator>

#include "resources/byte_io.h"
#include "resources/templates.h"
#include "vlplatform/resources.h"

namespace platform::res {

namespace {

// Doubles as the first byte of an ordinal field, so Build refuses a menu or item text that begins
// with 0xFF: ReadNameOrOrdinal would take the bytes after it for a number.
constexpr uint8_t kOrdinalMark = 0xFF;
constexpr uint8_t kFirstClassCode = 0x80;

// The predefined control classes by byte code, from 0x80 on.
constexpr const char* kClassCodes[] = {"Button",  "Edit",      "Static",
                                       "ListBox", "ScrollBar", "ComboBox"};
constexpr size_t kClassCodeCount = std::size(kClassCodes);

// Case is ignored, so "EDIT" gives 0x81 just as "Edit" does. Codes start at 0x80, which leaves 0
// free to mean "not predefined"; Build then writes the name as a text.
int ClassCode(const std::string& name) {
  for (size_t i = 0; i < kClassCodeCount; ++i)
    if (lstrcmpi(name.c_str(), kClassCodes[i]) == 0) return kFirstClassCode + static_cast<int>(i);
  return 0;
}

bool StartsWith(const std::string& s, uint8_t byte) {
  // The cast matters where plain char is signed: byte 0xFF would otherwise compare as -1 and never
  // equal 255.
  return !s.empty() && static_cast<uint8_t>(s[0]) == byte;
}

bool StartsAtOrAbove(const std::string& s, uint8_t byte) {
  return !s.empty() && static_cast<uint8_t>(s[0]) >= byte;
}

// Peeks before consuming, since the first byte belongs to the text unless it is 0 or the mark. A
// zero byte reads as absent, so an empty text cannot be told from no text here.
bool ReadNameOrOrdinal(ByteReader& r, NameOrOrdinal& out) {
  uint8_t first;
  if (!r.Peek(first)) return false;
  out = NameOrOrdinal{};
  if (first == 0) return r.Skip(1);
  out.present = true;
  if (first == kOrdinalMark) {
    out.isOrdinal = true;
    return r.Skip(1) && r.U16(out.ordinal);
  }
  return r.Text(out.text);
}

bool ReadItem(ByteReader& r, DialogItemTemplate& item) {
  if (!r.I16(item.x) || !r.I16(item.y) || !r.I16(item.cx) || !r.I16(item.cy) || !r.U16(item.id) ||
      !r.U32(item.style))
    return false;
  uint8_t first;
  if (!r.Peek(first)) return false;
  if (first >= kFirstClassCode) {
    // Guards the table index: 0x85 gives 5, "ComboBox", while 0x86 gives 6, one past the last
    // entry, and fails the whole template.
    if (first - kFirstClassCode >= static_cast<int>(kClassCodeCount)) return false;
    item.className = kClassCodes[first - kFirstClassCode];
    // Peek left the code byte unread; without this step the item's text field would start on it.
    r.Skip(1);
  } else if (!r.Text(item.className)) {
    return false;
  }
  uint8_t extraCount;
  // The order of the && chain is needed: extraCount has a value only after U8 succeeds, and Bytes
  // uses it next.
  return ReadNameOrOrdinal(r, item.text) && r.U8(extraCount) && r.Bytes(extraCount, item.extra);
}

}  // namespace

// Reads the fields strictly in layout order, since each text's length decides where the next field
// starts. A failed read gives nullopt, not a partly filled template. Bytes after the last item are
// not looked at.
std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size) {
  ByteReader r(data, size);
  DialogTemplate t;
  uint8_t count;
  if (!r.U32(t.style) || !r.U8(count) || !r.I16(t.x) || !r.I16(t.y) || !r.I16(t.cx) ||
      !r.I16(t.cy) || !ReadNameOrOrdinal(r, t.menu) || !r.Text(t.className) || !r.Text(t.caption))
    return std::nullopt;
  // Without DS_SETFONT these two fields are absent and the first item follows the caption
  // directly, so reading them regardless would shift all the items.
  if ((t.style & DS_SETFONT) && (!r.U16(t.pointSize) || !r.Text(t.faceName))) return std::nullopt;
  // The count is one byte, so damaged data can ask for at most 255 items here.
  t.items.resize(count);
  for (DialogItemTemplate& item : t.items)
    if (!ReadItem(r, item)) return std::nullopt;
  return t;
}

DialogBuilder::DialogBuilder(DWORD style, int x, int y, int cx, int cy, const std::string& caption)
    : style_(style), x_(x), y_(y), cx_(cx), cy_(cy), caption_(caption) {}

DialogBuilder& DialogBuilder::Font(int pointSize, const std::string& face) {
  // This bit is what makes Build write the size and face, and what tells the parser to expect
  // them.
  style_ |= DS_SETFONT;
  pointSize_ = pointSize;
  face_ = face;
  return *this;
}

DialogBuilder& DialogBuilder::Menu(const Name& menu) {
  menu_ = menu;
  // A separate flag, because number 0 is still a menu to Build: it goes out as the mark and WORD
  // 0, not as the single 0 byte for "none".
  hasMenu_ = true;
  return *this;
}

DialogBuilder& DialogBuilder::Class(const std::string& className) {
  class_ = className;
  return *this;
}

// Keeps the numbers as int and checks nothing; Build cuts them to 16 bits and refuses texts or
// extra bytes the layout cannot hold. Items are written in the order they were added.
DialogBuilder& DialogBuilder::Item(const std::string& className, const std::string& text, int id,
                                   DWORD style, int x, int y, int cx, int cy, Bytes extra) {
  items_.push_back(ItemData{static_cast<DWORD>(style | WS_CHILD | WS_VISIBLE), x, y, cx, cy, id,
                            className, text, false, 0, std::move(extra)});
  return *this;
}

// Build ignores the empty text because textIsOrdinal is set, and writes the ordinal in its place.
// The ordinal keeps only its low 16 bits, so 65537 would become 1.
DialogBuilder& DialogBuilder::IconItem(int iconOrdinal, int id, DWORD style, int x, int y, int cx,
                                       int cy) {
  DWORD itemStyle = style | SS_ICON | WS_CHILD | WS_VISIBLE;
  items_.push_back(ItemData{
      itemStyle, x, y, cx, cy, id, "Static", "", true, static_cast<uint16_t>(iconOrdinal), {}});
  return *this;
}

// Acts on the item added last, so it has to follow that item's call directly; with no items it
// does nothing. Leaving WS_VISIBLE out of an item's style is not enough, as Item and IconItem add
// it.
DialogBuilder& DialogBuilder::Hidden() {
  if (!items_.empty()) items_.back().style &= ~WS_VISIBLE;
  return *this;
}

// A style that names its own button kind (BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, BS_3STATE ...)
// keeps it; otherwise the shorthand's kind is used.
static DWORD ButtonStyle(DWORD kind, DWORD style) {
  // The low four bits are one number, not separate flags, so two kinds must not be ORed:
  // BS_CHECKBOX (2) with BS_3STATE (5) would give 7, which is BS_GROUPBOX.
  return (style & 0x0F) ? style : (style | kind);
}

DialogBuilder& DialogBuilder::PushButton(const std::string& text, int id, int x, int y, int cx,
                                         int cy, DWORD style) {
  return Item("Button", text, id, BS_PUSHBUTTON | style, x, y, cx, cy);
}

DialogBuilder& DialogBuilder::DefPushButton(const std::string& text, int id, int x, int y, int cx,
                                            int cy, DWORD style) {
  return Item("Button", text, id, BS_DEFPUSHBUTTON | style, x, y, cx, cy);
}

DialogBuilder& DialogBuilder::CheckBox(const std::string& text, int id, int x, int y, int cx,
                                       int cy, DWORD style) {
  return Item("Button", text, id, ButtonStyle(BS_CHECKBOX, style), x, y, cx, cy);
}

DialogBuilder& DialogBuilder::RadioButton(const std::string& text, int id, int x, int y, int cx,
                                          int cy, DWORD style) {
  return Item("Button", text, id, ButtonStyle(BS_RADIOBUTTON, style), x, y, cx, cy);
}

DialogBuilder& DialogBuilder::GroupBox(const std::string& text, int id, int x, int y, int cx,
                                       int cy) {
  return Item("Button", text, id, BS_GROUPBOX, x, y, cx, cy);
}

DialogBuilder& DialogBuilder::Edit(int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("Edit", "", id, ES_LEFT | style, x, y, cx, cy);
}

DialogBuilder& DialogBuilder::Label(const std::string& text, int id, int x, int y, int cx, int cy,
                                    DWORD style) {
  return Item("Static", text, id, style, x, y, cx, cy);
}

DialogBuilder& DialogBuilder::ListBox(int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("ListBox", "", id, style, x, y, cx, cy);
}

DialogBuilder& DialogBuilder::ComboBox(int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("ComboBox", "", id, style, x, y, cx, cy);
}

// An empty result means the dialog cannot be expressed in the layout; a successful one holds at
// least the header. The builder is left unchanged, so more items can be added and Build called
// again.
Bytes DialogBuilder::Build() const {
  // The count is stored in one byte, where 256 items would read back as 0.
  if (items_.size() > 0xFF) return {};
  ByteWriter w;
  w.U32(style_);
  w.U8(static_cast<uint8_t>(items_.size()));
  // Negative values survive the cast: -5 is stored as 0xFFFB, which the parser reads back as -5
  // through I16.
  for (int v : {x_, y_, cx_, cy_}) w.U16(static_cast<uint16_t>(v));
  if (!hasMenu_) {
    w.U8(0);
  } else if (menu_.isNumber) {
    w.U8(kOrdinalMark);
    w.U16(menu_.number);
  } else {
    if (StartsWith(menu_.text, kOrdinalMark)) return {};
    w.Text(menu_.text);
  }
  w.Text(class_);
  w.Text(caption_);
  if (style_ & DS_SETFONT) {
    w.U16(static_cast<uint16_t>(pointSize_));
    w.Text(face_);
  }
  for (const ItemData& item : items_) {
    // The id can share this loop because it is a WORD directly after cy; an id of -1 is stored as
    // 0xFFFF.
    for (int v : {item.x, item.y, item.cx, item.cy, item.id}) w.U16(static_cast<uint16_t>(v));
    w.U32(item.style);
    if (int code = ClassCode(item.className)) {
      w.U8(static_cast<uint8_t>(code));
    } else {
      // A text class cannot begin with a byte the layout reads as a class code.
      if (StartsAtOrAbove(item.className, kFirstClassCode)) return {};
      w.Text(item.className);
    }
    if (item.textIsOrdinal) {
      w.U8(kOrdinalMark);
      w.U16(item.ordinal);
    } else {
      if (StartsWith(item.text, kOrdinalMark)) return {};
      w.Text(item.text);
    }
    // A length of 300 would be stored as 44, and the reader would take the remaining 256 bytes for
    // the next item.
    if (item.extra.size() > 0xFF) return {};
    w.U8(static_cast<uint8_t>(item.extra.size()));
    w.Raw(item.extra);
  }
  return w.Take();
}

}  // namespace platform::res
