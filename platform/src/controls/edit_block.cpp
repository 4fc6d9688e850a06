// The local memory block an edit control keeps its text in, as Windows 3.1 kept it in the
// local heap: EM_GETHANDLE answers it, EM_SETHANDLE hands the control another. The block
// always holds the text as WM_GETTEXT reads it, ended by a zero.
#include <cstring>

#include "controls/edit_state.h"

namespace platform::controls {

bool AllocBlock(EditState& st) {
  st.block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 1);
  return st.block != HLOCAL{};
}

bool SyncBlock(EditState& st, const std::string& readable) {
  const UINT need = static_cast<UINT>(readable.size() + 1);
  if (st.block == HLOCAL{} && !AllocBlock(st)) return false;
  if (LocalSize(st.block) < need) {
    HLOCAL grown = LocalReAlloc(st.block, need, LMEM_MOVEABLE);
    if (grown == HLOCAL{}) return false;
    st.block = grown;
  }
  auto* p = static_cast<char*>(LocalLock(st.block));
  if (!p) return false;
  memcpy(p, readable.c_str(), need);
  LocalUnlock(st.block);
  return true;
}

void FreeBlock(EditState& st) {
  if (st.block != HLOCAL{}) LocalFree(st.block);
  st.block = HLOCAL{};
}

bool ReadBlock(HLOCAL block, std::string& text) {
  UINT size = LocalSize(block);
  if (size == 0) return false;
  auto* p = static_cast<const char*>(LocalLock(block));
  if (!p) return false;
  text.assign(p, strnlen(p, size));
  LocalUnlock(block);
  return true;
}

}  // namespace platform::controls
