// A settings file as the organizer hands its name to the paper-handling calls: whatever it
// holds under "Paper Handling" and "Printer Defaults" is read, offered to the user (who
// accepts), and rewritten with new answers.
#include <string>

#include "settings/paper_handling.h"
#include "vlfuzz.h"
#include "vlrpt/paper_handling.h"
#include "windows.h"

namespace {

constexpr const char* kFile = "ORGANIZR.INI";

vlfuzz::Bytes Text(const std::string& s) { return vlfuzz::Bytes(s.begin(), s.end()); }

PrinterNames Laser() {
  PrinterNames p{};
  const std::string names("PCL Laser Printer\0HPPCL\0LPT2:", 30);
  names.copy(p.names, names.size());
  return p;
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  return {Text("[Paper Handling]\nPCL Laser Printer, LPT2:=tftffff,300\n"),
          Text("[Paper Handling]\nPCL Laser Printer, LPT2:=TTTTTTT,LOWMEMORY\n"),
          Text("[Printer Defaults]\nPCL Laser Printer=TFTFFFF,Tray 2,Face down\n"),
          Text("[Printer Defaults]\nPCL Laser Printer=T,,\n[Paper Handling]\nOther, LPT1:=F\n")};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HFILE file = _lcreat(kFile, 0);
  if (file == HFILE_ERROR) return 0;
  _lwrite(file, data, static_cast<UINT>(size));
  _lclose(file);
  const PrinterNames printer = Laser();
  paper_handling answers{};
  READPAPERHANDLINGSETTINGS(kFile, &printer, &answers);
  answers.answer[3] = 1;
  vlrpt::WritePaperHandlingSettings(kFile, &printer, &answers);
  READPAPERHANDLINGSETTINGS(kFile, &printer, &answers);
  return 0;
}
