// The bytes of a document being saved, written through WriteDocBytes: into the window's block
// at once, or gathered and written to the file in large pieces.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/window/window_state.h"
#include "interchange/document_io.h"
#include "interchange/native_format.h"
#include "windows.h"

namespace kal {

class DocWriter {
 public:
  // Writes from `start` on: into `block` of `length` bytes for target 'B', else to `file`.
  DocWriter(WindowState* state, char target, HFILE file, uint8_t* block, int32_t length,
            int32_t start = 0)
      : state_(state), target_(target), file_(file), block_(block), length_(length), pos_(start) {}
  DocWriter(const DocWriter&) = delete;
  DocWriter& operator=(const DocWriter&) = delete;

  bool Put(const void* bytes, int32_t count) {
    if (count <= 0) return true;
    if (target_ == 'B') return Write(bytes, count);
    if (used_ + count > kStage && !Flush()) return false;
    if (count >= kStage) return Write(bytes, count);
    std::memcpy(stage_ + used_, bytes, static_cast<size_t>(count));
    used_ += count;
    return true;
  }
  bool PutByte(uint8_t b) { return Put(&b, 1); }
  bool PutWord(int32_t v) {
    uint8_t w[2];
    PutLe16(w, static_cast<uint16_t>(v));
    return Put(w, 2);
  }
  bool PutDword(uint32_t v) {
    uint8_t d[4];
    PutLe32(d, v);
    return Put(d, 4);
  }
  // Writes what is gathered; false when the write fails.
  bool Flush() {
    const int32_t count = used_;
    used_ = 0;
    return count == 0 || Write(stage_, count);
  }
  // The running position: bytes written, from the start on (gathered ones not counted).
  int32_t Position() const { return pos_; }

 private:
  static constexpr int32_t kStage = 32 * 1024;
  bool Write(const void* bytes, int32_t count) {
    return WriteDocBytes(state_, target_, file_, block_, &pos_, length_, count, bytes) == 1;
  }
  WindowState* state_;
  char target_;
  HFILE file_;
  uint8_t* block_;
  int32_t length_;
  int32_t pos_;
  int32_t used_ = 0;
  uint8_t stage_[kStage];
};

}  // namespace kal
