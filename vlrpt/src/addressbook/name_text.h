// A contact's name as the address book and the call entries print it.
#pragma once

#include "vlrpt/entries.h"

namespace vlrpt {

// The name as a new heap string (VLFREE): last name first "Last, First Middle", else
// "First Middle Last"; absent parts go with their separators. *letter (when given) gets the
// upper-cased first character of the last name, else of the first name, else of the middle
// name (0 when all are absent). Null when there is no memory.
char* NameText(const ContactRecord* contact, bool lastNameFirst, char* letter);

}  // namespace vlrpt
