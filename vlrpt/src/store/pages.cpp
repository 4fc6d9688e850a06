// Caller-written pages, the page placements and the layout queries.
#include "store/pages.h"

#include <algorithm>
#include <cstring>

#include "forms/forms.h"
#include "store/record_store.h"
#include "viewpass/allocator.h"

namespace vlrpt {

// Kind 3, index 2 and layout 47 give 3000 + 40 + 7 = 3047. The index must stay below 50, or it
// runs into the kind's thousands; with that, kinds up to 31 fit the 16 bits.
int16_t RecordCode(int16_t kind, int16_t index, int16_t layoutId) {
  return static_cast<int16_t>(kind * 1000 + index * 20 + layoutId % 20);
}

// Takes the code apart and raises only its index: 3047 has 152 % 50 = 2 as index and becomes 3067.
// Index 49 has no successor, since adding 1 would carry into the next kind.
int16_t ContinuationCode(int16_t code) {
  return static_cast<int16_t>(code / 1000 * 1000 + (code / 20 % 50 + 1) * 20 + code % 20);
}

int16_t LayoutBodyBottom(const PageLayout* l) {
  const int kind = l->id / 20;
  if (kind == 14) {
    const int d = l->form->pageHeight - l->form->marginBottom;
    // Only whole steps count. With top 500, step 700 and a usable bottom d of 2900, three steps
    // fit and the result is 2600. A zero step is answered first because it would divide by zero.
    const int top = l->continuationTops[0], step = l->referenceHeight;
    if (step == 0) return static_cast<int16_t>(top);
    return static_cast<int16_t>(top + (d - top) / step * step);
  }
  if (kind == 4) {
    const int row = l->panelCount > 0 ? l->panels[0].height : 0;
    return static_cast<int16_t>(l->rightTops[0] + l->headingHeight + 6 * row);
  }
  // Other kinds end at the lowest panel edge among panels, extras and groups; a layout with no
  // panels gives 0.
  int bottom = 0;
  auto take = [&](const PanelDef* panels, int count) {
    for (int i = 0; i < count; ++i) bottom = std::max(bottom, panels[i].top + panels[i].height);
  };
  take(l->panels, l->panelCount);
  take(l->extras, l->extraCount);
  for (PanelGroup* list : l->groups)
    if (list)
      for (int g = 0; g < l->groupCount; ++g) take(list[g].panels, list[g].count);
  return static_cast<int16_t>(bottom);
}

// Leaves `*index` on the record found, so the caller must raise it before asking for the next one.
// The pointer is to the store's scratch copy: it lasts until the next read of pageIndex, and
// changes to it need ReplaceStoredRecord.
PageIndexRecord* NextPageIndexOfPage(view_pass* pass, int32_t* index) {
  for (;; ++*index) {
    auto* r = static_cast<PageIndexRecord*>(GetStoredRecord(&pass->pageIndex, *index));
    if (!r) return nullptr;
    if (r->pageCounter == pass->pageCounter) return r;
  }
}

// The first match wins, with the overdue panel ahead of the lists. The result points into the
// layout itself, so a change through it changes the layout.
PanelDef* FindPanelByNumber(const PageLayout* l, int16_t number) {
  if (l->overdue && l->overdue->number == number) return l->overdue;
  auto find = [&](PanelDef* panels, int count) -> PanelDef* {
    for (int i = 0; i < count; ++i)
      if (panels[i].number == number) return &panels[i];
    return nullptr;
  };
  if (PanelDef* p = find(l->panels, l->panelCount)) return p;
  if (PanelDef* p = find(l->extras, l->extraCount)) return p;
  for (PanelGroup* list : l->groups)
    if (list)
      for (int g = 0; g < l->groupCount; ++g)
        if (PanelDef* p = find(list[g].panels, list[g].count)) return p;
  return nullptr;
}

// Callers must test the low word, not the whole value: with two columns and no match the answer is
// 0x20000, which is not zero. A match in the third column gives 0x20001.
int32_t IsColumnTop(const PageLayout* l, int16_t y) {
  const int columns = std::clamp<int>(l->columnsPerPage, 0, 4);
  for (int c = 0; c < columns; ++c)
    if (l->leftTops[c] == y || l->continuationTops[c] == y || l->rightTops[c] == y)
      return MAKELONG(1, c);
  return MAKELONG(0, l->columnsPerPage);
}

}  // namespace vlrpt

using namespace vlrpt;

extern "C" int32_t SETPAGEDATA(view_pass* pass, int16_t position, int16_t layoutId,
                               int16_t sequence, int16_t kind) {
  if (!pass) return -1;
  PagePlacement p{};
  p.position = position;
  p.pageCounter = pass->pageCounter;
  p.layoutId = layoutId;
  p.kind = kind;
  p.firstDate = pass->firstDate;
  p.sequence = sequence;
  // A negative position also comes this way, and the replace refuses it. A position past the end
  // is inserted, and the store fills the gap with zero records.
  if (position < pass->pagePlacements.count)
    return ReplaceStoredRecord(&pass->pagePlacements, position, &p) ? position : -1;
  return InsertStoredRecord(&pass->pagePlacements, position, &p);
}

extern "C" data_entry* STARTAPAGE(FormatContext* context) {
  if (!context || !context->pass || !context->pass->layout) return nullptr;
  view_pass* pass = context->pass;
  PageLayout* layout = pass->layout;
  if (layout->panelCount < 1) return nullptr;
  auto* header = static_cast<data_entry*>(Allocate(sizeof(data_entry)));
  if (!header) return nullptr;
  context->panel = &layout->panels[0];
  header->panel = context->panel->number;
  header->code = RecordCode(context->panel->kind, context->index, layout->id);
  // Raised only once the header exists, so a failed start uses up no number. COMPLETEAPAGE reads
  // the counter again from the pass, so no other page may be started between the two calls.
  header->pageCounter = ++pass->pageCounter;
  header->kind = 12;
  // Seeking to the end both gives the body's position and leaves the file there for the bytes
  // written next.
  header->bodyPosition = _llseek(pass->pageFile, 0, 2);
  return header;
}

// Takes ownership of `header` and releases it on success and failure alike, so the caller must not
// use it afterwards.
extern "C" int32_t COMPLETEAPAGE(FormatContext* context, data_entry* header) {
  if (!context || !context->pass || !header) {
    Release(header);
    return -1;
  }
  view_pass* pass = context->pass;
  const int32_t stored = InsertStoredRecord(&pass->pageRecords, -1, header);
  // RenderSheetPage draws a record only when its page counter, panel and code equal those of the
  // index record, hence the copies from the header.
  PageIndexRecord index{};
  index.sequence = pass->sequence;
  index.panel = header->panel;
  index.code = header->code;
  index.firstDate = context->firstDate;
  index.pageCounter = pass->pageCounter;
  Release(header);
  // A page whose records could not be kept is not placed.
  if (stored < 0 || InsertStoredRecord(&pass->pageIndex, -1, &index) < 0) return -1;
  const int32_t answer = SETPAGEDATA(pass, static_cast<int16_t>(pass->pagePlacements.count),
                                     pass->layout->id, pass->sequence, 0);
  // Advances even when the placement failed, because the index record just stored already carries
  // this sequence.
  ++pass->sequence;
  return answer;
}
