// The process's one clipboard: who has it open, who owns its data, the data in the order it
// was set, and the first viewer of the chain. Every read and change holds the lock; no
// message is sent and no data is freed while it is held, so a window procedure called from
// a clipboard call may use the clipboard itself, on any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "windows.h"

namespace platform::clipboard {

struct Entry {
  UINT format = 0;
  uint16_t data = 0;         // the handle's value; 0 while the owner has not rendered it
  bool synthesized = false;  // made here from another format the owner set
};

struct State {
  bool open = false;
  HWND openWindow{};           // null for a null opener
  std::thread::id openThread;  // the thread that opened it
  bool changed = false;        // emptied or set since it was opened
  HWND owner{};
  std::vector<Entry> entries;  // set by the owner, in order; synthesized ones anywhere
  HWND viewer{};               // first window of the viewer chain
  int rendering = 0;           // WM_RENDERFORMAT / WM_RENDERALLFORMATS being answered
  bool heldByOther = false;    // another application has it open
};

// Holds the lock for as long as it lives.
class Locked {
 public:
  Locked();
  State* operator->() { return &state_; }
  State& operator*() { return state_; }

 private:
  std::lock_guard<std::mutex> guard_;
  State& state_;
};

// Open here, by the calling thread.
bool OpenedByCaller(const State& s);
Entry* FindEntry(State& s, UINT format);

}  // namespace platform::clipboard
