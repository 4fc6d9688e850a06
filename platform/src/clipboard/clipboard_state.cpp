/*
 * Holds the process's single clipboard state and its mutex, both created on first use, and hands
 * them out together through Locked, whose members take the lock before the state is reached.
 */
#include "clipboard/clipboard_state.h"

namespace platform::clipboard {

namespace {

std::mutex& TheLock() {
  static std::mutex* m = new std::mutex;  // never destroyed: windows may go during exit
  return *m;
}

State& TheState() {
  static State* s = new State;
  return *s;
}

}  // namespace

Locked::Locked() : guard_(TheLock()), state_(TheState()) {}

bool OpenedByCaller(const State& s) {
  return s.open && !s.heldByOther && s.openThread == std::this_thread::get_id();
}

// The pointer leads into the vector, so it is good only under the same lock and until entries are
// added or removed.
Entry* FindEntry(State& s, UINT format) {
  for (Entry& e : s.entries) {
    if (e.format == format) return &e;
  }
  return nullptr;
}

}  // namespace platform::clipboard
