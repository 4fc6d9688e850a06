// Documents a window reads: native documents of any version and plain text, from a block the
// host hands over (SETKALBUFFER) or from a file (READKALFILE), then drawn and saved again.
// The first byte picks word wrap, the source and the line delimiter; the window is made once
// per choice.
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_control.h"
#include "kal.h"
#include "testsupport/native_fixtures.h"
#include "vlfuzz.h"
#include "windows.h"

namespace {

HWND Control(bool wrap) { return vlfuzz::FuzzControl(wrap, 4, WS_VISIBLE); }

HGLOBAL Block(const uint8_t* data, size_t size) { return vlfuzz::FuzzBlock(data, size); }

vlfuzz::Bytes Seed(uint8_t op, const std::string& doc) {
  vlfuzz::Bytes b{op};
  b.insert(b.end(), doc.begin(), doc.end());
  return b;
}

kaltest::FixtureDoc Sample() {
  kaltest::FixtureDoc d;
  d.lines = {"Plain \xB6", "Bold\x13", "\x13", "\x12", "_\x15"};
  d.lineFont = {0, 1, 0, 0, 2};
  d.lineIds = {{0, 0, 0}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  kaltest::FixtureSlot bold;
  bold.styleBits = 0x0002;
  kaltest::FixtureSlot picture;
  picture.styleBits = 0x0080;
  kaltest::Bytes tail;
  tail.Word(36);
  tail.Word(72);
  tail.Dword(4);
  tail.Dword(40);
  tail.Dword(0x00FFFFFF);
  tail.Dword(40);
  tail.Dword(1);
  tail.Dword(1);
  tail.Word(1);
  tail.Word(32);
  tail.Zeros(24);
  picture.after = tail.out;
  d.slots = {kaltest::FixtureSlot{}, bold, picture};
  kaltest::FixturePara indented;
  indented.left = 720;
  indented.tabId = 1;
  d.paras = {kaltest::FixturePara{}, indented};
  d.tabs = {kaltest::FixtureTab{}, kaltest::FixtureTab{{{1440, 1, 1}}}};
  d.sections[0].lastLine = 4;
  kaltest::FixtureRow row;
  row.firstCell = row.lastCell = 1;
  d.rows = {kaltest::FixtureRow{}, row};
  kaltest::FixtureCell cell;
  cell.row = 1;
  cell.width = 2000;
  d.cells = {kaltest::FixtureCell{}, cell};
  d.frames = {kaltest::FixtureFrame{}, kaltest::FixtureFrame{720, 720, 1440, 0x80}};
  return d;
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds;
  const kaltest::FixtureDoc sample = Sample();
  for (int version : {0, 2, 4, 6, 8, 10, 11, 12, 15}) {
    seeds.push_back(Seed(0x01, kaltest::BuildNative(sample, version)));
  }
  kaltest::FixtureDoc old = sample;
  old.oldMarkers = true;
  old.slots.resize(2);
  old.lineFont[4] = 1;
  seeds.push_back(Seed(0x03, kaltest::BuildNative(old, 12)));
  seeds.push_back(Seed(0x00, "one\r\ntwo\r\n\x15three"));
  seeds.push_back(Seed(0x05, "a\rb\rc\r"));
  seeds.push_back(Seed(0x03, std::string(700, 'x') + "\r\n"));
  // A document the control saves itself.
  HWND w = Control(true);
  const std::string text = "Saved \x15more\x15";
  HGLOBAL block = Block(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  SETKALBUFFER(w, block, static_cast<int32_t>(text.size()), nullptr, 0, '\r');
  GlobalFree(block);
  SELECTKALTEXT(w, 0, 0, 0, 5, 0);
  SETKALCHARSTYLE(w, 0x0002, 1, 0);
  PARAINDENTTWIPS(w, 720, 0, 0, 0);
  KALSETOUTPUTFORMAT(w, 0);
  KALSETMODIFY(w, 1);
  int32_t length = 0;
  if (HGLOBAL saved = GETKALBUFFER(w, &length); saved != HGLOBAL{}) {
    if (const auto* p = static_cast<const uint8_t*>(GlobalLock(saved))) {
      Bytes b{0x01};
      b.insert(b.end(), p, p + length);
      seeds.push_back(b);
      GlobalUnlock(saved);
    }
    GlobalFree(saved);
  }
  return seeds;
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t op = data[0];
  const bool wrap = (op & 0x01) != 0;
  HWND w = Control(wrap);
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  if (op & 0x02) {
    // From a file in the Windows directory.
    const std::string path = vlfuzz::FuzzFile("FUZZ.KAL", body, length);
    if (path.empty()) return 0;
    READKALFILE(w, path.c_str());
  } else {
    HGLOBAL block = Block(body, length);
    if (block == HGLOBAL{}) return 0;
    SETKALBUFFER(w, block, static_cast<int32_t>(length), nullptr, 0, (op & 0x04) ? '\n' : '\r');
    GlobalFree(block);
  }
  KALREPAINT(w, 1);
  // What was read is saved again as read.
  KALSETOUTPUTFORMAT(w, 4);
  KALSETMODIFY(w, 1);
  int32_t out = 0;
  if (HGLOBAL saved = GETKALBUFFER(w, &out); saved != HGLOBAL{}) GlobalFree(saved);
  // The next input starts from an empty document.
  SETKALBUFFER(w, HGLOBAL{}, 0, nullptr, 0, 13);
  return 0;
}
