// Drawing the calendar entry records: the stored block in its column and the short texts
// behind it in the panel's other columns. Bodies are read with their lengths checked: a
// body that ends early draws what it holds.
#include "entries/record_printers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "daily/schedule_drawing.h"
#include "entries/entry_texts.h"
#include "output/output_layer.h"
#include "paragraph/paragraph_internal.h"
#include "viewpass/view_pass_calls.h"

namespace vlrpt::entries {

namespace {

// Reads a record's body: the block's image, then the extra bytes in order.
struct BodyReader {
  const uint8_t* at;
  const uint8_t* end;

  explicit BodyReader(const PrintedRecord& r)
      : at(r.body), end(r.body ? r.body + r.bodyLength : nullptr) {}

  bool Block(PARAGRAPH& block) {
    const size_t size = paragraph::StoredImageSize(at, static_cast<size_t>(end - at));
    if (size == 0) return false;
    block.ExtractParagraph(at);
    at += size;
    return true;
  }
  bool Word(int16_t* value) {
    if (end - at < 2) return false;
    *value = paragraph::Read16(at);
    at += 2;
    return true;
  }
  // A zero-ended text; what is left of the body when it has no zero.
  std::string Text() {
    const auto* zero = static_cast<const uint8_t*>(std::memchr(at, 0, static_cast<size_t>(end - at)));
    const uint8_t* stop = zero ? zero : end;
    std::string text(reinterpret_cast<const char*>(at), static_cast<size_t>(stop - at));
    at = zero ? zero + 1 : end;
    return text;
  }
};

// The block in a column: the column's bounds plus the rectangle's left, inset by the
// spacing (and the record's x inset), from the record's first line.
void PrintBlockInColumn(const PrintedRecord& r, PARAGRAPH& block, int column,
                        HORIZ_ALIGNMENT alignment, int16_t inset) {
  const CRECT rect{static_cast<int16_t>(r.rect.left + r.panel->columns[column].left), r.rect.top,
                   static_cast<int16_t>(r.rect.left + r.panel->columns[column].right),
                   r.rect.bottom};
  block.PrintParagraph(r.pass->spacing + inset, &rect, r.record->firstLine, alignment);
}

void RuleAcross(const PrintedRecord& r, int column) {
  output::DrawLine(static_cast<int16_t>(r.rect.left + r.panel->columns[column].left),
                   r.rect.bottom,
                   static_cast<int16_t>(r.rect.left + r.panel->columns[column].right),
                   r.rect.bottom);
}

bool Printable(const PrintedRecord& r) {
  return r.pass != nullptr && r.panel != nullptr && r.record != nullptr && r.body != nullptr;
}

}  // namespace

void PrintTimedEntry(const PrintedRecord& r) {
  if (!Printable(r)) return;
  PARAGRAPH block(&r.pass->font2, &r.pass->font1, r.pass->charHeight);
  BodyReader body(r);
  if (!body.Block(block)) return;
  int16_t start = 0, end = 0;
  body.Word(&start);
  body.Word(&end);
  daily::PrintEntryBars(r, start, end);
  PrintBlockInColumn(r, block, 1, kAlignLeft, r.inset);
  if (r.record->firstLine == 0) ColumnText(r.pass, r.panel, r.rect, 2, body.Text().c_str(), 0);
}

void PrintDatedEntry(const PrintedRecord& r) {
  if (!Printable(r)) return;
  PARAGRAPH block(&r.pass->font2, &r.pass->font1, r.pass->charHeight);
  BodyReader body(r);
  if (!body.Block(block)) return;
  if (r.record->firstLine == 0) {
    const std::string left = body.Text(), date = body.Text();
    ColumnText(r.pass, r.panel, r.rect, 0, left.c_str(), 2);
    ColumnText(r.pass, r.panel, r.rect, 2, date.c_str(), 0);
  }
  PrintBlockInColumn(r, block, 1, kAlignLeft, 0);
}

void PrintNumberedEntry(const PrintedRecord& r) {
  if (!Printable(r)) return;
  PARAGRAPH block(&r.pass->font2, &r.pass->font1, r.pass->charHeight);
  BodyReader body(r);
  if (!body.Block(block)) return;
  PrintBlockInColumn(r, block, 1, kAlignLeft, 0);
  int16_t number = 0;
  const bool hasNumber = body.Word(&number);
  const std::string duration = body.Text(), date = body.Text();
  bool numbered = false;
  if (r.record->firstLine == 0 && hasNumber && ColumnUsed(r.panel, 0)) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", number);
    const int16_t spacing = r.pass->spacing;
    output::DrawAnchoredText(
        static_cast<int16_t>(r.rect.left + r.panel->columns[0].left + spacing),
        static_cast<int16_t>(r.rect.left + r.panel->columns[0].right - spacing),
        static_cast<int16_t>(r.rect.top + r.pass->charHeight), text, ViewPassFont(r.pass, 3), 2,
        2);
    numbered = true;
  }
  RuleAcross(r, numbered ? 0 : 1);
  if (r.record->firstLine == 0) {
    ColumnText(r.pass, r.panel, r.rect, 2, duration.c_str(), 2);
    ColumnText(r.pass, r.panel, r.rect, 3, date.c_str(), 0);
  }
}

void PrintCategoryEntry(const PrintedRecord& r) {
  if (!Printable(r)) return;
  PARAGRAPH block(&r.pass->font2, &r.pass->font1, r.pass->charHeight);
  BodyReader body(r);
  if (!body.Block(block)) return;
  if (r.record->firstLine == 0) {
    const std::string category = body.Text(), date = body.Text();
    ColumnText(r.pass, r.panel, r.rect, 1, category.c_str(), 1);
    ColumnText(r.pass, r.panel, r.rect, 2, date.c_str(), 0);
  }
  PrintBlockInColumn(r, block, 0, kAlignLeft, 0);
}

}  // namespace vlrpt::entries
