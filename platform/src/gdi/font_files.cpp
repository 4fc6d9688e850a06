// Face files come from fontconfig's own configuration (the installed font folders): a family
// and style are matched and the answer taken only when fontconfig found that family.
#include "gdi/font_files.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

namespace platform::gdi::fonts {

namespace {

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

FaceFile Query(const std::string& family, bool bold, bool italic) {
  FaceFile answer;
  // A configuration of our own (the system's font folders and rules), so that nothing else
  // in the process that uses fontconfig shares its state; given back when the process ends.
  static FcConfig* config = [] {
    FcConfig* c = FcInitLoadConfigAndFonts();
    if (c) std::atexit([] { FcConfigDestroy(config); });
    return c;
  }();
  if (!config) return answer;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return answer;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return answer;
  FcChar8* matchedFamily = nullptr;
  FcChar8* file = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) == 0) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    answer.found = true;
    answer.path = reinterpret_cast<const char*>(file);
    answer.index = index;
    answer.bold = weight >= FC_WEIGHT_DEMIBOLD;
    answer.italic = slant != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return answer;
}

}  // namespace

FaceFile FindFaceFile(const std::string& family, bool bold, bool italic) {
  std::lock_guard<std::mutex> hold(Lock());
  static std::map<std::tuple<std::string, bool, bool>, FaceFile> cache;
  auto key = std::make_tuple(family, bold, italic);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FaceFile f = Query(family, bold, italic);
  cache.emplace(key, f);
  return f;
}

}  // namespace platform::gdi::fonts
