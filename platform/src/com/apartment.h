// Apartments: each thread that initialises COM for a single-threaded apartment gets one;
// calls from other threads arrive through the thread's message queue and run inside its
// message waits, as messages sent from another thread do. Threads of the multithreaded
// apartment share one record and take calls on any thread.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "user/message_queue.h"
#include "windows.h"

namespace platform::com {

struct Apartment {
  bool singleThreaded = true;
  std::thread::id thread;
  std::shared_ptr<window::MessageQueue> queue;  // single-threaded: its thread's
  std::atomic<bool> alive{true};
};

// The calling thread's apartment; null when the thread has not initialised COM.
std::shared_ptr<Apartment> CurrentApartment();

}  // namespace platform::com
