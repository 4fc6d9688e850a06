// Keeping the current page laid out in the page view, together with a neighbour, while the
// scroll origin stays on the same text.
#include "core/render/paint.h"
#include "pages/pages.h"

namespace kal {

int16_t KeepPageInView(WindowState* state) {
  WindowState& s = *state;
  if (!s.pagePositioning || !s.pageMode) return 1;
  const int16_t cur = s.curPage;
  const int16_t first = s.firstShownPage, last = s.lastFramedPage;
  const int mid = s.scrollY + s.textHeight / 2;
  auto layPair = [&](int16_t a) { CreateFrames(state, 0, a, static_cast<int16_t>(a + 1)); };
  if (!s.framesBuilt || cur < first || cur > last || first == last) {
    layPair(cur);
  } else if (cur == first) {
    if (mid < s.firstPageBottom / 2 && cur > 0) {
      layPair(static_cast<int16_t>(cur - 1));
      s.scrollY = static_cast<int16_t>(s.scrollY + s.firstPageBottom);
      RefreshScrollOrigin(state);
    } else {
      layPair(cur);
    }
  } else {
    if (mid >= s.firstPageBottom + (s.layoutBottom - s.firstPageBottom) / 2 &&
        cur + 1 < s.pageCount) {
      s.scrollY = static_cast<int16_t>(s.scrollY - s.firstPageBottom);
      layPair(cur);
      RefreshScrollOrigin(state);
    } else {
      layPair(static_cast<int16_t>(cur - 1));
    }
  }
  return 1;
}

}  // namespace kal
