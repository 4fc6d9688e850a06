// The platform layer's export mark: the Windows calls and the C++ services it hands to the
// libraries and hosts carry it, so they stay visible when the layer is built with hidden
// visibility.
#pragma once

#define VLPLATFORM_EXPORT __attribute__((visibility("default")))
