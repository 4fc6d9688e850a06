// Installed face files, found through fontconfig by family and style.
#pragma once

#include <string>

namespace platform::gdi::fonts {

struct FaceFile {
  bool found = false;
  std::string path;
  int index = 0;
  bool bold = false;    // the file's own weight is bold
  bool italic = false;  // the file's own slant is italic or oblique
};

// The installed file of a family in the style asked, or the family's nearest style; not
// found when fontconfig has no face of that family. Answers are cached.
FaceFile FindFaceFile(const std::string& family, bool bold, bool italic);

}  // namespace platform::gdi::fonts
