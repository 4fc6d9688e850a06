// What the formatters and the renderer use of a view pass.
#pragma once

#include <cstddef>

#include "vlrpt/view_pass.h"

namespace vlrpt {

// A word of the caller's settings; its words lie at odd offsets, so it is read bytewise.
int16_t SettingsWord(const ReportSettings& settings, size_t offset);
int16_t LayoutIdFor(int16_t reportType, int16_t form, int16_t onePage);
// The pass's font n, or null when n is not below the font count.
FONT* ViewPassFont(view_pass* pass, int16_t n);
const VlCallbacks& Callbacks();
// Frees a layout built for a view pass; a built-in layout is left alone.
void ReleaseLayout(PageLayout* layout);
// Shows "File: %s, line %u Expression: %s" captioned "Assertion Failure" and returns.
void ReportAssertion(const char* expression, const char* file, unsigned line);

}  // namespace vlrpt
