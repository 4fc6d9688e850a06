// ChooseColor: the colour dialog opens on the caller's colour (CC_RGBINIT) or black; the
// user may also change the 16 custom colours. OK hands back the colour, Cancel leaves the
// record as it was.
#include <cstring>

#include "commdlg.h"
#include "windows.h"
#include "commdlg_error.h"
#include "dialog_checks.h"
#include "scripted/active_responder.h"
#include "scripted/log_store.h"
#include "scripted/owner_disabled.h"

namespace {

constexpr int kCustomColors = 16;
constexpr COLORREF kRgbMask = 0x00FFFFFF;  // the dialog answers plain RGB values

}  // namespace

extern "C" BOOL ChooseColor(CHOOSECOLOR* cc) {
  using namespace platform;
  if (!cc) {
    commdlg::SetError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if (!commdlg::IsRecordSize(cc->lStructSize, sizeof(CHOOSECOLOR), 32)) {
    commdlg::SetError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (!cc->lpCustColors) {
    commdlg::SetError(CDERR_INITIALIZATION);
    return FALSE;
  }
  commdlg::Customisation custom;
  custom.hookWanted = cc->Flags & CC_ENABLEHOOK;
  custom.hook = reinterpret_cast<const void*>(cc->lpfnHook);
  custom.templateWanted = cc->Flags & CC_ENABLETEMPLATE;
  // hInstance holds the module, or the template block, in a window-handle field.
  custom.instance = static_cast<HINSTANCE>(HandleValue(cc->hInstance));
  custom.templateName = cc->lpTemplateName;
  custom.templateHandleWanted = cc->Flags & CC_ENABLETEMPLATEHANDLE;
  custom.templateHandle = static_cast<HGLOBAL>(HandleValue(cc->hInstance));
  if (DWORD error = commdlg::CheckCustomisation(custom)) {
    commdlg::SetError(error);
    return FALSE;
  }

  CHOOSECOLOR shown = *cc;
  shown.rgbResult = (cc->Flags & CC_RGBINIT) ? (cc->rgbResult & kRgbMask) : RGB(0, 0, 0);
  COLORREF colors[kCustomColors];
  std::memcpy(colors, cc->lpCustColors, sizeof colors);
  shown.lpCustColors = colors;

  user::LogEntry e;
  e.request = user::Request::ChooseColor;
  e.owner = cc->hwndOwner;
  e.caption = "Color";
  e.flags = cc->Flags;
  e.data = static_cast<intptr_t>(shown.rgbResult);
  uint64_t serial = user::detail::AddEntry(std::move(e));

  BOOL ok;
  {
    user::detail::OwnerDisabled modal(cc->hwndOwner);
    ok = user::detail::ActiveResponder().OnChooseColor(shown).value_or(TRUE) ? TRUE : FALSE;
  }
  if (ok) {
    cc->rgbResult = shown.rgbResult & kRgbMask;
    std::memcpy(cc->lpCustColors, colors, sizeof colors);
  }
  commdlg::SetError(0);
  user::detail::UpdateEntry(serial, [&](user::LogEntry& entry) {
    entry.answer = ok;
    if (ok) entry.data = static_cast<intptr_t>(cc->rgbResult);
  });
  return ok;
}
