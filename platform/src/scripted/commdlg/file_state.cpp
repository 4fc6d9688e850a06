// The file dialogs' view of the file system, through the layer's one DOS name mapping.
#include "file_state.h"

#include <filesystem>

#include "vlplatform/kernel.h"

namespace platform::commdlg {

FileState Examine(const std::string& dosName) {
  namespace fs = std::filesystem;
  std::optional<std::string> mapped = MapDosName(dosName.c_str());
  if (!mapped) return FileState::NoFolder;
  std::error_code ec;
  fs::path path(*mapped);
  fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return FileState::Folder;
  if (fs::exists(status)) return FileState::Exists;
  fs::path folder = path.parent_path();
  return folder.empty() || fs::is_directory(folder, ec) ? FileState::Missing : FileState::NoFolder;
}

}  // namespace platform::commdlg
