// What a DOS file name names on this machine, for the file dialogs' checks.
#pragma once

#include <string>

namespace platform::commdlg {

enum class FileState {
  Exists,    // a file
  Folder,    // a folder: the dialog opens it
  Missing,   // no such file, but its folder exists
  NoFolder,  // its folder does not exist, or the name cannot be mapped here
};

FileState Examine(const std::string& dosName);

}  // namespace platform::commdlg
