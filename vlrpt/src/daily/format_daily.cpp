// FORMATDAILY: one planner day. The panels are filled through the caller's callback, then
// placed on the day's pages: as designed when their contents fit (Fit), with the free
// height shared out within each column (Balance), or flowing over further columns and
// pages (Flow). Overflow panels go onto extra pages after them.
#include "vlrpt/daily.h"

#include <algorithm>
#include <vector>

#include "daily/hour_schedule.h"
#include "daily/schedule_state.h"
#include "format/formatting.h"
#include "store/pages.h"
#include "store/record_store.h"
#include "viewpass/printing_dialog.h"

namespace vlrpt::daily {

namespace {

// Filler multiplies this by 1000 and adds the layout id modulo 20 to make a record code: layout 23
// gives 7003.
constexpr int16_t kFillerKind = 7;

// A copied index record with its place in the store, so that a changed copy can be written back.
// The index holds as long as nothing is inserted before it.
struct Indexed {
  int32_t index;
  PageIndexRecord record;
};

PageIndexRecord* IndexAt(view_pass* pass, int32_t i) {
  return static_cast<PageIndexRecord*>(GetStoredRecord(&pass->pageIndex, i));
}

// The page index records of this call whose panels are laid out on the day's own pages.
std::vector<Indexed> OwnRecords(view_pass* pass) {
  std::vector<Indexed> found;
  // The search gets i by address and leaves it on the record it found; ++i then steps past that
  // one. A null answer ends the scan.
  for (int32_t i = 0;; ++i) {
    const PageIndexRecord* r = NextPageIndexOfPage(pass, &i);
    if (!r) break;
    if (r->panel < 100) found.push_back({i, *r});
  }
  return found;
}

int16_t Width(const view_pass* pass) { return pass->layout->bodyWidth; }
// A span of 0 or less counts as one column.
int16_t Span(const PanelDef* panel) { return static_cast<int16_t>(std::max<int>(panel->span, 1)); }

// The panel's place on its page as designed, its height taken as it is.
void PlaceAcross(view_pass* pass, PageIndexRecord& r, const PanelDef* panel) {
  // Takes the run's next free sequence number as the left page, so it has to run before Register
  // raises that number. With column 1, span 2 and width 3500 the panel reaches from 3500 to 10500.
  r.sequence = static_cast<int16_t>(pass->sequence + panel->page);
  r.left = static_cast<int32_t>(panel->column) * Width(pass);
  r.right = r.left + Span(panel) * Width(pass);
}

void Register(view_pass* pass, int16_t kind) {
  // The count before the call is the new placement's position. The sequence goes up afterwards, so
  // pages get the numbers that were already written into their panels' records.
  SETPAGEDATA(pass, static_cast<int16_t>(pass->pagePlacements.count), pass->layout->id,
              pass->sequence, kind);
  ++pass->sequence;
}

void RegisterOverflowPages(view_pass* pass) {
  const int16_t pages = PlaceOverflowPanels(pass);
  for (int16_t k = 0; k < pages; ++k) Register(pass, 3);
}

// The day's left page, its right page on two-page spreads, then the overflow pages.
void RegisterDayPages(view_pass* pass) {
  Register(pass, 0);
  if (pass->layout->pagesPerSpread == 2) Register(pass, 1);
  RegisterOverflowPages(pass);
}

// Until a record is placed, its bottom holds the height of its contents. All panels are checked
// before the first is changed, so a false answer leaves the records as they were for Balance.
bool Fit(view_pass* pass) {
  const PageLayout* layout = pass->layout;
  std::vector<Indexed> own = OwnRecords(pass);
  for (const Indexed& r : own) {
    const PanelDef* panel = FindPanelByNumber(layout, r.record.panel);
    if (panel && r.record.bottom > panel->height) return false;
  }
  for (Indexed& r : own) {
    const PanelDef* panel = FindPanelByNumber(layout, r.record.panel);
    if (!panel) continue;
    PlaceAcross(pass, r.record, panel);
    r.record.top = panel->top;
    r.record.bottom = r.record.top + panel->height;
    ReplaceStoredRecord(&pass->pageIndex, r.index, &r.record);
  }
  RegisterDayPages(pass);
  return true;
}

// Works when a panel is too tall but its column as a whole is not. Designed heights 3000 and 2000
// with contents 3500 and 1000 leave 500, a gap of 250 for each panel; from top 500 they end at
// 4250 and 5500.
bool Balance(view_pass* pass) {
  const PageLayout* layout = pass->layout;
  const int32_t bodyBottom = LayoutBodyBottom(layout);
  std::vector<Indexed> own = OwnRecords(pass);
  struct Column {
    int32_t contents = 0, heights = 0, panels = 0;
  } columns[2][4];
  auto columnOf = [&](const PanelDef* p) -> Column& {
    return columns[std::clamp<int>(p->page, 0, 1)][std::clamp<int>(p->column, 0, 3)];
  };
  for (const Indexed& r : own) {
    const PanelDef* panel = FindPanelByNumber(layout, r.record.panel);
    if (!panel) continue;
    Column& c = columnOf(panel);
    c.contents += r.record.bottom;
    c.heights += panel->height;
    ++c.panels;
  }
  // Still nothing has been written here, so Flow can start from unplaced records when one column
  // is too full.
  for (const auto& page : columns)
    for (const Column& c : page)
      if (c.contents > c.heights) return false;
  int32_t tops[2][4];
  for (int c = 0; c < 4; ++c) tops[0][c] = layout->leftTops[c], tops[1][c] = layout->rightTops[c];
  for (Indexed& r : own) {
    const PanelDef* panel = FindPanelByNumber(layout, r.record.panel);
    if (!panel) continue;
    const Column& c = columnOf(panel);
    int32_t& top = tops[std::clamp<int>(panel->page, 0, 1)][std::clamp<int>(panel->column, 0, 3)];
    const int32_t gap = c.panels ? (c.heights - c.contents) / c.panels : 0;
    PlaceAcross(pass, r.record, panel);
    r.record.top = top;
    int32_t bottom = top + r.record.bottom + gap;
    // A panel that would leave less than one more gap below it is drawn down to the body bottom,
    // which also takes up what the division rounded away.
    if (bottom + gap > bodyBottom) bottom = bodyBottom;
    r.record.bottom = bottom;
    top = bottom;
    ReplaceStoredRecord(&pass->pageIndex, r.index, &r.record);
  }
  RegisterDayPages(pass);
  return true;
}

// The panels flowing over the columns of as many pages as they need.
class Flow {
 public:
  explicit Flow(view_pass* pass)
      : pass_(pass),
        layout_(pass->layout),
        bottom_(LayoutBodyBottom(pass->layout)),
        columns_(std::clamp<int>(pass->layout->columnsPerPage, 1, 4)),
        width_(pass->layout->bodyWidth) {}

  void Run() {
    ChooseContinuationTops();
    for (int16_t i = 0; i < layout_->panelCount; ++i) AddPanel(&layout_->panels[i]);
    for (int16_t i = 0; i < layout_->extraCount; ++i) AddPanel(&layout_->extras[i]);
    if (panels_.empty()) {
      RegisterPages();
      return;
    }
    // Free space is an area counted in column widths: the heights of the first page's columns,
    // plus those of the right page on a spread.
    free_ = 0;
    for (int c = 0; c < columns_; ++c) free_ += bottom_ - layout_->leftTops[c];
    if (layout_->pagesPerSpread == 2)
      for (int c = 0; c < columns_; ++c) free_ += bottom_ - layout_->rightTops[c];
    // One continuation page's area is added until the contents fit. With 20000 free, 27000 of
    // contents and 10000 a page, one page is added and 3000 is left to share out. A page area of 0
    // or less ends the loop, which would otherwise never finish.
    int32_t page = 0;
    for (int c = 0; c < columns_; ++c) page += bottom_ - continuation_[c];
    const int32_t content = Content();
    while (free_ < content && page > 0) free_ += page;

    SetTops(layout_->leftTops);
    top_ = tops_[0];
    previousSpan_ = Span(panels_.front());
    for (size_t n = 0; n < panels_.size(); ++n) PlacePanel(n);
    Finish();
    RegisterPages();
  }

 private:
  // The choice is made for all columns together: one right top lower than its continuation top
  // makes a spread use the right page's tops throughout.
  void ChooseContinuationTops() {
    bool right = false;
    for (int c = 0; c < columns_; ++c)
      if (layout_->rightTops[c] > layout_->continuationTops[c]) right = true;
    const int16_t* from = layout_->pagesPerSpread == 2 && right ? layout_->rightTops
                                                                : layout_->continuationTops;
    for (int c = 0; c < 4; ++c) continuation_[c] = from[c];
  }

  // Panels without a record in this call are left out, so they take no share of the free space.
  // Numbers from 100 up are left to the overflow pages.
  void AddPanel(const PanelDef* panel) {
    if (panel->number >= 100) return;
    for (const Indexed& r : OwnRecords(pass_))
      if (r.record.panel == panel->number) {
        panels_.push_back(panel);
        return;
      }
  }

  void SetTops(const int16_t* tops) {
    for (int c = 0; c < 4; ++c) tops_[c] = tops[c];
  }

  // The area of the records not placed yet, in column-width units.
  int32_t Content() {
    int32_t content = 0;
    for (const Indexed& r : OwnRecords(pass_)) {
      // Sequence 0 marks a record as not placed yet, so the numbers given out by Sequence must not
      // be 0.
      if (r.record.sequence != 0) continue;
      const PanelDef* panel = FindPanelByNumber(layout_, r.record.panel);
      content += (panel ? Span(panel) : 1) * r.record.bottom;
    }
    return content;
  }

  // The panel being placed still counts, both in the contents and in the divisor. With 30000 free,
  // 27000 of contents and three panels left, each gets 1000.
  int32_t Share(size_t n) {
    return (free_ - Content()) / static_cast<int32_t>(panels_.size() - n);
  }

  int16_t Sequence() const { return static_cast<int16_t>(pass_->sequence + page_); }

  // Covers unused columns with a record whose panel number stays 0, so PlacePanel's search for
  // 1-based numbers passes over it. Its area leaves free_: two columns 1500 high cost 3000.
  void Filler(int from, int to, int32_t top, int32_t bottom, const PageIndexRecord& like) {
    if (from >= to || bottom <= top) return;
    PageIndexRecord filler{};
    filler.sequence = Sequence();
    filler.code = static_cast<int16_t>(kFillerKind * 1000 + layout_->id % 20);
    filler.left = static_cast<int32_t>(from) * width_;
    filler.right = static_cast<int32_t>(to) * width_;
    filler.top = top;
    filler.bottom = bottom;
    filler.firstDate = like.firstDate;
    filler.pageCounter = like.pageCounter;
    InsertStoredRecord(&pass_->pageIndex, -1, &filler);
    free_ -= (bottom - top) * (to - from);
  }

  // Leaves top_ alone; the caller must set it from the new tops.
  void NextPage() {
    column_ = 0;
    ++page_;
    SetTops(continuation_);
  }

  // Moves on past a panel `span` columns wide.
  void Advance(int span) {
    column_ += span;
    if (column_ >= columns_) NextPage();
    top_ = tops_[std::min(column_, 3)];
  }

  void PlacePanel(size_t n) {
    const PanelDef* panel = panels_[n];
    const int span = Span(panel);
    // Handles each unplaced record of the panel, including the continuations inserted during the
    // loop, so a long panel runs on through as many columns and pages as it needs.
    for (int32_t i = 0;; ++i) {
      const PageIndexRecord* found = NextPageIndexOfPage(pass_, &i);
      if (!found) break;
      if (found->panel != panel->number || found->sequence != 0) continue;
      PageIndexRecord r = *found;
      // Must be worked out before the record is stored with its sequence, since Content stops
      // counting it from then on.
      const int32_t share = Share(n);
      if (column_ + span > columns_) {
        // The panel is too wide for the columns left. The one before it is stretched to the body
        // bottom, the added area is taken from free_, and any columns still open get a filler
        // before the page turns.
        if (placed_ >= 0) {
          PageIndexRecord prev = *IndexAt(pass_, placed_);
          if (prev.bottom != bottom_) {
            free_ -= (bottom_ - prev.bottom) * previousSpan_;
            prev.bottom = bottom_;
            ReplaceStoredRecord(&pass_->pageIndex, placed_, &prev);
            column_ += previousSpan_;
          }
        }
        if (column_ < columns_) Filler(column_, columns_, tops_[column_], bottom_, r);
        NextPage();
        top_ = tops_[0];
      }
      // A wider panel below a narrower one would leave a hole beside the narrower one. With three
      // columns, a one-column panel from 500 to 2000 and a two-column panel next, columns 1 and 2
      // are filled from 500 to 2000.
      if (span > previousSpan_ && tops_[column_] != top_ && column_ + previousSpan_ < columns_)
        Filler(column_ + previousSpan_, columns_, tops_[column_ + previousSpan_], top_, r);
      r.sequence = Sequence();
      r.left = static_cast<int32_t>(column_) * width_;
      r.right = r.left + span * width_;
      r.top = top_;
      const int32_t filled = r.bottom;
      r.bottom = r.top + filled;
      if (r.bottom + share > bottom_) {
        // Contents of 3500 from top 8000 would end at 11500; with the body bottom at 10000 the
        // record is cut there and the rest goes to a continuation. Inserted at i + 1 with sequence
        // 0, it is the next one this loop places.
        if (r.bottom > bottom_) {
          r.bottom = bottom_;
          PageIndexRecord next{};
          next.panel = r.panel;
          next.code = ContinuationCode(r.code);
          next.firstDate = r.firstDate;
          next.pageCounter = r.pageCounter;
          next.top = layout_->headingHeight;
          SplitRecordAcrossPanels(&pass_->pageRecords, &r, &next, pass_->charHeight);
          InsertStoredRecord(&pass_->pageIndex, i + 1, &next);
        }
        ReplaceStoredRecord(&pass_->pageIndex, i, &r);
        Advance(span);
      } else if (r.bottom + share + layout_->headingHeight + 2 * pass_->charHeight < bottom_) {
        r.bottom += share;
        top_ = r.bottom;
        ReplaceStoredRecord(&pass_->pageIndex, i, &r);
      } else {
        r.bottom = bottom_;
        ReplaceStoredRecord(&pass_->pageIndex, i, &r);
        // After the last panel there is no move, as turning the page here would raise page_ and
        // register a page with nothing on it.
        if (n + 1 < panels_.size()) Advance(span);
      }
      free_ -= (r.bottom - r.top) * span;
      placed_ = i;
      previousSpan_ = span;
    }
  }

  void Finish() {
    if (placed_ < 0) return;
    PageIndexRecord last = *IndexAt(pass_, placed_);
    last.bottom = bottom_;
    ReplaceStoredRecord(&pass_->pageIndex, placed_, &last);
    // If the last panel already moved the flow to a new page, there are no columns beside it to
    // fill.
    if (last.sequence != Sequence()) return;
    const int from = static_cast<int>(last.left / std::max<int16_t>(width_, 1)) + previousSpan_;
    // One filler for each column, because their tops can differ.
    for (int c = from; c < columns_; ++c) Filler(c, c + 1, tops_[c], bottom_, last);
  }

  void RegisterPages() {
    const int spread = std::max<int>(layout_->pagesPerSpread, 1);
    Register(pass_, 0);
    // page_ is the index of the last page reached. On a spread with page_ 3 this adds two extra
    // pages between left and right, four in all; with page_ 0 it adds none, yet both pages of the
    // spread are registered.
    for (int k = 0; k < page_ - spread + 1; ++k) Register(pass_, 3);
    if (spread == 2) Register(pass_, 1);
    RegisterOverflowPages(pass_);
  }

  view_pass* pass_;
  const PageLayout* layout_;
  const int32_t bottom_;
  const int columns_;
  const int16_t width_;
  std::vector<const PanelDef*> panels_;
  int16_t continuation_[4]{};
  int32_t tops_[4]{};
  int32_t free_ = 0;
  int column_ = 0;
  int page_ = 0;
  int32_t top_ = 0;
  int previousSpan_ = 1;
  int32_t placed_ = -1;  // index of the last record placed
};

}  // namespace

}  // namespace vlrpt::daily

extern "C" int16_t FORMATDAILY(FormatContext* context, uint32_t firstDate, uint32_t lastDate) {
  using namespace vlrpt;
  if (!context || !context->pass || !context->pass->layout) return 1;
  view_pass* pass = context->pass;
  const PageLayout* layout = pass->layout;
  pass->firstDate = firstDate;
  pass->lastDate = lastDate;
  ++pass->pageCounter;
  context->firstDate = pass->firstDate;
  context->lastDate = pass->lastDate;
  // Entries are stored even below the panel's height, so a record's bottom can exceed the design
  // and the three placements have something to compare.
  context->checkFit = 0;
  // This state outlives the call, so the previous day's value has to be cleared before filling.
  daily::Schedule().latestEnd = 0;
  FillPanels(context, layout->panels, layout->panelCount, 1);
  FillPanels(context, layout->extras, layout->extraCount, 0);
  // Leaves before any page of this day is registered.
  if (UserCancelled()) return 0;
  // From the strictest placement to the loosest; Fit and Balance register the pages themselves
  // when they succeed.
  if (!daily::Fit(pass) && !daily::Balance(pass)) daily::Flow(pass).Run();
  return 1;
}
