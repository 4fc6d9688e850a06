// Document, section, page header and footer words of the RTF reader. They fill the reader's
// section record, which becomes a section of the document at the next section break and at
// the end of the read; the page size and margins of a whole-document read also reach the
// window's paper and section 0.
#include <cstdlib>

#include "drivinit.h"

#include "interchange/rtf/rtf_controls.h"

namespace kal {

namespace {

constexpr int32_t kTwipsPerInch = 1440;
constexpr int32_t kDefaultMargin = 720;  // a negative margin becomes half an inch
constexpr int32_t kPaperSlack = 9;       // twips two paper sizes may differ by and match
constexpr char kSectionBreak = 20;
constexpr char kHeaderMark = 17;
constexpr char kFooterMark = 16;

enum Margin : int32_t { kLeft, kRight, kTop, kBottom };

void SetMargin(SectionRecord& s, int32_t which, float inches) {
  switch (which) {
    case kLeft: s.leftMargin = inches; break;
    case kRight: s.rightMargin = inches; break;
    case kTop: s.topMargin = inches; break;
    default: s.bottomMargin = inches; break;
  }
}

float MarginInches(const RtfReader* reader) {
  const int32_t n = reader->param < 0 ? kDefaultMargin : reader->param;
  return static_cast<float>(n) / kTwipsPerInch;
}

SectionRecord* DocumentSection(WindowState* state) {
  return state->sections.items && state->sections.count > 0 ? &state->sections.items[0]
                                                            : nullptr;
}

// "margl" ... : the reader's section and section 0.
int16_t DocumentMargin(WindowState* state, RtfReader* reader, RtfGroup*,
                       const RtfControlWord& word) {
  if (!RtfWholeDocument(state)) return kRtfContinue;
  const float inches = MarginInches(reader);
  SetMargin(reader->section, word.arg, inches);
  if (SectionRecord* s0 = DocumentSection(state)) SetMargin(*s0, word.arg, inches);
  return kRtfContinue;
}

// "marglsxn" ... : the reader's section only. An insertion keeps the page of the section it
// goes into.
int16_t SectionMargin(WindowState* state, RtfReader* reader, RtfGroup*,
                      const RtfControlWord& word) {
  if (!RtfWholeDocument(state)) return kRtfContinue;
  SetMargin(reader->section, word.arg, MarginInches(reader));
  return kRtfContinue;
}

int16_t PaperWidth(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (!RtfWholeDocument(state)) return kRtfContinue;
  reader->paperWidth = RtfParam16(reader);
  CheckRtfPaperSize(state, reader);
  return kRtfContinue;
}

int16_t PaperHeight(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (!RtfWholeDocument(state)) return kRtfContinue;
  reader->paperHeight = RtfParam16(reader);
  CheckRtfPaperSize(state, reader);
  return kRtfContinue;
}

int16_t Landscape(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (!RtfWholeDocument(state)) return kRtfContinue;
  reader->section.orientation = DMORIENT_LANDSCAPE;
  state->defOrientation = DMORIENT_LANDSCAPE;
  return kRtfContinue;
}

// "sectd": the reader's section starts again from section 0. In an insertion its margins and
// orientation stay those of the section at the insertion point, which the end action writes
// back.
int16_t SectionDefaults(WindowState* state, RtfReader* reader, RtfGroup*,
                        const RtfControlWord&) {
  const SectionRecord* s0 = DocumentSection(state);
  if (!s0) return kRtfContinue;
  const SectionRecord page = reader->section;
  reader->section = *s0;
  if (!RtfWholeDocument(state)) {
    reader->section.leftMargin = page.leftMargin;
    reader->section.rightMargin = page.rightMargin;
    reader->section.topMargin = page.topMargin;
    reader->section.bottomMargin = page.bottomMargin;
    reader->section.orientation = page.orientation;
  }
  return kRtfContinue;
}

int16_t SetSectFlag(WindowState*, RtfReader* reader, RtfGroup*, const RtfControlWord& word) {
  reader->section.sectFlags |= static_cast<uint16_t>(word.arg);
  return kRtfContinue;
}

int16_t ClearSectFlag(WindowState*, RtfReader* reader, RtfGroup*, const RtfControlWord& word) {
  reader->section.sectFlags &= static_cast<uint16_t>(~word.arg);
  return kRtfContinue;
}

int16_t FirstPageNumber(WindowState*, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  reader->section.firstPageNo = RtfParam16(reader);
  return kRtfContinue;
}

int16_t ContinuePageNumbers(WindowState*, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  reader->section.firstPageNo = 0;
  reader->section.sectFlags &= static_cast<uint16_t>(~SECT_RESTART_NUMBERS);
  return kRtfContinue;
}

int16_t Columns(WindowState*, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  reader->section.columns = RtfParam16(reader);
  return kRtfContinue;
}

int16_t ColumnSpacing(WindowState*, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  reader->section.columnSpacing = static_cast<float>(reader->param) / kTwipsPerInch;
  return kRtfContinue;
}

// "sect": a section-break line outside tables; the next section may have its own header and
// footer either way.
int16_t SectionBreak(WindowState* state, RtfReader* reader, RtfGroup* group,
                     const RtfControlWord&) {
  if (!group->inTable) {
    if (InsertRtfChar(state, reader, kSectionBreak) != kRtfContinue) return kRtfNoInsert;
    ResetRtfParaState(state, reader, group);
  }
  reader->flags &= static_cast<uint16_t>(~(RTF_SECT_HEADER | RTF_SECT_FOOTER));
  return kRtfContinue;
}

// "header" and "footer" words (arg: the paragraph kind). A section's second header or footer
// is skipped whole.
int16_t HeaderFooter(WindowState* state, RtfReader* reader, RtfGroup* group,
                     const RtfControlWord& word) {
  const bool header = word.arg == PF_PAGE_HEADER;
  const uint16_t readFlag = header ? RTF_SECT_HEADER : RTF_SECT_FOOTER;
  if (reader->flags & readFlag) return SkipRtfGroup(state, reader);
  group->paraFlags |= static_cast<uint16_t>(word.arg);
  if (InsertRtfChar(state, reader, header ? kHeaderMark : kFooterMark) != kRtfContinue)
    return kRtfNoInsert;
  state->rtfHdrFtrKind = static_cast<uint16_t>(word.arg);
  reader->flags &= static_cast<uint16_t>(~RTF_TEXT_SINCE_HDRFTR);
  reader->flags |= static_cast<uint16_t>(readFlag | RTF_HDRFTR_READ);
  return kRtfContinue;
}

constexpr RtfControlWord kWords[] = {
    {"margl", DocumentMargin, kLeft},
    {"margr", DocumentMargin, kRight},
    {"margt", DocumentMargin, kTop},
    {"margb", DocumentMargin, kBottom},
    {"paperw", PaperWidth},
    {"paperh", PaperHeight},
    {"landscape", Landscape},
    {"sectd", SectionDefaults},
    {"marglsxn", SectionMargin, kLeft},
    {"margrsxn", SectionMargin, kRight},
    {"margtsxn", SectionMargin, kTop},
    {"margbsxn", SectionMargin, kBottom},
    {"sbknone", ClearSectFlag, SECT_NEW_PAGE},
    {"sbkpage", SetSectFlag, SECT_NEW_PAGE},
    {"pgnstarts", FirstPageNumber},
    {"pgnrestart", SetSectFlag, SECT_RESTART_NUMBERS},
    {"pgncont", ContinuePageNumbers},
    {"cols", Columns},
    {"colsx", ColumnSpacing},
    {"pgwsxn", PaperWidth},
    {"pghsxn", PaperHeight},
    {"lndscpsxn", Landscape},
    {"sect", SectionBreak},
    {"header", HeaderFooter, PF_PAGE_HEADER},
    {"headerf", HeaderFooter, PF_PAGE_HEADER},
    {"headerl", HeaderFooter, PF_PAGE_HEADER},
    {"headerr", HeaderFooter, PF_PAGE_HEADER},
    {"footer", HeaderFooter, PF_PAGE_FOOTER},
    {"footerf", HeaderFooter, PF_PAGE_FOOTER},
    {"footerl", HeaderFooter, PF_PAGE_FOOTER},
    {"footerr", HeaderFooter, PF_PAGE_FOOTER},
};

bool Matches(int32_t a, int32_t b) { return std::abs(a - b) <= kPaperSlack; }

}  // namespace

std::span<const RtfControlWord> RtfPageWords() { return kWords; }

void CheckRtfPaperSize(WindowState* state, RtfReader* reader) {
  struct Known {
    int32_t width, height;
    int16_t paper;
  };
  static constexpr Known kKnown[] = {
      {12240, 15840, DMPAPER_LETTER},
      {12240, 20160, DMPAPER_LEGAL},
      {11909, 16834, DMPAPER_A4},
  };
  const int32_t w = reader->paperWidth, h = reader->paperHeight;
  for (const Known& k : kKnown) {
    if ((Matches(w, k.width) && Matches(h, k.height)) ||
        (Matches(w, k.height) && Matches(h, k.width))) {
      state->paperSize = k.paper;
      return;
    }
  }
  if (w > 0 && h > 0) {
    state->paperSize = 0;
    reader->paperChanged = 1;
  }
}

}  // namespace kal
