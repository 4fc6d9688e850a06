// Native documents built by hand, byte by byte, in the form of any format version: the text
// part, the separator line, the ten tables (in the short records of older versions, or behind
// the old-form marker) and the trailer. Used by the reading tests and as fuzz seeds; free of
// gtest and of the library's internals.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kaltest {

constexpr char kSeparatorLine[] = "~`!@#$%^&*()-+|=-KaCfMt";

// Little-endian bytes appended to a string.
struct Bytes {
  std::string out;
  void Byte(uint32_t v) { out.push_back(static_cast<char>(v & 0xFF)); }
  void Word(uint32_t v) {
    Byte(v);
    Byte(v >> 8);
  }
  void Dword(uint32_t v) {
    Word(v);
    Word(v >> 16);
  }
  void Float(float f) {
    uint32_t v = 0;
    static_assert(sizeof v == sizeof f);
    __builtin_memcpy(&v, &f, sizeof v);
    Dword(v);
  }
  void Text(const std::string& s, size_t width) {
    std::string t = s.substr(0, width);
    t.resize(width, '\0');
    out += t;
  }
  void Zeros(size_t n) { out.append(n, '\0'); }
  // Cuts or pads what was written since `start` to `size` bytes.
  void Fit(size_t start, size_t size) { out.resize(start + size, '\0'); }
};

struct FixtureSlot {
  uint16_t styleBits = 0;
  int16_t pointSize = 12;
  std::string face = "Arial";
  uint32_t textColor = 0;
  uint32_t bkColor = 0x00FFFFFF;
  int16_t charStyleId = 1;
  int16_t paraStyleId = 0;
  std::string after;  // the bytes that follow the record (a picture's sizes and data)
};

struct FixturePara {
  int16_t left = 0, right = 0, first = 0;
  uint16_t flags = 0x0400;
  int16_t tabId = 0;
  int16_t oldCellId = 0;  // the cell id older versions kept in the format
  uint16_t flags2 = 0;    // older versions: the frame id
  int16_t shading = 0;
  int16_t spaceBefore = 0, spaceAfter = 0, lineSpacing = 0;
  int16_t auxId = 0;
  int16_t styleId = 0;
};

struct FixtureTab {
  std::vector<std::array<int16_t, 3>> stops;  // position, kind, leader
};

struct FixtureSection {
  float left = 1, right = 1, top = 1, bottom = 1;
  int16_t columns = 1;
  int32_t firstLine = 0, lastLine = 0;
  int16_t orientation = 2;
  uint16_t flags = 0;
};

struct FixtureRow {
  int16_t firstCell = 0, lastCell = 0, leftPos = 0;
  uint16_t flags = 0;
  int16_t height = 0;
};

struct FixtureCell {
  int16_t row = 0, next = -1, prev = -1, x = 0, width = 0;
  int16_t shading = 0;
  uint32_t background = 0x00FFFFFF;
};

struct FixtureFrame {
  int16_t x = 0, y = 0, width = 0;
  uint16_t flags = 0;
  uint32_t fillColor = 0x00C0C0C0;
  int16_t fillPattern = 2;
};

struct FixtureStyle {
  std::string name;
  int16_t kind = 2;
  int16_t pointSize = 0;
  uint16_t paraFlags2 = 0;
};

// A document: lines (each in one font id unless `fontIds` gives per-character ids) with their
// paragraph, cell and frame ids, and the tables.
struct FixtureDoc {
  std::vector<std::string> lines{""};
  std::vector<int16_t> lineFont;                  // per line, default 0
  std::vector<std::vector<int16_t>> fontIds;      // per line: its own ids when not empty
  std::vector<std::array<int16_t, 3>> lineIds;    // per line: paragraph, cell, frame
  std::vector<FixtureSlot> slots{FixtureSlot{}};
  std::vector<FixturePara> paras{FixturePara{}};
  std::vector<FixtureTab> tabs{FixtureTab{}};
  std::vector<FixtureSection> sections{FixtureSection{}};
  bool withTables = true;  // rows, cells, frames and styles present
  std::vector<FixtureRow> rows{FixtureRow{}};
  std::vector<FixtureCell> cells{FixtureCell{}};
  std::vector<FixtureFrame> frames{FixtureFrame{}};
  std::vector<FixtureStyle> styles{FixtureStyle{"Normal", 2}, FixtureStyle{"Default Paragraph Font", 1}};
  bool oldMarkers = false;  // fonts and paragraph formats behind the old-form marker
  // The counts written for tables b to j ('b' - 'b' = 0 ...), when not the records' number.
  std::array<int, 9> claimed{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int Count(char table, size_t records) const {
    const int c = claimed[static_cast<size_t>(table - 'b')];
    return c >= 0 ? c : static_cast<int>(records);
  }
};

// The bytes of the document in the form of format `version`, lines ended by `lineEnd`.
inline std::string BuildNative(const FixtureDoc& d, int version, const std::string& lineEnd = "\r\n") {
  Bytes b;
  for (const std::string& l : d.lines) b.out += l + lineEnd;
  b.out += std::string(kSeparatorLine) + lineEnd;
  const bool byteIds = version < 13;
  auto small = [&](uint32_t v, bool asByte) { asByte ? b.Byte(v) : b.Word(v); };
  // a: font ids
  for (size_t n = 0; n < d.lines.size(); ++n) {
    const std::vector<int16_t>* own = n < d.fontIds.size() && !d.fontIds[n].empty() ? &d.fontIds[n] : nullptr;
    if (own) {
      small(static_cast<uint32_t>(own->size()), version < 3);
      for (int16_t id : *own) small(static_cast<uint16_t>(id), byteIds);
    } else {
      small(1, version < 3);
      small(static_cast<uint16_t>(n < d.lineFont.size() ? d.lineFont[n] : 0), byteIds);
    }
  }
  // b: slots
  b.Byte(d.oldMarkers ? 0xBE : 0xBF);
  small(static_cast<uint32_t>(d.Count('b', d.slots.size())), byteIds);
  for (const FixtureSlot& s : d.slots) {
    const size_t at = b.out.size();
    if (d.oldMarkers) {
      b.Byte(s.styleBits);
      b.Word(static_cast<uint16_t>(s.pointSize));
      b.Text(s.face, 31);
      b.out += s.after;
      continue;
    }
    b.Word(s.styleBits);
    b.Word(static_cast<uint16_t>(s.pointSize));
    b.Text(s.face, 32);
    b.Word(0);
    b.Dword(s.textColor);
    b.Word(0);
    b.Word(0);
    b.Word(0);
    b.Dword(0);
    b.Dword(s.bkColor);
    b.Word(0);
    b.Word(0);
    b.Word(0);
    b.Word(static_cast<uint16_t>(s.charStyleId));
    b.Word(static_cast<uint16_t>(s.paraStyleId));
    b.Word(0);
    b.Fit(at, 88);
    b.out += s.after;
  }
  // c: per-line paragraph, cell and frame ids
  b.Byte(d.oldMarkers ? 0xBE : 0xBF);
  for (size_t n = 0; n < d.lines.size(); ++n) {
    const std::array<int16_t, 3> ids = n < d.lineIds.size() ? d.lineIds[n] : std::array<int16_t, 3>{};
    small(static_cast<uint16_t>(ids[0]), version < 2);
    if (version >= 11) {
      b.Word(static_cast<uint16_t>(ids[1]));
      b.Word(static_cast<uint16_t>(ids[2]));
    }
  }
  // d: paragraph formats
  b.Byte(d.oldMarkers ? 0xBE : 0xBF);
  b.Word(static_cast<uint32_t>(d.Count('d', d.paras.size())));
  for (const FixturePara& p : d.paras) {
    const size_t at = b.out.size();
    if (d.oldMarkers) {
      b.Word(static_cast<uint16_t>(p.left));
      b.Word(static_cast<uint16_t>(p.right));
      b.Word(p.flags);
      b.Fit(at, 26);
      continue;
    }
    b.Word(static_cast<uint16_t>(p.left));
    b.Word(static_cast<uint16_t>(p.right));
    b.Word(static_cast<uint16_t>(p.first));
    b.Word(p.flags);
    b.Word(static_cast<uint16_t>(p.tabId));
    b.Word(static_cast<uint16_t>(p.oldCellId));
    b.Word(static_cast<uint16_t>(p.shading));
    b.Word(p.flags2);
    b.Word(static_cast<uint16_t>(p.spaceBefore));
    b.Word(static_cast<uint16_t>(p.spaceAfter));
    b.Word(static_cast<uint16_t>(p.lineSpacing));
    b.Word(static_cast<uint16_t>(p.auxId));
    b.Word(static_cast<uint16_t>(p.styleId));
    b.Fit(at, version < 5 ? 28 : 44);
  }
  // e: tab tables
  b.Byte(0xBF);
  b.Word(static_cast<uint32_t>(d.Count('e', d.tabs.size())));
  for (const FixtureTab& t : d.tabs) {
    const size_t at = b.out.size();
    b.Word(static_cast<uint32_t>(t.stops.size()));
    for (size_t k = 0; k < 20; ++k) b.Word(k < t.stops.size() ? static_cast<uint16_t>(t.stops[k][0]) : 0);
    for (size_t k = 0; k < 20; ++k) b.Word(k < t.stops.size() ? static_cast<uint16_t>(t.stops[k][1]) : 0);
    for (size_t k = 0; k < 20; ++k) b.Byte(k < t.stops.size() ? static_cast<uint8_t>(t.stops[k][2]) : 0);
    b.Fit(at, version < 8 ? 82 : 102);
  }
  // f: sections
  b.Byte(0xBF);
  b.Word(static_cast<uint32_t>(d.Count('f', d.sections.size())));
  for (const FixtureSection& s : d.sections) {
    const size_t at = b.out.size();
    b.Word(1);
    b.Float(s.left);
    b.Float(s.right);
    b.Float(s.top);
    b.Float(s.bottom);
    b.Word(static_cast<uint16_t>(s.columns));
    b.Float(0.5f);
    b.Dword(static_cast<uint32_t>(s.firstLine));
    b.Dword(static_cast<uint32_t>(s.lastLine));
    b.Word(static_cast<uint16_t>(s.orientation));
    b.Word(s.flags);
    b.Fit(at, 56);
  }
  if (d.withTables) {
    // g: rows
    b.Byte(0xBF);
    b.Word(static_cast<uint32_t>(d.Count('g', d.rows.size())));
    for (const FixtureRow& r : d.rows) {
      const size_t at = b.out.size();
      b.Word(1);
      b.Word(0);
      b.Word(static_cast<uint16_t>(r.firstCell));
      b.Word(static_cast<uint16_t>(r.lastCell));
      b.Zeros(8);
      b.Word(static_cast<uint16_t>(r.leftPos));
      b.Word(r.flags);
      b.Zeros(18);
      b.Word(static_cast<uint16_t>(r.height));
      b.Fit(at, version < 10 ? 42 : 64);
    }
    // h: cells
    b.Byte(0xBF);
    b.Word(static_cast<uint32_t>(d.Count('h', d.cells.size())));
    for (const FixtureCell& c : d.cells) {
      const size_t at = b.out.size();
      b.Word(1);
      b.Word(static_cast<uint16_t>(c.row));
      b.Word(static_cast<uint16_t>(c.next));
      b.Word(static_cast<uint16_t>(c.prev));
      b.Word(static_cast<uint16_t>(c.x));
      b.Word(static_cast<uint16_t>(c.width));
      b.Zeros(14);
      b.Dword(0xFFFFFFFF);
      b.Dword(0xFFFFFFFF);
      b.Word(static_cast<uint16_t>(c.shading));
      b.Zeros(6);
      b.Dword(c.background);
      b.Fit(at, version < 11 ? 44 : 64);
    }
    // i: paragraph frames
    b.Byte(0xBF);
    b.Word(static_cast<uint32_t>(d.Count('i', d.frames.size())));
    for (const FixtureFrame& f : d.frames) {
      const size_t at = b.out.size();
      b.Word(1);
      b.Word(static_cast<uint16_t>(f.x));
      b.Word(0);
      b.Word(static_cast<uint16_t>(f.y));
      b.Word(static_cast<uint16_t>(f.width));
      b.Zeros(10);
      b.Word(f.flags);
      b.Zeros(6);
      b.Dword(f.fillColor);
      b.Word(static_cast<uint16_t>(f.fillPattern));
      b.Fit(at, version < 6 ? 26 : version == 6 ? 46 : 64);
    }
    // j: styles
    b.Byte(0xBF);
    b.Word(static_cast<uint32_t>(d.Count('j', d.styles.size())));
    for (const FixtureStyle& s : d.styles) {
      const size_t at = b.out.size();
      b.Word(1);
      b.Text(s.name, 64);
      b.Word(static_cast<uint16_t>(s.kind));
      b.Zeros(32);
      b.Word(static_cast<uint16_t>(s.pointSize));
      b.Zeros(2);
      b.Dword(0);
      b.Dword(0x00FFFFFF);
      b.Zeros(24);
      b.Word(0xFFFF);
      b.Word(s.paraFlags2);
      b.Fit(at, 158);
    }
  }
  // k: the trailer
  b.Byte(0xBC);
  b.Byte(0xBC);
  b.Byte(0x28);
  b.Byte(static_cast<uint32_t>(version));
  b.Zeros(599);
  return b.out;
}

}  // namespace kaltest
