// The internals that programs built beside the library reach directly (the benchmarks): the
// window's state, the line store, word wrap, pagination and the repaint driver with its
// modes. Hosts use kal.h; this header is not installed and is found only through the
// vlkal16_internal target.
#pragma once

#include "core/layout/word_wrap.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "core/window/repaint_modes.h"
#include "core/window/window_state.h"
#include "pages/pages.h"
