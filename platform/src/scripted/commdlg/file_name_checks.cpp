// The checks the file dialogs make of a chosen name. A name that fails one keeps the
// dialog open, as it does for a person, after the message the real dialog shows.
#include "file_name_checks.h"

#include <strings.h>

#include <cstring>

#include "file_names.h"
#include "file_state.h"

namespace platform::commdlg {

namespace {

// The dialogs take the first three characters of the default extension.
std::string DefaultExtension(LPCSTR defExt) {
  return defExt ? std::string(defExt, strnlen(defExt, 3)) : std::string();
}

// A bare name lies in the folder the dialog opened on.
std::string InFolder(const OPENFILENAME& ofn, const std::string& chosen) {
  if (TitleOffset(chosen) != 0 || !ofn.lpstrInitialDir || !*ofn.lpstrInitialDir) return chosen;
  std::string dir(ofn.lpstrInitialDir, strnlen(ofn.lpstrInitialDir, 0xFFFF));
  if (dir.back() != '\\' && dir.back() != '/' && dir.back() != ':') dir += '\\';
  return dir + chosen;
}

std::string WithExtension(const OPENFILENAME& ofn, const std::string& name) {
  std::string ext = DefaultExtension(ofn.lpstrDefExt);
  if (ext.empty() || ExtensionOffset(name) != std::string::npos) return name;
  return name + "." + ext;
}

bool Ask(const OPENFILENAME& ofn, const std::string& title, const std::string& text, UINT type) {
  int answer = MessageBox(ofn.hwndOwner, text.c_str(), title.c_str(), type);
  return answer == IDYES || answer == IDOK;
}

}  // namespace

bool ExtensionDiffers(const std::string& name, LPCSTR defExt) {
  std::string ext = DefaultExtension(defExt);
  if (ext.empty()) return false;
  size_t at = ExtensionOffset(name);
  std::string own = at == std::string::npos ? std::string() : name.substr(at);
  return strcasecmp(own.c_str(), ext.c_str()) != 0;
}

ChosenName CheckChosenName(const OPENFILENAME& ofn, bool save, const std::string& chosen,
                           const std::string& title) {
  ChosenName result;
  if (chosen.empty()) {
    result.note = "no name given";
    return result;
  }
  NameKind kind = ClassifyName(chosen);
  if (kind == NameKind::Wildcard) {
    result.name = chosen;
    result.note = "\"" + chosen + "\" taken as a filter";
    return result;
  }
  // A folder's name opens the folder.
  result.name = InFolder(ofn, chosen);
  if (Examine(result.name) == FileState::Folder) {
    result.note = "\"" + result.name + "\" is a folder";
    return result;
  }
  result.name = WithExtension(ofn, result.name);
  if (kind == NameKind::Invalid && !(ofn.Flags & OFN_NOVALIDATE)) {
    Ask(ofn, title, result.name + "\nThe filename is not valid.", MB_OK | MB_ICONEXCLAMATION);
    result.note = "invalid name";
    return result;
  }

  const DWORD flags = ofn.Flags;
  // A file that must exist, or that is offered for creation, must have a folder.
  const bool pathMustExist = flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_CREATEPROMPT);
  FileState state = Examine(result.name);
  if (state == FileState::Folder) {
    result.note = "\"" + result.name + "\" is a folder";
    return result;
  }
  if (state == FileState::NoFolder && pathMustExist) {
    Ask(ofn, title,
        result.name + "\nPath does not exist.\nPlease verify the correct path was given.",
        MB_OK | MB_ICONEXCLAMATION);
    result.note = "path does not exist";
    return result;
  }
  if (state != FileState::Exists && (flags & OFN_CREATEPROMPT)) {
    if (!Ask(ofn, title, result.name + "\nThis file does not exist.\nCreate the file?",
             MB_YESNO | MB_ICONQUESTION)) {
      result.note = "creation declined";
      return result;
    }
  } else if (state != FileState::Exists && !save && (flags & OFN_FILEMUSTEXIST)) {
    Ask(ofn, title,
        result.name + "\nFile not found.\nPlease verify the correct filename was given.",
        MB_OK | MB_ICONEXCLAMATION);
    result.note = "file not found";
    return result;
  }
  if (state == FileState::Exists && save && (flags & OFN_OVERWRITEPROMPT)) {
    if (!Ask(ofn, title, result.name + " already exists.\nDo you want to replace it?",
             MB_YESNO | MB_ICONEXCLAMATION)) {
      result.note = "replacing declined";
      return result;
    }
  }
  result.accepted = true;
  return result;
}

}  // namespace platform::commdlg
