// A contact's name from its parts.
#include "addressbook/name_text.h"

#include <cctype>
#include <cstring>
#include <string>

#include "vlrpt/view_pass.h"

namespace vlrpt {

namespace {

// A last name of four characters of code 31 stands for none.
const char* LastName(const ContactRecord* c) {
  const char* last = c->lastName;
  if (last != nullptr && std::strcmp(last, "\x1f\x1f\x1f\x1f") == 0) return nullptr;
  return last;
}

bool Given(const char* text) { return text != nullptr && *text != 0; }

}  // namespace

char* NameText(const ContactRecord* contact, bool lastNameFirst, char* letter) {
  if (letter) *letter = 0;
  if (contact == nullptr) return VLSTRDUP("");
  const char* last = LastName(contact);
  const char* first = contact->firstName;
  const char* middle = contact->middleName;
  std::string name;
  auto add = [&](const char* part, const char* separator) {
    if (!Given(part)) return;
    if (!name.empty()) name += separator;
    name += part;
  };
  if (lastNameFirst) {
    add(last, "");
    // The comma follows the last name only; first and middle name are joined by a space.
    std::string rest;
    if (Given(first)) rest = first;
    if (Given(middle)) rest += (rest.empty() ? "" : " ") + std::string(middle);
    if (!rest.empty()) name += (name.empty() ? "" : ", ") + rest;
  } else {
    add(first, " ");
    add(middle, " ");
    add(last, " ");
  }
  if (letter) {
    const char* from = Given(last) ? last : Given(first) ? first : Given(middle) ? middle : nullptr;
    if (from) *letter = static_cast<char>(std::toupper(static_cast<unsigned char>(*from)));
  }
  return VLSTRDUP(name.c_str());
}

}  // namespace vlrpt
