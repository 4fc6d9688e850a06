// Windows-1252 letters: case mapping, classification and case-insensitive comparison, used
// by the string calls, atoms, settings files, module names and DOS name matching.
#pragma once

#include <string>
#include <string_view>

namespace platform::kernel {

unsigned char AnsiToUpperChar(unsigned char c);
unsigned char AnsiToLowerChar(unsigned char c);
bool AnsiIsAlpha(unsigned char c);
bool AnsiIsUpper(unsigned char c);
bool AnsiIsLower(unsigned char c);

// Compares ignoring case (letters folded to lower case, then byte order): <0, 0 or >0.
int AnsiCompareNoCase(std::string_view a, std::string_view b);
// The same for NUL-terminated texts, read once up to where they differ.
int AnsiCompareNoCase(const char* a, const char* b);
inline bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AnsiCompareNoCase(a, b) == 0;
}
std::string AnsiUpperString(std::string_view s);
// Folded to lower case: equal for texts that AnsiCompareNoCase finds equal.
std::string AnsiFoldString(std::string_view s);

}  // namespace platform::kernel
