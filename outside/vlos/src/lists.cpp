// The list container: caller-allocated nodes linked both ways, with one iteration cursor.
#include "vlos/vlos.h"

namespace {

// Links nodes that the caller owns into a list and walks them with a cursor kept in the list
// itself, so one list carries one iteration at a time. ListRemove searches from the front before
// unlinking, so its cost grows with the length.
bool Holds(const VLList* list, const VLListNode* node) {
  for (const VLListNode* n = list->first; n; n = n->next)
    if (n == node) return true;
  return false;
}

}  // namespace

extern "C" {

void ListInit(VLList* list) {
  if (!list) return;
  list->first = list->last = list->cursor = nullptr;
  list->count = 0;
}

void ListAppend(VLList* list, VLListNode* node) {
  if (!list || !node) return;
  node->next = nullptr;
  node->prev = list->last;
  if (list->last)
    list->last->next = node;
  else
    list->first = node;
  list->last = node;
  list->count++;
}

void ListReset(VLList* list) {
  if (list) list->cursor = nullptr;
}

VLListNode* ListNext(VLList* list) {
  if (!list) return nullptr;
  VLListNode* next = list->cursor ? list->cursor->next : list->first;
  // At the end the cursor stays on the last node, so a node appended later is still reached.
  if (next) list->cursor = next;
  return next;
}

int16_t ListRemove(VLList* list, VLListNode* node) {
  if (!list || !node || !Holds(list, node)) return 1;
  // For the first node this is null, which makes ListNext start at the new first node.
  if (list->cursor == node) list->cursor = node->prev;
  if (node->prev)
    node->prev->next = node->next;
  else
    list->first = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    list->last = node->prev;
  node->next = node->prev = nullptr;
  list->count--;
  return 0;
}

}  // extern "C"
