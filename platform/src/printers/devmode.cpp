// Device modes of the stand-in drivers.
#include "printers/devmode.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kernel/block_extent.h"
#include "winbase.h"
#include "wingdi.h"

namespace platform::printers {

namespace {

// Offsets of the fields after dmFields, for device modes shorter than ours.
constexpr size_t kHeaderSize = offsetof(DEVMODE, dmOrientation);
// No device mode of Windows 3.x is larger than a few hundred bytes.
constexpr WORD kLargestSize = 0x0400;

// Pairs a dmFields bit with the place of its member, so ReadDevMode can tell whether a short
// device mode reaches that member. The check there adds two bytes to the offset, so each member
// listed must be 16 bits wide.
struct FieldPlace {
  DWORD field;
  size_t offset;
};
constexpr FieldPlace kFieldPlaces[] = {
    {DM_ORIENTATION, offsetof(DEVMODE, dmOrientation)},
    {DM_PAPERSIZE, offsetof(DEVMODE, dmPaperSize)},
    {DM_PAPERLENGTH, offsetof(DEVMODE, dmPaperLength)},
    {DM_PAPERWIDTH, offsetof(DEVMODE, dmPaperWidth)},
    {DM_SCALE, offsetof(DEVMODE, dmScale)},
    {DM_COPIES, offsetof(DEVMODE, dmCopies)},
    {DM_DEFAULTSOURCE, offsetof(DEVMODE, dmDefaultSource)},
    {DM_PRINTQUALITY, offsetof(DEVMODE, dmPrintQuality)},
    {DM_COLOR, offsetof(DEVMODE, dmColor)},
    {DM_DUPLEX, offsetof(DEVMODE, dmDuplex)},
    {DM_YRESOLUTION, offsetof(DEVMODE, dmYResolution)},
    {DM_TTOPTION, offsetof(DEVMODE, dmTTOption)},
};

// The profile keys of the settings DM_UPDATE writes.
struct SettingKey {
  DWORD field;
  const char* key;
  int16_t DEVMODE::*member;
};
// CurrentDevMode reads these keys and SaveDevMode writes them, so a key renamed here loses what
// was stored under the old one. Scale, y-resolution and TrueType option have no key because
// DriverFields never reports them.
constexpr SettingKey kSettingKeys[] = {
    {DM_ORIENTATION, "Orientation", &DEVMODE::dmOrientation},
    {DM_PAPERSIZE, "PaperSize", &DEVMODE::dmPaperSize},
    {DM_PAPERLENGTH, "PaperLength", &DEVMODE::dmPaperLength},
    {DM_PAPERWIDTH, "PaperWidth", &DEVMODE::dmPaperWidth},
    {DM_COPIES, "Copies", &DEVMODE::dmCopies},
    {DM_DEFAULTSOURCE, "DefaultSource", &DEVMODE::dmDefaultSource},
    {DM_PRINTQUALITY, "PrintQuality", &DEVMODE::dmPrintQuality},
    {DM_COLOR, "Color", &DEVMODE::dmColor},
    {DM_DUPLEX, "Duplex", &DEVMODE::dmDuplex},
};

// Low byte first whatever the host's byte order: 0x030A is stored as 0A 03. The caller makes sure
// that at + 1 is inside the vector.
void PutWord(std::vector<uint8_t>& bytes, size_t at, WORD value) {
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

WORD WordAt(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8));
}

// The private part begins with the driver's version and the part's size: a device mode
// carrying them back is one of this driver's own.
std::vector<uint8_t> PrivateBytes(const Driver& driver) {
  // With fewer than four private bytes there is no room for the signature. They stay zero, and
  // SignedBy then refuses them.
  std::vector<uint8_t> extra(driver.driverExtra, 0);
  if (extra.size() >= 4) {
    PutWord(extra, 0, driver.version);
    PutWord(extra, 2, driver.driverExtra);
  }
  return extra;
}

// The size tests must come first, since WordAt reads bytes 0 to 3 without checking.
bool SignedBy(const Driver& driver, const std::vector<uint8_t>& extra) {
  return extra.size() == driver.driverExtra && extra.size() >= 4 &&
         WordAt(extra, 0) == driver.version && WordAt(extra, 2) == driver.driverExtra;
}

// Clearing the whole field and copying at most CCHDEVICENAME - 1 characters keeps an ending zero,
// however long the device name is.
void SetName(DEVMODE& dm, const std::string& device) {
  std::memset(dm.dmDeviceName, 0, sizeof dm.dmDeviceName);
  std::memcpy(dm.dmDeviceName, device.data(), std::min(device.size(), size_t{CCHDEVICENAME - 1}));
}

// Brings the lengths in line with the named paper. DMPAPER_USER is left alone because its lengths
// are the setting itself, and a paper FindPaper does not know keeps the lengths already there.
void SetPaperLengths(const Driver& driver, DEVMODE& dm) {
  if (!driver.TakesCustomPaper() || dm.dmPaperSize == DMPAPER_USER) return;
  if (const Paper* p = FindPaper(dm.dmPaperSize)) {
    dm.dmPaperWidth = p->width;
    dm.dmPaperLength = p->length;
  }
}

// Clamps while the value is still a long, so 40000 with a limit of 32767 becomes 32767 and does
// not wrap to a negative number. lo must not exceed hi.
int16_t ClampShort(long v, int lo, int hi) {
  return static_cast<int16_t>(std::clamp<long>(v, lo, hi));
}

// Keeps a missing setting apart from a stored 0: an absent key reads as the empty default and
// gives nullopt, as does text that does not begin with a number. "12abc" counts as 12. A null
// profile means WIN.INI.
std::optional<long> ProfileNumber(const std::string& section, const char* key,
                                  const char* profile) {
  char buffer[64] = {};
  int n = profile
              ? GetPrivateProfileString(section.c_str(), key, "", buffer, sizeof buffer, profile)
              : GetProfileString(section.c_str(), key, "", buffer, sizeof buffer);
  if (n <= 0) return std::nullopt;
  char* end = nullptr;
  long v = std::strtol(buffer, &end, 10);
  if (end == buffer) return std::nullopt;
  return v;
}

// Turns a print quality into dots per inch, or 0 when the driver has no match. A positive quality
// must be in the list exactly. With resolutions 300, 600, 150, high gives 600, medium the first
// entry 300, and low or draft 150. The list must not be empty.
int Resolution(const Driver& driver, int quality) {
  const std::vector<int>& r = driver.resolutions;
  if (quality > 0) {
    return std::find(r.begin(), r.end(), quality) != r.end() ? quality : 0;
  }
  switch (quality) {
    case DMRES_HIGH:
      return *std::max_element(r.begin(), r.end());
    case DMRES_MEDIUM:
      return r.front();
    case DMRES_LOW:
    case DMRES_DRAFT:
      return *std::min_element(r.begin(), r.end());
    default:
      return 0;
  }
}

// An inch is 254 tenths of a millimetre, and adding 127 rounds to the nearest pixel. A width of
// 2100 at 300 dpi gives 630127 / 254 = 2480.
int Pixels(int tenthsMm, int dpi) { return (tenthsMm * dpi + 127) / 254; }

}  // namespace

std::vector<uint8_t> DevMode::Bytes() const {
  std::vector<uint8_t> bytes(sizeof(DEVMODE) + extra.size());
  std::memcpy(bytes.data(), &dm, sizeof dm);
  if (!extra.empty()) std::memcpy(bytes.data() + sizeof dm, extra.data(), extra.size());
  return bytes;
}

// The bounded length copes with a name field that a caller filled without an ending zero.
std::string DevModeName(const DEVMODE& dm) {
  return std::string(dm.dmDeviceName, strnlen(dm.dmDeviceName, CCHDEVICENAME - 1));
}

// This mask decides both what MergeDevMode accepts and what SaveDevMode writes, so a capability
// left out here is ignored in both directions.
DWORD DriverFields(const Driver& driver) {
  DWORD fields = DM_ORIENTATION | DM_PAPERSIZE | DM_DEFAULTSOURCE | DM_PRINTQUALITY;
  if (driver.TakesCustomPaper()) fields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  if (driver.maxCopies > 1) fields |= DM_COPIES;
  if (driver.color) fields |= DM_COLOR;
  if (driver.duplex) fields |= DM_DUPLEX;
  return fields;
}

// Must agree with the length of DevMode::Bytes, because hosts size their buffer from it. It does
// as long as extra has driverExtra bytes, which PrivateBytes and the SignedBy test in MergeDevMode
// both ensure.
int DevModeSize(const Driver& driver) {
  return static_cast<int>(sizeof(DEVMODE)) + driver.driverExtra;
}

DevMode DefaultDevMode(const Driver& driver, const std::string& device) {
  DevMode m;
  DEVMODE& dm = m.dm;
  SetName(dm, device);
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmDriverVersion = driver.version;
  dm.dmSize = sizeof(DEVMODE);
  dm.dmDriverExtra = driver.driverExtra;
  dm.dmFields = DriverFields(driver);
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmPaperSize = driver.defaultPaper;
  // Needs dmPaperSize set first. Without custom paper the lengths stay zero.
  SetPaperLengths(driver, dm);
  dm.dmCopies = 1;
  dm.dmDefaultSource = driver.defaultBin;
  dm.dmPrintQuality = static_cast<int16_t>(driver.resolutions.front());
  dm.dmColor = driver.color ? driver.defaultColor : 0;
  dm.dmDuplex = driver.duplex ? DMDUP_SIMPLEX : 0;
  m.extra = PrivateBytes(driver);
  return m;
}

DevMode CurrentDevMode(const Driver& driver, const std::string& device, const char* profile) {
  DevMode settings = DefaultDevMode(driver, device);
  DevMode saved = settings;
  // Only the settings found in the profile get their bit back, so the merge below takes those
  // alone. Stored values pass the same checks as a caller's: an unknown paper number in the
  // profile leaves the default paper.
  saved.dm.dmFields = 0;
  for (const SettingKey& k : kSettingKeys) {
    if (std::optional<long> v = ProfileNumber(device, k.key, profile)) {
      saved.dm.*k.member = ClampShort(*v, INT16_MIN, INT16_MAX);
      saved.dm.dmFields |= k.field;
    }
  }
  MergeDevMode(driver, settings, saved);
  return settings;
}

bool SaveDevMode(const Driver& driver, const DevMode& settings, const std::string& device,
                 const char* profile) {
  const DWORD fields = DriverFields(driver);
  bool ok = true;
  for (const SettingKey& k : kSettingKeys) {
    if (!(fields & k.field)) continue;
    std::string value = std::to_string(settings.dm.*k.member);
    BOOL written = profile
                       ? WritePrivateProfileString(device.c_str(), k.key, value.c_str(), profile)
                       : WriteProfileString(device.c_str(), k.key, value.c_str());
    // The write has already happened when its result is combined here, so one failed key does not
    // keep the later ones from being written.
    ok = ok && written;
  }
  return ok;
}

// The block a host hands in is read no further than it reaches: a global or local block's
// size bounds every read; only a buffer in no block is taken at its own word.
std::optional<DevMode> ReadDevMode(const Driver& driver, const std::string& device,
                                   const void* input) {
  if (!input) return std::nullopt;
  const auto* bytes = static_cast<const uint8_t*>(input);
  const std::optional<size_t> extent = kernel::KnownExtent(input);
  auto fits = [&](size_t needed) { return !extent || needed <= *extent; };
  // The header has to be inside the block before dmSize can be read from it. Only then is the rest
  // measured against the size it claims.
  if (!fits(kHeaderSize)) return std::nullopt;
  DEVMODE header{};
  std::memcpy(&header, bytes, kHeaderSize);
  if (header.dmSpecVersion < 0x300 || header.dmSize < kHeaderSize || header.dmSize > kLargestSize) {
    return std::nullopt;
  }
  // A block shorter than the size it claims holds no device mode.
  if (!fits(header.dmSize)) return std::nullopt;
  // Both names are cut to CCHDEVICENAME - 1 characters, since a device mode cannot hold more. A
  // longer device name still matches its shortened form, and case does not matter.
  if (strcasecmp(DevModeName(header).c_str(), device.substr(0, CCHDEVICENAME - 1).c_str()) != 0) {
    return std::nullopt;
  }
  DevMode m;
  // A shorter device mode leaves the remaining members zero. Of a longer one only the members
  // known here are copied.
  std::memcpy(&m.dm, bytes, std::min<size_t>(header.dmSize, sizeof(DEVMODE)));
  // Fields the caller's (older, shorter) device mode does not reach are not there.
  for (const FieldPlace& f : kFieldPlaces) {
    // With dmSize 64, dmDuplex at offset 62 just fits, while dmYResolution at 64 would end at 66
    // and loses its bit.
    if (f.offset + sizeof(int16_t) > header.dmSize) m.dm.dmFields &= ~f.field;
  }
  // The private part is read only when it is the size this driver keeps and the block holds
  // it.
  const size_t whole = size_t{header.dmSize} + header.dmDriverExtra;
  if (driver.driverExtra > 0 && header.dmDriverExtra == driver.driverExtra &&
      header.dmDriverVersion == driver.version && fits(whole)) {
    // The private bytes start at the caller's dmSize, which may differ from sizeof(DEVMODE).
    m.extra.assign(bytes + header.dmSize, bytes + whole);
  }
  return m;
}

void MergeDevMode(const Driver& driver, DevMode& settings, const DevMode& input) {
  DEVMODE& s = settings.dm;
  const DEVMODE& in = input.dm;
  // A field counts only when the caller names it and the driver has it. The input's sizes and
  // versions are never copied, so settings keeps the driver's own.
  const DWORD fields = in.dmFields & DriverFields(driver);

  if ((fields & DM_ORIENTATION) &&
      (in.dmOrientation == DMORIENT_PORTRAIT || in.dmOrientation == DMORIENT_LANDSCAPE)) {
    s.dmOrientation = in.dmOrientation;
  }
  bool paperNamed = false;
  if (fields & DM_PAPERSIZE) {
    if (in.dmPaperSize == DMPAPER_USER ? driver.TakesCustomPaper()
                                       : driver.HasPaper(in.dmPaperSize)) {
      s.dmPaperSize = in.dmPaperSize;
      paperNamed = in.dmPaperSize != DMPAPER_USER;
    }
  }
  // Must run before the custom lengths are looked at, so that a length the caller leaves out falls
  // back to that of the paper now in force.
  SetPaperLengths(driver, s);
  // A custom size comes from the lengths: those the caller names, and with DMPAPER_USER the
  // ones it gives even without naming them. A standard size named with the lengths wins over
  // them (a copied device mode keeps the lengths of the paper it had).
  if (driver.TakesCustomPaper() && !paperNamed) {
    const bool user = (fields & DM_PAPERSIZE) && s.dmPaperSize == DMPAPER_USER;
    std::optional<int> length, width;
    if (((fields & DM_PAPERLENGTH) || user) && in.dmPaperLength > 0) length = in.dmPaperLength;
    if (((fields & DM_PAPERWIDTH) || user) && in.dmPaperWidth > 0) width = in.dmPaperWidth;
    if (length || width) {
      int16_t l =
          length ? ClampShort(*length, driver.minLength, driver.maxLength) : s.dmPaperLength;
      int16_t w = width ? ClampShort(*width, driver.minWidth, driver.maxWidth) : s.dmPaperWidth;
      // With a 2100 by 2970 paper set, naming only a width of 1500 within the driver's limits
      // gives 1500 by 2970 and a user size. Lengths equal to the present ones keep the paper's
      // number.
      if (l != s.dmPaperLength || w != s.dmPaperWidth) s.dmPaperSize = DMPAPER_USER;
      s.dmPaperLength = l;
      s.dmPaperWidth = w;
    }
  }
  // Copies are brought into range and not refused: 0 becomes 1, and a number above maxCopies
  // becomes maxCopies.
  if (fields & DM_COPIES) s.dmCopies = ClampShort(in.dmCopies, 1, driver.maxCopies);
  if ((fields & DM_DEFAULTSOURCE) && driver.HasBin(in.dmDefaultSource)) {
    s.dmDefaultSource = in.dmDefaultSource;
  }
  if (fields & DM_PRINTQUALITY) {
    // The symbolic qualities are stored as the real resolution they stand for. A result of 0
    // leaves the old one.
    if (int dpi = Resolution(driver, in.dmPrintQuality))
      s.dmPrintQuality = static_cast<int16_t>(dpi);
  }
  if ((fields & DM_COLOR) && (in.dmColor == DMCOLOR_MONOCHROME || in.dmColor == DMCOLOR_COLOR)) {
    s.dmColor = in.dmColor;
  }
  if ((fields & DM_DUPLEX) && in.dmDuplex >= DMDUP_SIMPLEX && in.dmDuplex <= DMDUP_HORIZONTAL) {
    s.dmDuplex = in.dmDuplex;
  }
  if (SignedBy(driver, input.extra)) settings.extra = input.extra;
}

PageGeometry GeometryOf(const Driver& driver, const DEVMODE& dm) {
  PageGeometry g;
  g.dpi = Resolution(driver, dm.dmPrintQuality);
  // Accepts device modes that never went through MergeDevMode, so resolution, lengths and paper
  // each fall back or are clamped again here.
  if (g.dpi == 0) g.dpi = driver.resolutions.front();
  int width = 0, length = 0;
  if (dm.dmPaperSize == DMPAPER_USER && driver.TakesCustomPaper()) {
    width = std::clamp<int>(dm.dmPaperWidth, driver.minWidth, driver.maxWidth);
    length = std::clamp<int>(dm.dmPaperLength, driver.minLength, driver.maxLength);
  } else {
    const Paper* p = driver.HasPaper(dm.dmPaperSize) ? FindPaper(dm.dmPaperSize) : nullptr;
    // The default paper must be one FindPaper knows, as the result is used without a test.
    if (!p) p = FindPaper(driver.defaultPaper);
    width = p->width;
    length = p->length;
  }
  g.landscape = dm.dmOrientation == DMORIENT_LANDSCAPE;
  Margins m = driver.margins;
  if (g.landscape) {
    std::swap(width, length);
    // The upright page turned counter-clockwise by the driver's angle: with 90 degrees its
    // top edge comes to the left, with 270 to the right.
    m = driver.landscapeAngle == 270 ? Margins{m.bottom, m.left, m.top, m.right}
                                     : Margins{m.top, m.right, m.bottom, m.left};
  }
  g.paperWidth = width;
  g.paperLength = length;
  g.physWidth = Pixels(width, g.dpi);
  g.physHeight = Pixels(length, g.dpi);
  g.offsetX = Pixels(m.left, g.dpi);
  g.offsetY = Pixels(m.top, g.dpi);
  // At 300 dpi, a sheet 2480 pixels wide with side margins of 50 tenths loses 59 pixels on each
  // side, leaving 2362. The floor of 1 keeps the area from vanishing when the margins outgrow the
  // sheet.
  g.horzRes = std::max(1, g.physWidth - g.offsetX - Pixels(m.right, g.dpi));
  g.vertRes = std::max(1, g.physHeight - g.offsetY - Pixels(m.bottom, g.dpi));
  return g;
}

}  // namespace platform::printers
