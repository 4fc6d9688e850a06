// The system's input queue: keyboard and mouse events as the user made them, in order. An
// event becomes a message only when it reaches the head of the queue and a thread looks for
// messages, so it goes where the focus or the capture is by then (a Tab that moves the focus
// sends the next key to the new focus; a press that captures the mouse gets the moves that
// follow), as in Windows.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include "user/message_queue.h"

namespace platform::window {

struct RawInput {
  enum class Kind { Key, Char, Mouse };
  Kind kind = Kind::Key;
  DWORD time = 0;
  POINT pt{};  // the pointer when the event came (screen coordinates)
  // Key: the key message as the shift keys made it (WM_KEYDOWN ... WM_SYSKEYUP), the key
  // and the lParam bits. Char: the character in `wParam`.
  UINT keyMessage = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // Mouse: 0 move, 1 press, 2 release; 0 left, 1 right, 2 middle; the MK_ flags then.
  int action = 0;
  int button = 0;
  WPARAM keyFlags = 0;
};

// Takes an event into the queue and wakes every thread that waits for messages.
void PostInput(const RawInput& event);

// The head event as a message for the calling thread: routed now if nobody routed it yet.
// Answers false when there is none, or it is another thread's, or the filters leave it out.
struct InputCandidate {
  uint64_t seq = 0;
  MSG msg{};
  BYTE vk = 0;
  int change = 0;
};
bool PeekInput(HWND filter, UINT first, UINT last, InputCandidate& out);
// The order number of the head event; UINT64_MAX when there is none.
uint64_t HeadInputSeq();
// Takes the head event off when it is still the one peeked.
void TakeInput(uint64_t seq);

// The QS_ kinds of the events waiting, and how many there are.
UINT InputKinds();
size_t PendingInputs();

// Events already routed to a window being destroyed go.
void DropInputFor(HWND hwnd);

// Where an event goes (input_routing.cpp): the message it makes and the queue of the window
// it is for. False when it goes nowhere (no window takes it, the window is disabled, or a
// click that activates was eaten).
bool RouteInput(const RawInput& event, InputCandidate& out, std::shared_ptr<MessageQueue>& queue);

}  // namespace platform::window
