// Storing one formatted entry: its page record, the check that it fits its panel, its body
// in the page file and the record in the pass's page records.
#include "forms/forms.h"
#include "format/formatting.h"
#include "store/pages.h"
#include "store/record_store.h"

namespace vlrpt {

data_entry EntryRecord(const FormatContext* context, uint8_t kind, int32_t height) {
  const view_pass* pass = context->pass;
  const PanelDef* panel = context->panel;
  data_entry record{};
  record.panel = panel->number;
  record.code = RecordCode(panel->kind, context->index, pass->layout->id);
  record.kind = kind;
  record.left = PanelLeft(panel);
  record.top = context->fillY;
  record.right = PanelRight(panel);
  record.bottom = context->fillY + height;
  // Bodies are appended: the body begins at the page file's end.
  record.bodyPosition = _llseek(pass->pageFile, 0, 2);
  record.pageCounter = pass->pageCounter;
  return record;
}

bool FitsPanel(const FormatContext* context, const data_entry& record) {
  return !context->checkFit || record.bottom <= context->panel->height;
}

int16_t AppendEntryRecord(FormatContext* context, const data_entry& record, int32_t height) {
  if (InsertStoredRecord(&context->pass->pageRecords, -1, &record) < 0) return 0;
  context->fillY += height;
  return 1;
}

int16_t StoreEntry(FormatContext* context, PARAGRAPH* block, uint8_t kind, const void* extra,
                   uint16_t extraLength, uint8_t mark, int32_t endMinute) {
  const int32_t height = block->Height();
  data_entry record = EntryRecord(context, kind, height);
  record.mark = mark;
  record.endMinute = endMinute;
  if (!FitsPanel(context, record)) return 0;
  block->WriteParagraph(context->pass, &record);
  ADDBYTES(context->pass, &record, extra, extraLength);
  return AppendEntryRecord(context, record, height);
}

}  // namespace vlrpt
