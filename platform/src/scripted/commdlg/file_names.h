// The parts of a DOS file name, as the file dialogs and GetFileTitle see them.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::commdlg {

// Offset of the last part of a name: just after its last '\', '/' or drive colon.
size_t TitleOffset(std::string_view name);
// Offset of the extension of the last part (just after its last '.'), npos when it has none.
size_t ExtensionOffset(std::string_view name);

enum class NameKind {
  File,      // names a file
  Wildcard,  // a pattern ('*' or '?' in the last part): the dialog takes it as a filter
  Invalid,   // empty last part, a misplaced colon, or characters DOS refuses
};
NameKind ClassifyName(std::string_view name);

}  // namespace platform::commdlg
