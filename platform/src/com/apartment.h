// Apartments: each thread that initialises COM for a single-threaded apartment gets one,
// with a hidden window on that thread through which calls from other threads arrive (they
// run inside the thread's message waits, as messages sent from another thread do). Threads
// of the multithreaded apartment share one record and take calls on any thread.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "windows.h"

namespace platform::com {

struct Apartment {
  bool singleThreaded = true;
  std::thread::id thread;
  HWND window{};
  std::atomic<bool> alive{true};
};

// The calling thread's apartment; null when the thread has not initialised COM.
std::shared_ptr<Apartment> CurrentApartment();

}  // namespace platform::com
