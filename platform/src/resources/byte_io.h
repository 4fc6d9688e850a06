// Little-endian byte writing and bounded reading for the resource layouts. The reader never
// steps past the size it was given; a size of SIZE_MAX stands for data handed over by
// pointer alone, whose end is known only from the layout itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform::res {

class ByteWriter {
 public:
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  // A zero-ended text; a text holding a zero byte ends there.
  void Text(const std::string& s) {
    for (char c : s) {
      if (c == '\0') break;
      out_.push_back(static_cast<uint8_t>(c));
    }
    out_.push_back(0);
  }
  void Raw(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }
  void Raw(const std::vector<uint8_t>& v) { out_.insert(out_.end(), v.begin(), v.end()); }
  size_t Size() const { return out_.size(); }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

class ByteReader {
 public:
  ByteReader(const void* data, size_t size)
      : p_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}

  size_t Offset() const { return pos_; }
  size_t Remaining() const { return size_ - pos_; }
  bool AtEnd() const { return pos_ == size_; }

  bool Peek(uint8_t& v) const {
    if (Remaining() < 1) return false;
    v = p_[pos_];
    return true;
  }
  bool U8(uint8_t& v) {
    if (!Peek(v)) return false;
    pos_++;
    return true;
  }
  bool U16(uint16_t& v) {
    if (Remaining() < 2) return false;
    v = static_cast<uint16_t>(p_[pos_] | (p_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool I16(int16_t& v) {
    uint16_t u;
    if (!U16(u)) return false;
    v = static_cast<int16_t>(u);
    return true;
  }
  bool U32(uint32_t& v) {
    uint16_t lo, hi;
    if (Remaining() < 4) return false;
    U16(lo);
    U16(hi);
    v = lo | (static_cast<uint32_t>(hi) << 16);
    return true;
  }
  bool Skip(size_t n) {
    if (Remaining() < n) return false;
    pos_ += n;
    return true;
  }
  bool Bytes(size_t n, std::vector<uint8_t>& out) {
    if (Remaining() < n) return false;
    out.assign(p_ + pos_, p_ + pos_ + n);
    pos_ += n;
    return true;
  }
  // A zero-ended text; fails when the data end before its zero byte.
  bool Text(std::string& out) {
    size_t avail = Remaining();
    const void* zero = FindZero(avail);
    if (!zero) return false;
    size_t n = static_cast<size_t>(static_cast<const uint8_t*>(zero) - (p_ + pos_));
    out.assign(reinterpret_cast<const char*>(p_ + pos_), n);
    pos_ += n + 1;
    return true;
  }

 private:
  const void* FindZero(size_t avail) const {
    if (avail == 0) return nullptr;
    if (size_ != SIZE_MAX) return std::memchr(p_ + pos_, 0, avail);
    // Unbounded: look byte by byte, as memchr may read ahead of the zero.
    for (const uint8_t* q = p_ + pos_;; ++q)
      if (*q == 0) return q;
  }

  const uint8_t* p_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace platform::res
