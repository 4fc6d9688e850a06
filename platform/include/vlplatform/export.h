// The mark of what libvlplatform.so exports. Every library of the build is compiled with
// hidden visibility, so a library exports exactly the declarations its public headers mark
// with its own export macro, as a Windows library exports what its export table lists. The
// layer marks the Windows calls and the helpers of vlplatform/*.h.
#pragma once

#define VLPLATFORM_API __attribute__((visibility("default")))
