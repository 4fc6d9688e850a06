// What the Open and Save As dialogs do with the name the user chose before they close.
#pragma once

#include <string>

#include "commdlg.h"
#include "windows.h"

namespace platform::commdlg {

struct ChosenName {
  std::string name;       // completed: the starting folder for a bare name, the default extension
  bool accepted = false;  // false: the dialog stays open
  std::string note;       // why it stays open
};

// Completes the name and makes the record's checks, asking the user (message boxes owned
// by the dialog's owner, captioned with its title) where the real dialog asks.
ChosenName CheckChosenName(const OPENFILENAME& ofn, bool save, const std::string& chosen,
                           const std::string& title);

// Whether the name's extension differs from the default extension (OFN_EXTENSIONDIFFERENT).
bool ExtensionDiffers(const std::string& name, LPCSTR defExt);

}  // namespace platform::commdlg
