// A module: an instance handle with the calls that find its resources.
#pragma once

#include <string>

#include "vlowl_export.h"
#include "owl/resid.h"
#include "windows.h"

namespace owl {

class VLOWL_API TModule {
 public:
  TModule(const char* name, HINSTANCE instance);
  virtual ~TModule();
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;

  HINSTANCE GetInstance() const { return Instance; }
  operator HINSTANCE() const { return Instance; }
  const char* GetName() const { return Name.c_str(); }

  int LoadString(UINT id, char* buffer, int size) const {
    return ::LoadString(Instance, id, buffer, size);
  }
  HBITMAP LoadBitmap(TResId id) const { return ::LoadBitmap(Instance, id); }
  HMENU LoadMenu(TResId id) const { return ::LoadMenu(Instance, id); }
  HCURSOR LoadCursor(TResId id) const { return ::LoadCursor(Instance, id); }
  HICON LoadIcon(TResId id) const { return ::LoadIcon(Instance, id); }
  HACCEL LoadAccelerators(TResId id) const { return ::LoadAccelerators(Instance, id); }
  HRSRC FindResource(TResId id, TResId type) const { return ::FindResource(Instance, id, type); }
  HGLOBAL LoadResource(HRSRC resource) const { return ::LoadResource(Instance, resource); }
  DWORD SizeofResource(HRSRC resource) const { return ::SizeofResource(Instance, resource); }

 protected:
  std::string Name;
  HINSTANCE Instance;
};

// The framework's default module: the running application's, or (before there is one) the
// program's own.
VLOWL_API TModule* DefaultModule();

}  // namespace owl
