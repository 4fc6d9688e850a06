// The command front end of WM_COMMAND: commands of embedded control windows go to the host,
// context help shows instead of running, refused speed keys, keys of greyed commands, then the
// command itself.
#include "core/navigation/caret.h"
#include "core/dispatch/commands.h"
#include "core/window/window_proc.h"

namespace kal {

namespace {

// The font slot of an embedded control window whose id is the command's, -1 none.
int16_t EmbeddedControlSlot(WindowState* state, uint16_t id) {
  const FontEntry* slots = state->fontTable.items;
  if (!slots) return -1;
  const int16_t count = state->fontTable.count < 0 ? 0 : state->fontTable.count;
  for (int16_t i = 0; i < count; ++i) {
    const FontEntry& slot = slots[i];
    if (!slot.inUse || !(slot.styleBits & CS_PICTURE) || slot.pictKind != 2) continue;
    if (!!slot.controlWnd && IsWindow(slot.controlWnd) &&
        GetDlgCtrlID(slot.controlWnd) == static_cast<int>(id))
      return i;
  }
  return -1;
}

}  // namespace

Handled OnCommand(MessageContext& m) {
  WindowState* state = m.state;
  const uint16_t id = m.wParam;

  if (EmbeddedControlSlot(state, id) >= 0) {
    // A notification of an embedded control goes to the host unchanged.
    state->controlCommandId = static_cast<int16_t>(id);
    LRESULT answer = SendParentMessage(state, WM_COMMAND, m.wParam, m.lParam, 1);
    return {static_cast<LRESULT>(static_cast<int16_t>(answer)), false};
  }
  if (state->helpMode) {
    WinHelp(m.hwnd, state->helpFile, HELP_CONTEXT, id);
    state->helpMode = 0;
    return {0, true};
  }
  if (state->inAccelTranslate && id >= 600 && id < 600 + kSpeedKeys &&
      state->speedKeys[id - 600] == 0) {
    // The speed key is disabled: the key goes on as an ordinary key.
    state->accelRefused = 1;
    return {0, false};
  }
  if (state->inAccelTranslate && !CommandKeyAllowed(state, id)) {
    // A key whose command is greyed does nothing; the key is used up, so that Ctrl+V on an
    // empty clipboard types no character.
    return {0, false};
  }
  CaretStep(state, m.editable);
  if (!state->caretInView) RestoreCaretView(state, static_cast<int16_t>(id));

  switch (RunCommand(state, id)) {
    case CommandRun::kNone:
      return {DefControlProc(m.hwnd, m.message, m.wParam, m.lParam), false};
    case CommandRun::kNoHousekeeping:
      return {0, false};
    case CommandRun::kRan:
      break;
  }
  return {0, true};
}

}  // namespace kal
