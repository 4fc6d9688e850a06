// The hook and template checks of the common dialogs. The stand-in shows no dialog window,
// so a hook is never called and a template never laid out, but a record that asks for
// them fails as it would with the real dialogs.
#include "dialog_checks.h"

#include "commdlg.h"
#include "windows.h"

namespace platform::commdlg {

bool IsRecordSize(DWORD given, size_t native, DWORD win16) {
  return given == native || given == win16;
}

DWORD CheckCustomisation(const Customisation& c) {
  if (c.hookWanted && !c.hook) return CDERR_NOHOOK;
  if (c.templateHandleWanted) {
    if (c.templateHandle == HGLOBAL{}) return CDERR_NOTEMPLATE;
    if (GlobalSize(c.templateHandle) == 0) return CDERR_LOCKRESFAILURE;
  } else if (c.templateWanted) {
    if (c.instance == HINSTANCE{}) return CDERR_NOHINSTANCE;
    if (!c.templateName) return CDERR_NOTEMPLATE;
    if (FindResource(c.instance, c.templateName, RT_DIALOG) == HRSRC{}) {
      return CDERR_FINDRESFAILURE;
    }
  }
  return 0;
}

}  // namespace platform::commdlg
