// What the server's own objects share: the interface only they answer (so that a collection
// can tell them from other objects), the allocation of new objects, and their live count.
#pragma once

#include <new>
#include <utility>

#include "vlplatform/dispatch.h"

namespace vlcomp {

// {5B0A6E31-8C44-4D1F-9A57-2E3C7D90B1A4}, never registered or handed out.
inline constexpr IID IID_ServerObject = {
    0x5B0A6E31, 0x8C44, 0x4D1F, {0x9A, 0x57, 0x2E, 0x3C, 0x7D, 0x90, 0xB1, 0xA4}};

// Whether the next allocation of a server object fails (a test asked for it).
bool AllocationFails();
// For tests: after `successes` further allocations, the next one fails.
void FailAllocation(int successes = 0);

// A new object, or null when memory cannot be had.
template <class T, class... Args>
T* NewObject(Args&&... args) {
  if (AllocationFails()) return nullptr;
  return new (std::nothrow) T(std::forward<Args>(args)...);
}

// The base of every automation object of the server: it answers IID_ServerObject beside its
// own interface ids, and counts itself among the live objects.
template <class Dual>
class ServerObject : public platform::com::AutomationObject<Dual> {
 protected:
  ServerObject();
  ~ServerObject() override;
  bool Answers(REFIID riid) const override { return riid == IID_ServerObject || AnswersOwn(riid); }
  virtual bool AnswersOwn(REFIID riid) const = 0;
};

// Server objects alive now.
long LiveObjects();
void ObjectMade();
void ObjectGone();

template <class Dual>
ServerObject<Dual>::ServerObject() {
  ObjectMade();
}
template <class Dual>
ServerObject<Dual>::~ServerObject() {
  ObjectGone();
}

// Whether an object is one of this server's own.
inline bool IsServerObject(IUnknown* object) {
  if (!object) return false;
  IUnknown* own = nullptr;
  if (FAILED(object->QueryInterface(IID_ServerObject, reinterpret_cast<void**>(&own))) || !own) {
    return false;
  }
  own->Release();
  return true;
}

}  // namespace vlcomp
