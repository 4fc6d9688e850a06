// DOS file-name parts and GetFileTitle.
#include "file_names.h"

#include <cstring>
#include <string>

#include "commdlg.h"
#include "windows.h"

namespace platform::commdlg {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A drive colon is the second character after a letter.
bool IsDriveColon(std::string_view name, size_t i) {
  return i == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

size_t TitleOffset(std::string_view name) {
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (IsSeparator(name[i]) || (name[i] == ':' && IsDriveColon(name, i))) start = i + 1;
  }
  return start;
}

size_t ExtensionOffset(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot < TitleOffset(name)) return std::string_view::npos;
  return dot + 1;
}

NameKind ClassifyName(std::string_view name) {
  size_t title = TitleOffset(name);
  if (title >= name.size()) return NameKind::Invalid;
  bool wildcard = false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || std::strchr("\"<>|", c)) return NameKind::Invalid;
    if (c == ':' && !IsDriveColon(name, i)) return NameKind::Invalid;
    if ((c == '*' || c == '?') && i >= title) wildcard = true;
    if ((c == '*' || c == '?') && i < title) return NameKind::Invalid;
  }
  return wildcard ? NameKind::Wildcard : NameKind::File;
}

}  // namespace platform::commdlg

// Answers 0 with the title copied, the size needed (with the ending zero) when the buffer
// is missing or too small, or -1 when the name names no file.
extern "C" short GetFileTitle(LPCSTR file, LPSTR title, WORD size) {
  using namespace platform::commdlg;
  if (!file) return -1;
  std::string_view name(file, strnlen(file, 0x7FFF));
  if (name.size() == 0x7FFF || ClassifyName(name) != NameKind::File) return -1;
  std::string_view part = name.substr(TitleOffset(name));
  if (!title || size < part.size() + 1) return static_cast<short>(part.size() + 1);
  std::memcpy(title, part.data(), part.size());
  title[part.size()] = '\0';
  return 0;
}
