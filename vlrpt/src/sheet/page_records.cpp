// One page record drawn: its place on the page, its body read back from the page file and
// the printer of its kind. Kinds whose printers belong to formatters not built yet (address
// book entries, envelopes, multi-day bars) are left out of the page.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "daily/schedule_drawing.h"
#include "entries/record_printers.h"
#include "forms/forms.h"
#include "output/output_layer.h"
#include "paragraph/paragraph_internal.h"
#include "sheet/sheet.h"
#include "sheet/sheet_internal.h"
#include "store/pages.h"
#include "vlrpt/output.h"

namespace vlrpt {

namespace {

using entries::PrintedRecord;

// The stored block of a paragraph record, when the body holds a whole one.
bool ExtractBlock(PARAGRAPH& block, const PrintedRecord& r) {
  if (paragraph::StoredImageSize(r.body, r.bodyLength) == 0) return false;
  block.ExtractParagraph(r.body);
  return true;
}

// Kind 7: a block of a panel, between the panel's edges, from the record's first line.
void PrintPanelParagraph(const PrintedRecord& r) {
  PARAGRAPH block(&r.pass->font2, &r.pass->font1, r.pass->charHeight);
  if (!ExtractBlock(block, r)) return;
  const CRECT rect{static_cast<int16_t>(PanelLeft(r.panel) + r.rect.left), r.rect.top,
                   static_cast<int16_t>(PanelRight(r.panel) + r.rect.left), r.rect.bottom};
  block.PrintParagraph(r.pass->spacing, &rect, r.record->firstLine, kAlignLeft);
}

// Kinds 10 and 11: a block over the page's body, between the form's margins.
void PrintBodyParagraph(const PrintedRecord& r) {
  PARAGRAPH block(&r.pass->font2, &r.pass->font1, r.pass->charHeight);
  if (!ExtractBlock(block, r)) return;
  const PaperForm& f = r.pass->form;
  const CRECT rect{f.marginLeft, f.marginTop, static_cast<int16_t>(f.pageWidth - f.marginRight),
                   static_cast<int16_t>(f.pageHeight - f.marginBottom)};
  block.PrintParagraph(r.pass->spacing, &rect, 0, kAlignLeft);
}

void RunCommands(const PrintedRecord& r) { RunCommandList(r.pass, r.body, r.bodyLength); }

// The 211-byte header or footer band of an address-book page.
constexpr uint16_t kBandSize = 211;

int16_t Word(const uint8_t* at) { return static_cast<int16_t>(at[0] | at[1] << 8); }

void DrawBandText(const PrintedRecord& r, const char* text, int16_t alignment, int16_t y,
                  const FONT& font) {
  const int16_t left = static_cast<int16_t>(r.rect.left + r.pass->spacing);
  const int16_t right = static_cast<int16_t>(r.rect.right - r.pass->spacing);
  output::DrawAnchoredText(left, right, y, text, &font, alignment == 1 || alignment == 2 ? alignment : 0,
                           0);
}

// Kind 14: the band's one line, or its two lines and the index letters, and a rule under it.
void PrintAddressBookBand(const PrintedRecord& r) {
  if (r.body == nullptr || r.bodyLength < kBandSize) return;
  const uint8_t* b = r.body;
  FONT font{};  // the stored face pointer means nothing here: the default face
  font.height = Word(b + 14);
  font.width = Word(b + 16);
  font.weight = 2;
  font.italic = Word(b + 20);
  font.underline = Word(b + 22);
  font.strikeOut = Word(b + 24);
  font.direction = Word(b + 26);
  char lines[3][61];
  for (int i = 0; i < 3; ++i) {
    std::memcpy(lines[i], b + 28 + 60 * i, 60);
    lines[i][60] = 0;
  }
  const int16_t step = r.pass->charHeight;
  int16_t y = static_cast<int16_t>(r.rect.top + step);
  if (b[210] == 1) {
    DrawBandText(r, lines[2], Word(b + 6), y, font);
    return;
  }
  DrawBandText(r, lines[0], Word(b + 2), y, font);
  if (lines[1][0] != 0) {
    y = static_cast<int16_t>(y + step);
    DrawBandText(r, lines[1], Word(b + 4), y, font);
  }
  if (Word(b) != 0) {
    y = static_cast<int16_t>(y + step);
    FONT big = font;
    big.height = static_cast<int16_t>(font.height * 2);
    big.width = static_cast<int16_t>(font.width * 2);
    for (int i = 0; i < 2; ++i) {
      const unsigned char letter = b[208 + i];
      const char pair[3] = {static_cast<char>(std::toupper(letter)),
                            static_cast<char>(std::tolower(letter)), 0};
      DrawBandText(r, pair, i == 0 ? 0 : 1, y, big);
    }
  }
  const int16_t ruleY = static_cast<int16_t>(r.rect.bottom - std::abs(font.height) / 2);
  output::DrawLine(r.rect.left, ruleY, r.rect.right, ruleY);
  font.weight = Word(b + 18);
  PRSETFONT(&font);
}

// The printers by record kind. A kind without a printer draws nothing.
struct KindPrinter {
  uint8_t kind;
  const char* what;
  void (*print)(const PrintedRecord&);
  bool rule;  // a line under the record across the panel
};
constexpr KindPrinter kPrinters[] = {
    {1, "timed entry", &entries::PrintTimedEntry, false},
    {2, "dated entry", &entries::PrintDatedEntry, true},
    {3, "numbered entry with duration", &entries::PrintNumberedEntry, true},
    {4, "entry with category", &entries::PrintCategoryEntry, true},
    {5, "dated entry", &entries::PrintDatedEntry, true},
    {6, "address-book entry", nullptr, false},
    {7, "panel paragraph", &PrintPanelParagraph, false},
    {8, "hour row", &daily::PrintHourRow, false},
    {9, "envelope", nullptr, false},
    {10, "body paragraph", &PrintBodyParagraph, false},
    {11, "body paragraph", &PrintBodyParagraph, false},
    {12, "drawing commands", &RunCommands, false},
    {14, "address-book band", &PrintAddressBookBand, false},
    {15, "multi-day bar", nullptr, false},
};

const KindPrinter* PrinterOf(uint8_t kind) {
  for (const KindPrinter& p : kPrinters)
    if (p.kind == kind) return p.print != nullptr ? &p : nullptr;
  return nullptr;
}

// The record's body from the page file; empty when it cannot be read whole. The file is
// left where it was, so that writing goes on at its place.
bool ReadBody(view_pass* pass, const data_entry* record, std::vector<uint8_t>& body) {
  body.assign(record->bodyLength, 0);
  if (record->bodyLength == 0) return true;
  const LONG here = _llseek(pass->pageFile, 0, 1);
  bool whole = _llseek(pass->pageFile, record->bodyPosition, 0) == record->bodyPosition &&
               _lread(pass->pageFile, body.data(), record->bodyLength) == record->bodyLength;
  _llseek(pass->pageFile, here, 0);
  return whole;
}

}  // namespace

void RenderPageRecord(view_pass* pass, const PageIndexRecord* index, const data_entry* record) {
  if (pass == nullptr || index == nullptr || record == nullptr) return;
  const KindPrinter* printer = PrinterOf(record->kind);
  if (printer == nullptr) return;
  const PageLayout* layout = sheet::PageLayoutOf(pass);
  static const PanelDef kNoPanel{};
  const PanelDef* panel = FindPanelByNumber(layout, index->panel);
  if (panel == nullptr) panel = &kNoPanel;
  PrintedRecord r{};
  r.pass = pass;
  r.panel = panel;
  r.record = record;
  r.rect = CRECT{static_cast<int16_t>(index->left + record->left),
                 static_cast<int16_t>(index->top + record->top),
                 static_cast<int16_t>(index->left + record->right),
                 static_cast<int16_t>(index->top + record->bottom)};
  const int reportKind = layout->id / 20;
  r.inset = static_cast<int16_t>(
      (reportKind == 4 || reportKind == 14) && panel->kind == 2 && panel->number < 100 ? 100 : 0);
  std::vector<uint8_t> body;
  if (!ReadBody(pass, record, body)) return;
  r.body = body.empty() ? nullptr : body.data();
  r.bodyLength = record->bodyLength;
  printer->print(r);
  if (printer->rule)
    output::DrawLine(static_cast<int16_t>(r.rect.left + PanelLeft(panel) + r.inset), r.rect.bottom,
                     static_cast<int16_t>(r.rect.left + PanelRight(panel) - r.inset),
                     r.rect.bottom);
}

}  // namespace vlrpt
