// The layouts of a call to a contact in a calendar panel: the brief one (subject, name and
// company, phones, notes) and the detailed one of formatting option -2 (the whole contact).
#pragma once

#include <string>

#include "vlrpt/entries.h"
#include "vlrpt/paragraph.h"
#include "vlrpt/view_pass.h"

namespace vlrpt::entries {

// Formatting option that asks for the detailed call layout.
constexpr int16_t kDetailedCalls = -2;

// Lays the call out in the column's width: the detailed layout when the pass's formatting
// option is kDetailedCalls, else the brief one.
void CallLayout(PARAGRAPH& block, const FormatContext* context, const ContactRecord* call,
                int column, const std::string& prefix);

}  // namespace vlrpt::entries
