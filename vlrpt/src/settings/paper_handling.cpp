// The printer's paper-handling answers in the caller's settings file. Section "Paper
// Handling" keeps, per printer ("device, port"), seven letters T or F for answers 1 to 7,
// optionally "," and a grey level, and anywhere the word LOWMEMORY; section "Printer
// Defaults" keeps, per device, letters a printer comes with, optionally "," input bin and
// "," output text.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/paper_handling.h"
#include "viewpass/printing.h"
#include "vldb/vldb.h"
#include "vlos/vlos.h"

namespace vlrpt {

namespace {

constexpr const char* kPaperHandling = "Paper Handling";
constexpr const char* kPrinterDefaults = "Printer Defaults";
constexpr int kLetters = 7;
constexpr int16_t kValueBuffer = 64;

// The device and port names of a printer names record; false when they are not there.
bool DeviceAndPort(const PrinterNames* printer, std::string* device, std::string* port) {
  if (!printer) return false;
  // The names are read from the block itself, within its 100 bytes.
  char names[100];
  std::memcpy(names, printer->names, sizeof names);
  char *d, *driver, *p;
  if (!SplitPrinterNames(names, &d, &driver, &p)) return false;
  *device = d;
  *port = p;
  return true;
}

std::string PrinterKey(const std::string& device, const std::string& port) {
  return device + ", " + port;
}

// Answers 1 to 7 from the letters; missing letters read as no.
void ReadLetters(const char* value, paper_handling* answers) {
  const size_t length = std::strlen(value);
  for (int i = 0; i < kLetters; ++i)
    answers->answer[i] =
        static_cast<size_t>(i) < length && std::toupper(static_cast<unsigned char>(value[i])) == 'T';
}

void UpperCase(char* text) {
  for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

}  // namespace

paper_handling DefaultPaperHandling() {
  paper_handling d{};
  d.answer[0] = 1;
  d.greyLevel = 240;
  return d;
}

void WritePaperHandlingSettings(const char* settingsFile, const PrinterNames* printer,
                                const paper_handling* answers) {
  std::string device, port;
  if (!answers || !DeviceAndPort(printer, &device, &port)) return;
  QMSystemInitFile settings(settingsFile);
  if (settings.FindSection(kPaperHandling) != kVLDBOk &&
      settings.AddSection(kPaperHandling) != kVLDBOk)
    return;
  const std::string key = PrinterKey(device, port);
  // The whole old value is read, so that everything after the letters is kept.
  std::string value(QMInitFile::kValueSize, '\0');
  if (settings.ReadKey(key.c_str(), value.data(), QMInitFile::kValueSize) != kVLDBOk) value[0] = 0;
  value.resize(std::strlen(value.c_str()));
  if (value.size() < kLetters) value.resize(kLetters, 'F');
  for (int i = 0; i < kLetters; ++i) value[static_cast<size_t>(i)] = answers->answer[i] ? 'T' : 'F';
  settings.WriteKey(key.c_str(), value.c_str());
}

}  // namespace vlrpt

using namespace vlrpt;

extern "C" int16_t READPAPERHANDLINGSETTINGS(const char* settingsFile, const PrinterNames* printer,
                                             paper_handling* answers) {
  if (!answers) return 0;
  *answers = DefaultPaperHandling();
  std::string device, port;
  if (!settingsFile || !DeviceAndPort(printer, &device, &port)) return 0;
  QMSystemInitFile settings(settingsFile);
  char value[kValueBuffer] = {};

  const std::string key = PrinterKey(device, port);
  if (settings.FindSection(kPaperHandling) == kVLDBOk &&
      settings.ReadKey(key.c_str(), value, kValueBuffer) == kVLDBOk) {
    UpperCase(value);
    ReadLetters(value, answers);
    if (value[kLetters] == ',' && std::isdigit(static_cast<unsigned char>(value[kLetters + 1]))) {
      const long grey = std::strtol(value + kLetters + 1, nullptr, 10);
      answers->greyLevel = static_cast<int16_t>(grey < 0 ? 0 : grey > 255 ? 255 : grey);
    }
    answers->lowMemory = std::strstr(value, "LOWMEMORY") != nullptr;
    return 1;
  }

  if (settings.FindSection(kPrinterDefaults) != kVLDBOk ||
      settings.ReadKey(device.c_str(), value, kValueBuffer) != kVLDBOk)
    return 0;
  ReadLetters(value, answers);
  std::string message = "Using default configuration for printer " + device + ".";
  if (std::strlen(value) > kLetters && value[kLetters] == ',') {
    const std::string rest = value + kLetters + 1;
    const size_t comma = rest.find(',');
    message += "\nPaper input from " + rest.substr(0, comma) + ". ";
    if (comma != std::string::npos) message += "Output to " + rest.substr(comma + 1) + ".";
  }
  message += "\nRun Paper Handling to change default settings.";
  MessageBoxObject box;
  if (box.Show(message.c_str(), "Vantelo Organizer", MB_OKCANCEL) != 0) return 0;

  // Accepted: the letters alone become the printer's own answers.
  const std::string letters(value, strnlen(value, kLetters));
  if (settings.FindSection(kPaperHandling) != kVLDBOk) settings.AddSection(kPaperHandling);
  if (settings.WriteKey(key.c_str(), letters.c_str()) != kVLDBOk) settings.ClearList();
  return 1;
}
