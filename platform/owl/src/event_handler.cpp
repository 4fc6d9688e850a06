// Response-table lookup and dispatch.
#include "owl/eventhandler.h"

namespace owl {

TEventHandler::~TEventHandler() = default;

bool TEventHandler::Find(TEventInfo&) { return false; }

bool TEventHandler::SearchEntries(const TResponseTableEntry* entries, TEventInfo& info) {
  // The table ends at the first entry without a dispatcher, and a null table counts as empty. Of
  // two entries with the same message and id, the earlier one wins.
  for (const TResponseTableEntry* e = entries; e && e->Dispatcher; ++e) {
    if (e->Msg == info.Msg && e->Id == info.Id) {
      info.Entry = e;
      return true;
    }
  }
  return false;
}

LRESULT TEventHandler::Dispatch(const TEventInfo& info, WPARAM wParam, LPARAM lParam) {
  // A null Entry answers 0 without calling anything.
  return info.Entry ? info.Entry->Dispatcher(*this, wParam, lParam) : 0;
}

}  // namespace owl
