// The status bar: panes laid out from the status font's average character width, updates
// that repaint only the panes they change, and the help line over the whole bar.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "vlui/status_bar.h"
#include "vlui/vl_gdi.h"

namespace {
// Keeps the values of a status bar and paints them as a row of sunken panes, or paints one help
// line in their place. The Update methods store a value and invalidate the panes it affects; Paint
// later turns the stored values into text. They do nothing before the window exists, so values
// given earlier are dropped. EvSize computes the pane rectangles that both invalidation and
// painting use. Editor mode makes some panes show line, character and insert state instead of
// database and user names.
constexpr int kGap = 4;
constexpr int kHelpTextMax = 120;
constexpr int kTextPaneMax = 60;

// Copies at most `size - 1` characters, so a long name never overruns the field.
void CopyBounded(char* to, size_t size, const char* from) {
  // A null source gives an empty string. The size must be at least 1, since size - 1 is unsigned:
  // with size 5, "abcdefg" is cut to "abcd" and the end zero.
  size_t n = from ? strnlen(from, size - 1) : 0;
  if (n) std::memcpy(to, from, n);
  to[n] = 0;
}
}  // namespace

DEFINE_RESPONSE_TABLE1(QMStatusBar, TWindow)
EV_WM_SIZE
END_RESPONSE_TABLE;

QMStatusBar::QMStatusBar(owl::TWindow* parent, stBrushes* brushes, QMPaletteMgr* mgr, int textId,
                         owl::TModule* module)
    : TWindow(parent, nullptr, module),
      dateTime_(TodaysDate()),
      brushes_(brushes),
      mgr_(mgr),
      textId_(static_cast<int16_t>(textId)) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // The bar owns this bitmap and deletes it in the destructor. Its width is read now because both
  // the height and the pane layout depend on it.
  emailBitmap_ = new UIQMBitmap(vlui::kBmpEmail, vlui::Instance(), mgr, SRCCOPY);
  emailWidth_ = static_cast<int16_t>(emailBitmap_->Width());
}

QMStatusBar::~QMStatusBar() { delete emailBitmap_; }

// Selects a new font and fills tm_ with its measures. One pair of members holds the new and the
// old font, so each call needs its deleteStatusFont on the same DC before the next call.
void QMStatusBar::createStatusFont(HDC dc) {
  LOGFONT lf{};
  lf.lfHeight = -10;
  lf.lfWeight = FW_BOLD;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  font_ = CreateFontIndirect(&lf);
  oldFont_ = static_cast<HFONT>(SelectObject(dc, font_));
  GetTextMetrics(dc, &tm_);
}

void QMStatusBar::deleteStatusFont(HDC dc) {
  // The font must leave the DC before it can be deleted.
  SelectObject(dc, oldFont_);
  DeleteObject(font_);
  font_ = HFONT{};
}

void QMStatusBar::SetupWindow() {
  TWindow::SetupWindow();
  HDC dc = GetDC(HWindow);
  if (dc == HDC{}) return;
  createStatusFont(dc);
  int h = tm_.tmHeight + tm_.tmExternalLeading;
  // The bar must hold a text line or the mail picture, whichever needs more. A 13-pixel line and a
  // picture 16 wide give max(13, 18) + 9 = 27.
  h = std::max(h, emailWidth_ + 2);
  height_ = static_cast<int16_t>(h + 9);
  deleteStatusFont(dc);
  ReleaseDC(HWindow, dc);
}

void QMStatusBar::EvSize(UINT, owl::TSize&) {
  HDC dc = GetDC(HWindow);
  if (dc != HDC{}) {
    createStatusFont(dc);
    const int a = tm_.tmAveCharWidth;
    deleteStatusFont(dc);
    ReleaseDC(HWindow, dc);
    owl::TRect inner = GetClientRect().InflatedBy(-kGap, -kGap);
    // Widths follow the pane order that the pane constants index, so the two must change together.
    // With an average character width of 6 the first pane is 126 wide, from x = 4 to 130, and the
    // next starts at 134.
    const int widths[kPanes - 1] = {21 * a, emailWidth_ + 4, 25 * a, 10 * a, 20 * a, 4 * a, 4 * a};
    int x = inner.left;
    for (int i = 0; i < kPanes; ++i) {
      // The last pane has no width of its own and takes what is left up to the inner edge.
      int right = i < kPanes - 1 ? x + widths[i] : inner.right;
      panes_[i] = owl::TRect(x, inner.top, right, inner.bottom);
      x = right + kGap;
    }
  }
  DefaultProcessing();
  Invalidate(true);
  UpdateWindow();
}

// Invalidates without erasing, since Paint covers the background itself. With immediate_ off the
// rectangles only gather, and SetRedrawStatus paints them together when it is turned on again.
void QMStatusBar::Changed(std::initializer_list<int> panes) {
  if (HWindow == HWND{}) return;
  for (int p : panes) ::InvalidateRect(HWindow, &panes_[p], FALSE);
  if (immediate_) UpdateWindow();
}

void QMStatusBar::ChangedAll() {
  if (HWindow == HWND{}) return;
  Invalidate(false);
  if (immediate_) UpdateWindow();
}

void QMStatusBar::UpdateDateTime() {
  if (HWindow == HWND{}) return;
  dateTime_ = TodaysDate();
  Changed({kDateTime});
}

void QMStatusBar::UpdateDbName(char* name, int hideUser) {
  if (HWindow == HWND{}) return;
  CopyBounded(dbName_, sizeof dbName_, name);
  hideUser_ = static_cast<int16_t>(hideUser);
  // In editor mode this pane shows the line number, so the name is stored without a repaint and
  // appears when EditorMode switches back.
  if (!editorMode_) Changed({kDbLine});
}

void QMStatusBar::UpdateUserName(char* name) {
  if (HWindow == HWND{}) return;
  CopyBounded(userName_, sizeof userName_, name);
  if (!editorMode_) Changed({kUserCol});
}

void QMStatusBar::UpdateEmailFlag(int on) {
  if (HWindow == HWND{}) return;
  email_ = static_cast<int16_t>(on);
  Changed({kEmail});
}

void QMStatusBar::UpdateInsertFlag(int on) {
  if (HWindow == HWND{}) return;
  insert_ = static_cast<int16_t>(on);
  if (editorMode_) Changed({kInsOv});
}

void QMStatusBar::UpdateLineCol(int line, int column) {
  if (HWindow == HWND{}) return;
  line_ = static_cast<int16_t>(line);
  column_ = static_cast<int16_t>(column);
  // Line and column borrow the database and user panes; outside editor mode they are just
  // remembered.
  if (editorMode_) Changed({kDbLine, kUserCol});
}

void QMStatusBar::UpdateReadOnlyFlag(int on) {
  if (HWindow == HWND{}) return;
  readOnly_ = static_cast<int16_t>(on);
  Changed({kReadOnly});
}

void QMStatusBar::UpdateSelectionCount(long count) {
  if (HWindow == HWND{}) return;
  selection_ = static_cast<int32_t>(count);
  Changed({kSelection});
}

void QMStatusBar::UpdateHelp(unsigned id) {
  if (HWindow == HWND{}) return;
  // Both forms of minus one are accepted, the full-width one and the 16-bit 0xFFFF. An id of 0 is
  // not an off switch: it shows a blank help line.
  if (id == static_cast<unsigned>(-1) || id == 0xFFFF) {
    helpShown_ = 0;
  } else {
    helpShown_ = 1;
    helpId_ = static_cast<uint16_t>(id);
  }
  ChangedAll();
}

void QMStatusBar::EditorMode(int on) {
  // Reduced to 0 or 1 so that a repeated call with another nonzero value counts as no change and
  // causes no repaint.
  int16_t v = on ? 1 : 0;
  if (v == editorMode_) return;
  editorMode_ = v;
  Changed({kDbLine, kUserCol, kInsOv});
}

void QMStatusBar::SetRedrawStatus(int on) {
  immediate_ = static_cast<int16_t>(on);
  if (on && HWindow != HWND{}) UpdateWindow();
}

void QMStatusBar::ShowHide(int cmdShow) { ShowWindow(cmdShow); }

std::string QMStatusBar::HelpText() const {
  char buf[kHelpTextMax + 1] = {};
  owl::TModule* app = GetApplication();
  // Returns a space when there is no id, no application or no such string, which Paint then draws
  // as an empty line.
  if (helpId_ == 0 || !app || !app->LoadString(helpId_, buf, sizeof buf)) return " ";
  return buf;
}

std::string QMStatusBar::PaneText(int pane) const {
  switch (pane) {
    case kDateTime: {
      char date[40] = {}, time[kTimeTextSize] = {};
      FormatDate(&dateTime_, date, sizeof date, 0);
      FormatTime(static_cast<int16_t>(dateTime_.Minutes()), time, 0, 0);
      return std::string(date) + " " + time;
    }
    case kSelection:
      if (selection_ == 0) return "";
      return std::to_string(selection_) + " " +
             (selection_ == 1 ? "Entry Selected" : "Entries Selected");
    case kDbLine: {
      if (editorMode_) return "Line: " + std::to_string(line_);
      std::string s(dbName_);
      // Capitalises the first letter and lowers the rest, so "SALES DATA" reads "Sales data". The
      // casts matter because the character functions are undefined for negative char values.
      for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>(i ? std::tolower(static_cast<unsigned char>(s[i]))
                                   : std::toupper(static_cast<unsigned char>(s[i])));
      return s;
    }
    case kUserCol:
      if (editorMode_) return "Char: " + std::to_string(column_);
      return hideUser_ ? "" : userName_;
    case kInsOv:
      return editorMode_ ? (insert_ ? "Ins" : "Ov") : "";
    case kReadOnly:
      return readOnly_ ? "RO" : "";
    case kText: {
      char buf[kTextPaneMax + 1] = {};
      owl::TModule* app = GetApplication();
      if (app) app->LoadString(static_cast<UINT>(textId_), buf, sizeof buf);
      return buf;
    }
    default:
      return "";
  }
}

void QMStatusBar::Paint(owl::TDC& dc, bool, owl::TRect&) {
  // Set before anything is drawn: opaque text output and FillRectWithBackgnd both take their fill
  // from the DC's background colour.
  COLORREF bk = dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
  COLORREF text = dc.SetTextColor(RGB(0, 0, 0));
  createStatusFont(dc);
  owl::TRect r = GetClientRect();
  if (brushes_) FrameRect(dc, &r, brushes_->frame);
  r.Inflate(-1, -1);
  VLGdi::Draw3DRect(dc, r, 0);
  if (brushes_) {
    for (int i = 0; i < 2; ++i) {
      // These two rings follow the frame and the bevel, so the border is four pixels deep and ends
      // where the panes begin, at kGap.
      r.Inflate(-1, -1);
      FrameRect(dc, &r, brushes_->buttonFace);
    }
  }
  if (helpShown_) {
    owl::TRect box(r.left + 1, r.top + 1, r.right - 2, r.bottom - 2);
    VLGdi::Draw3DRect(dc, box, 1);
    std::string s = HelpText();
    owl::TRect clip = box.InflatedBy(-1, -1);
    dc.ExtTextOut(box.left + 4, box.top + 4, ETO_OPAQUE | ETO_CLIPPED, &clip, s.c_str());
  } else {
    int gapLeft = r.left;
    for (int i = 0; i < kPanes; ++i) {
      owl::TRect p(panes_[i]);
      // Text output fills just the inside of a pane, so the strip between the previous pane and
      // this one has to be painted separately.
      VLGdi::FillRectWithBackgnd(dc, owl::TRect(gapLeft, p.top, p.left, p.bottom));
      gapLeft = p.right;
      VLGdi::Draw3DRect(dc, p, 1);
      // One pixel in, so that the opaque fill and long texts do not overwrite the pane's edge.
      owl::TRect clip = p.InflatedBy(-1, -1);
      if (i == kEmail) {
        // Filled even when the flag is off, which is what removes a picture drawn earlier.
        VLGdi::FillRectWithBackgnd(dc, clip);
        if (email_ && emailBitmap_) emailBitmap_->DrawBitmap(dc, p.left + 1, p.top + 1);
        continue;
      }
      std::string s = PaneText(i);
      dc.ExtTextOut(p.left + 4, p.top + 4, ETO_OPAQUE | ETO_CLIPPED, &clip, s.c_str());
    }
  }
  deleteStatusFont(dc);
  dc.SetBkColor(bk);
  dc.SetTextColor(text);
}
