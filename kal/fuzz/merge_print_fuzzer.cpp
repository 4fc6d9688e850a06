// What a host hands KALMERGEPRINT: a document block and the '|'-separated field names and
// data, printed into a memory DC. The input is split at its first two NUL bytes into names,
// data and the document; the first byte picks a start page and whether to merge at all.
#include <cstring>
#include <string>

#include "fuzz/fuzz_control.h"
#include "kal.h"
#include "vlfuzz.h"
#include "windows.h"

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  auto seed = [](uint8_t op, const std::string& names, const std::string& data,
                 const std::string& doc) {
    Bytes b{op};
    b.insert(b.end(), names.begin(), names.end());
    b.push_back(0);
    b.insert(b.end(), data.begin(), data.end());
    b.push_back(0);
    b.insert(b.end(), doc.begin(), doc.end());
    return b;
  };
  return {seed(0, "NAME|CITY", "Ada|", "Dear NAME\r\nof CITY"),
          seed(1, "|A", "x", "one\r\ntwo"), seed(0x82, "A||B", "1|2|3", std::string(900, 'w')),
          seed(0x03, "N", std::string(150, 'v'), "N\x0c\r\npage two")};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  vlfuzz::FuzzControl(true, 0);  // messages of windows made from now on are recorded
  KALSETFLAGS(HWND{}, 1, 0x4);
  const uint8_t op = data[0];
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t a = rest.find('\0');
  const size_t b = a == std::string::npos ? std::string::npos : rest.find('\0', a + 1);
  const std::string names = a == std::string::npos ? rest : rest.substr(0, a);
  const std::string values =
      a == std::string::npos ? "" : rest.substr(a + 1, b == std::string::npos ? b : b - a - 1);
  const std::string doc = b == std::string::npos ? "" : rest.substr(b + 1);

  HGLOBAL block = vlfuzz::FuzzBlock(reinterpret_cast<const uint8_t*>(doc.data()), doc.size());
  HDC dc = CreateCompatibleDC(HDC{});
  const RECT rect{96, 96, 720, 960};
  MergePrintParams p{};
  p.Source = 'B';
  std::strcpy(p.FileName, "Fuzz");
  p.TextHandle = block;
  p.TextLength = static_cast<int32_t>(doc.size());
  p.LineDelimiter = (op & 0x10) ? 10 : 13;
  p.DeviceDC = dc;
  p.PrintRect = &rect;
  p.Start = (op & 0x80) ? -static_cast<int32_t>(op & 0x07) : static_cast<int32_t>(op & 0x07);
  if (!(op & 0x40)) {
    p.FieldNames = names.c_str();
    p.FieldData = values.c_str();
  }
  p.PrintHidden = (op & 0x20) ? 1 : 0;
  KALMERGEPRINT(&p);
  DeleteDC(dc);
  GlobalFree(block);
  return 0;
}
