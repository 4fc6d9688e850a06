// A resource name given as a number or a text, as the Load... calls take it.
#pragma once

#include "windows.h"

namespace owl {

class TResId {
 public:
  TResId() : name_(nullptr) {}
  TResId(int id) : name_(MAKEINTRESOURCE(id)) {}
  TResId(const char* name) : name_(name) {}
  operator const char*() const { return name_; }
  bool IsString() const { return name_ && !IS_INTRESOURCE(name_); }
  // The number of a numeric name (0 for a text).
  int Id() const { return IsString() ? 0 : LOWORD(reinterpret_cast<uintptr_t>(name_)); }

 private:
  const char* name_;
};

}  // namespace owl
