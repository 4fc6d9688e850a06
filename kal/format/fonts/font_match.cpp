// Faces: the substitutes of old printer faces, and the character set, family and scalability
// of a face found by enumerating the fonts of a device.
#include "format/fonts/font_internal.h"

namespace kal {

namespace {

// Enumerates the face on the device in information mode: the first font found tells.
bool EnumFace(HDC hdc, const char* face, EnumFontsRecord* record) {
  *record = EnumFontsRecord{};
  if (!hdc || !face || !face[0]) return false;
  char name[kFaceChars + 1];
  CopyFaceName(name, face);
  EnumFonts(hdc, name, KALENUMFONTS, reinterpret_cast<LPARAM>(record));
  return record->found != 0;
}

bool IsSymbolFace(const char* face) { return face && lstrcmpi(face, "Symbol") == 0; }

}  // namespace

int16_t SubstituteFaceName(WindowState*, const char* face, char* out) {
  static const char* const kSubstitutes[][2] = {
      {"Courier", "Courier New"}, {"Helv", "Arial"}, {"Helvetica", "Arial"}};
  if (!face || !out) return 0;
  for (const auto& s : kSubstitutes) {
    if (lstrcmpi(face, s[0]) == 0) {
      CopyFaceName(out, s[1]);
      return 1;
    }
  }
  return 0;
}

uint8_t GetFaceCharset(WindowState* state, HDC hdc, const char* face, uint8_t* pitchFamily,
                       int16_t* scalable) {
  const bool symbol = IsSymbolFace(face);
  EnumFontsRecord record;
  bool found = EnumFace(hdc, face, &record);
  uint8_t charset;
  uint8_t pitch = 0;
  if (found) {
    charset = record.charset;
    pitch = record.pitchFamily;
  } else if (!state || hdc == state->hDC) {
    charset = symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
  } else {
    // Another device (the printer) that lacks the face: the screen's answer.
    found = EnumFace(state->hDC, face, &record);
    if (found) {
      charset = record.charset;
      pitch = record.pitchFamily;
    } else {
      charset = symbol ? SYMBOL_CHARSET : OEM_CHARSET;
    }
  }
  if (state && charset != SYMBOL_CHARSET && state->charsetOverride != DEFAULT_CHARSET) {
    charset = static_cast<uint8_t>(state->charsetOverride);
  }
  if (pitchFamily) *pitchFamily = pitch;
  if (scalable) *scalable = (found && record.scalable) ? 1 : 0;
  return charset;
}

}  // namespace kal
