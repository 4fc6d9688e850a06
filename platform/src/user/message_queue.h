// Each thread's message queue: posted and input messages in arrival order, messages sent by
// other threads waiting to be run, the thread's timers and its WM_QUIT. Posting is
// thread-safe; retrieval happens on the owning thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "windows.h"

namespace platform::window {

struct QueuedMessage {
  MSG msg{};
  uint64_t seq = 0;  // arrival order among posted messages and input (NextSequence)
};

// A message sent from another thread, run by the receiver inside its message waits.
struct SentMessage {
  HWND hwnd{};
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;  // guarded by the sender's queue lock
  std::shared_ptr<struct MessageQueue> sender;
  // A call for the receiving thread itself rather than for one of its windows (hwnd null).
  std::function<LRESULT()> call;
};

struct Timer {
  HWND hwnd{};
  UINT id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
  bool signalled = false;  // reported by GetQueueStatus as come since its last firing
};

struct MessageQueue {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<QueuedMessage> posted;
  std::deque<std::shared_ptr<SentMessage>> incoming;
  std::vector<Timer> timers;
  bool quit = false;
  int quitCode = 0;
  UINT changed = 0;     // QS_ kinds that came since the last status call or retrieval
  bool alive = true;    // false once the thread has ended
  uint64_t serial = 0;  // counts every change a waiting thread should look at
  std::thread::id thread;
  HTASK task{};

  // Owner-thread state.
  MSG last{};  // the last message retrieved (GetMessagePos, GetMessageTime)
  int inInterThreadSend = 0;
};

// The calling thread's queue, made on first use.
std::shared_ptr<MessageQueue> CurrentQueue();
// The queue of a task value (PostAppMessage), null when no such live thread.
std::shared_ptr<MessageQueue> QueueOfTask(HTASK task);

// A message as posted now: the clock's time and the cursor's position.
QueuedMessage MakePosted(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Largest number of messages a queue holds; PostMessage answers FALSE beyond it.
constexpr size_t kQueueLimit = 8192;

// The next number in the one order of posted messages and input events.
uint64_t NextSequence();

// Appends (or, at the front, inserts: TranslateMessage's characters come next) a message and
// wakes the thread. Answers false when the queue is full or its thread has ended.
bool Enqueue(MessageQueue& q, const QueuedMessage& m, bool atFront = false);
// Wakes the thread waiting on the queue (something it may retrieve changed), adding the
// QS_ kinds to what came.
void Wake(MessageQueue& q, UINT kinds);
// The same for every thread's queue (input, whose window is known only when it is taken).
void WakeAll(UINT kinds);

// Runs every message other threads have sent to this thread.
void RunIncomingSends(MessageQueue& q);

// Runs `call` on the queue's own thread inside its message waits, as SendMessage runs a
// message for a window of another thread, and answers what it answered; the caller waits,
// running what is sent to it meanwhile. On the calling thread's own queue the call runs at
// once. Answers nullopt when the thread has ended and nothing ran.
std::optional<LRESULT> SendToThread(const std::shared_ptr<MessageQueue>& target,
                                    std::function<LRESULT()> call);

// Drops queued messages of a window being destroyed.
void DropWindowMessages(MessageQueue& q, HWND hwnd);

// Blocks the calling thread (owner of q) until something it might retrieve changes, the
// serial having been `seen` when it last looked. With no message of its own to wait for, the
// virtual clock jumps to `nextTimer` (when given) and the real one is waited out. Answers
// false when nothing could ever arrive: on the program's main thread, no timer is set and
// every other thread with a queue is itself waiting idle. Workers then go on waiting, as
// their callers will talk to them.
bool WaitForChange(MessageQueue& q, uint64_t seen, const DWORD* nextTimer);

// The note left when a message wait found nothing that could ever arrive.
void NoteIdleQuit(const std::string& what);
// Any other note for tests (platform::windows::Notes).
void AddNote(const std::string& note);

// Whether a message number lies in a retrieval range (0, 0 taking everything).
inline bool InRange(UINT msg, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return msg >= first && msg <= last;
}

}  // namespace platform::window
