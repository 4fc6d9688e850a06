// The host's page queries: a page's section, first line and orientation with its size.
#include <algorithm>

#include "core/library/narrowing.h"
#include "core//window/control_window.h"
#include "kal.h"
#include "pages/page_layout.h"
#include "pages/pages.h"

using namespace kal;

namespace {

// The page bounded to the pages there are.
int16_t BoundedPage(const WindowState* state, int16_t page) {
  // With five pages, 9 becomes 4 and -3 becomes 0. With no pages the upper bound is held at 0, so
  // the answer is 0.
  return static_cast<int16_t>(std::clamp<int>(page, 0, std::max<int>(state->pageCount - 1, 0)));
}

}  // namespace

extern "C" {

int16_t KALGETPAGESECT(HWND hwnd, int16_t page) {
  WindowState* state = GetWindowState(hwnd);
  // Unlike the other queries, this one does not bound the page. Its 0 for a bad page is also a
  // valid section index.
  if (!state || !state->pageFirstLines || page < 0 || page >= state->pageCount) return 0;
  return GetLineSection(state, PageFirstLine(state, page));
}

int32_t KALGETPAGEFIRSTLINE(HWND hwnd, int16_t page) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  return PageFirstLine(state, BoundedPage(state, page));
}

int16_t KALGETPAGEORIENTEX(HWND hwnd, int16_t page, int16_t* width, int16_t* height) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const int16_t section = KALGETPAGESECT(hwnd, BoundedPage(state, page));
  // The 0 differs from both orientations (1 and 2), and on this path width and height are left
  // untouched.
  if (!SectionIndexOk(state, section)) return 0;
  const SectionPageInfo& info = state->sectionPages.items[section];
  // Inches become twips, 1440 to the inch, so 8.5 gives 12240.
  if (width) *width = static_cast<int16_t>(info.pageWidth * 1440.0f);
  if (height) *height = static_cast<int16_t>(info.pageHeight * 1440.0f);
  return state->sections.items[section].orientation;
}

int16_t KALGETPAGEORIENT(HWND hwnd, int16_t page) {
  return KALGETPAGEORIENTEX(hwnd, page, nullptr, nullptr);
}

}  // extern "C"
