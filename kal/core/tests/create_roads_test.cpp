// The two roads to a control window: CREATEKALWINDOW with a creation record, and a
// CreateWindow of the class with the control's style bits. What the new window's state holds
// once it is ready.
#include <cmath>

#include "testsupport/create_support.h"
#include "vlplatform/ui_state.h"
#include "core/window/repaint_modes.h"

using namespace create;

namespace {

// Covers the class road; the tests below take the record road through Args with Make or
// CREATEKALWINDOW. Both roads end in the same window state, which State(w) reads back.
class CreateRoads : public HostedWindows {
 protected:
  // The last argument of CreateWindow is null, so the control sees no record and has only the
  // style, the name and the menu to go by. A child needs a parent and gets host_; without WS_CHILD
  // the window is top-level. Pass a menu only for a top-level window, since CreateWindow takes
  // that argument as the child's identifier otherwise.
  HWND MakeByClass(DWORD style, const char* name = "", HMENU menu = HMENU{}) {
    return Track(CreateWindow(KAL_CLASS_NAME, name, style, 0, 0, 300, 200,
                              (style & WS_CHILD) ? host_ : HWND{}, menu,
                              platform::ProgramInstance(), nullptr));
  }
};

TEST_F(CreateRoads, ClassRoadTakesItsSettingsFromTheStyle) {
  // Word wrap and page mode, without a record: page mode brings print view.
  HWND w = MakeByClass(WS_CHILD | WS_VISIBLE | KAL_WORD_WRAP | KAL_PAGE_MODE);
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  ASSERT_NE(s, nullptr);
  // ready is checked first: the fields after it count as results only once creation has run to its
  // end.
  EXPECT_EQ(s->ready, 1);
  EXPECT_EQ(s->wordWrap, 1);
  EXPECT_EQ(s->pageMode, 1);
  EXPECT_EQ(s->printView, 1);
  EXPECT_EQ(s->fittedView, 0);
  EXPECT_EQ(s->thumbPageIndicator, 1);
  // With no record to name a font or an input type, these values are the class road's own
  // defaults.
  EXPECT_STREQ(s->fontName, "Arial");
  EXPECT_EQ(s->pointSize, 12);
  EXPECT_EQ(s->inputType, 'B');
  EXPECT_EQ(s->lineDelimiter, 13);
  EXPECT_EQ(s->outputFormat, 4);
  EXPECT_EQ(int32_t(s->initLine), 1);
  EXPECT_EQ(s->userCanClose, 0);
  EXPECT_EQ(s->lineCount, 1);
  EXPECT_EQ(LineText(w, 0), "");
  EXPECT_EQ(s->hTextWnd, w);
  EXPECT_EQ(s->slotBound, 0);
  // The close request does not close it.
  SendMessage(w, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(w));
  // SendMessage returns only after the message is handled, so the checks can follow at once. The
  // same pointer shows that the request did not replace the state either.
  EXPECT_EQ(State(w), s);
}

TEST_F(CreateRoads, ClassRoadStyleBitsSetTheirFields) {
  HWND w = MakeByClass(WS_CHILD | KAL_WORD_WRAP | KAL_HSCROLL | KAL_VSCROLL | KAL_SHOW_STATUS |
                           KAL_SHOW_RULER | KAL_BORDER_MARGIN | KAL_OUTPUT_RTF | KAL_READ_ONLY,
                       "notes");
  ASSERT_NE(w, HWND{});
  kal::WindowState* s = State(w);
  EXPECT_EQ(s->hScrollBar, 1);
  EXPECT_EQ(s->vScrollBar, 1);
  EXPECT_EQ(s->showStatusRibbon, 1);
  EXPECT_EQ(s->showRuler, 1);
  EXPECT_EQ(s->borderMargin, 1);
  EXPECT_EQ(s->readOnly, 1);
  // KAL_OUTPUT_RTF changes this to 3; the test above, which leaves the bit out, expects 4.
  EXPECT_EQ(s->outputFormat, 3);
  // Word wrap alone does not turn on print view; it only permits it.
  EXPECT_EQ(s->printView, 0);
  // The window name is the file name, which a 'B' window does not read.
  EXPECT_STREQ(s->fileName, "notes");
  EXPECT_EQ(s->hParent, host_);
  // A child made without a menu records none, whereas the top-level window in the next test has 1
  // here.
  EXPECT_EQ(s->hasMenu, 0);
  // The bars have their own visible flag, which is set although this window was made without
  // WS_VISIBLE.
  EXPECT_TRUE(platform::ui::ScrollBar(w, SB_VERT).visible);
  EXPECT_TRUE(platform::ui::ScrollBar(w, SB_HORZ).visible);
  EXPECT_EQ(platform::ui::ScrollBar(w, SB_VERT).maxPos, 100);
}

// Windows destroys a menu that is still attached when its window is destroyed, so the control has
// to let go of the host's menu before the window goes.
TEST_F(CreateRoads, ClassRoadWithAMenuOnATopLevelWindow) {
  HMENU menu = CreateMenu();
  AppendMenu(menu, MF_STRING, 100, "&File");
  HWND w = MakeByClass(WS_OVERLAPPEDWINDOW, "", menu);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(State(w)->hasMenu, 1);
  // Closing detaches the menu, so that it stays the host's.
  CLOSEKAL(w, 0);
  // GetMenuItemCount gives -1 for a handle that is no longer a menu, so a count of 1 proves the
  // menu survived. The test made it and therefore destroys it.
  EXPECT_EQ(GetMenuItemCount(menu), 1);
  DestroyMenu(menu);
}

// The control menu is the library's: a top-level window shows it, and neither closing nor
// destroying the window destroys it.
TEST_F(CreateRoads, TheSharedControlMenuOutlivesItsWindows) {
  HMENU menu = kal::Lib().hControlMenu;
  ASSERT_NE(menu, HMENU{});
  // The count is taken before any window here uses the menu, so a lost menu or a changed item
  // shows in either pass.
  int items = GetMenuItemCount(menu);
  ASSERT_GT(items, 0);
  // The first pass closes through CLOSEKAL, the second destroys the window directly. Both must
  // detach the menu, because the next window made with it would otherwise get a dead handle.
  for (bool destroy : {false, true}) {
    CreateArgs a = Args(HWND{}, KAL_WORD_WRAP);
    a.hasMenu = 1;
    HWND w = CREATEKALWINDOW(&a);
    ASSERT_NE(w, HWND{});
    EXPECT_EQ(GetMenu(w), menu);
    if (destroy) {
      DestroyWindow(w);
    } else {
      EXPECT_EQ(CLOSEKAL(w, 0), 1);
    }
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GetMenuItemCount(menu), items);
  }
  // A child window gets no menu.
  CreateArgs child = Args(host_);
  // The record asks for a menu just as the top-level one did, so it is the parent that decides
  // here.
  child.hasMenu = 1;
  HWND c = Make(child);
  ASSERT_NE(c, HWND{});
  EXPECT_EQ(GetMenu(c), HMENU{});
}

// The view rules: no print view, page mode or fitted view without word wrap; fitted view
// brings page mode, page mode brings print view.
TEST_F(CreateRoads, ViewSettingsAreMadeConsistent) {
  // One request and the settings it must end up with after the rules have been applied, not the
  // bits as asked.
  struct Case {
    uint32_t bits;
    int16_t printView, pageMode, fittedView, indicator;
  };
  // For example, fitted view without word wrap loses everything and gives 0, 0, 0. With word wrap
  // it brings page mode, which brings print view: 1, 1, 1. The indicator is 1 only in the row with
  // page mode and no fitted view.
  const Case cases[] = {
      {KAL_FITTED_VIEW, 0, 0, 0, 0},
      {KAL_PAGE_MODE | KAL_PRINT_VIEW, 0, 0, 0, 0},
      {KAL_WORD_WRAP | KAL_FITTED_VIEW, 1, 1, 1, 0},
      {KAL_WORD_WRAP | KAL_PAGE_MODE, 1, 1, 0, 1},
      {KAL_WORD_WRAP | KAL_PRINT_VIEW, 1, 0, 0, 0},
      {KAL_WORD_WRAP, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CreateArgs a = Args(host_, c.bits);
    HWND w = Make(a);
    // The style bits go into each message in hex, since the loop would otherwise not tell which
    // row failed.
    ASSERT_NE(w, HWND{}) << std::hex << c.bits;
    kal::WindowState* s = State(w);
    EXPECT_EQ(s->printView, c.printView) << std::hex << c.bits;
    EXPECT_EQ(s->pageMode, c.pageMode) << std::hex << c.bits;
    EXPECT_EQ(s->fittedView, c.fittedView) << std::hex << c.bits;
    EXPECT_EQ(s->thumbPageIndicator, c.indicator) << std::hex << c.bits;
    // The page-frame table is large only for a paged view.
    EXPECT_EQ(s->pageFrames.capacity, c.printView ? 1500 : 1) << std::hex << c.bits;
  }
}

// The record works in both directions: the host fills it in, and creation stores the window handle
// and the ready mark in the same structure.
TEST_F(CreateRoads, HostRoadWritesTheResultsBackAndNamesTheTitle) {
  CreateArgs a = Args(host_, KAL_WORD_WRAP);
  HWND w = Make(a);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(a.hTextWnd, w);
  EXPECT_EQ(a.ready, 1);
  char title[64] = {};
  GetWindowText(w, title, sizeof title);
  EXPECT_STREQ(title, "(UNNAMED)");
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(GetFocus(), w);
  EXPECT_EQ(State(w)->rulerDirty, 1);
  // The record's text fields are copied within their bounds.
  EXPECT_STREQ(State(w)->fontName, "Arial");
}

TEST_F(CreateRoads, HiddenCreationIsNeitherShownNorFocused) {
  // Gives the focus a known holder before the hidden window is made.
  SetFocus(host_);
  CreateArgs a = Args(HWND{}, KAL_WORD_WRAP | KAL_CREATE_HIDDEN);
  // KAL_CREATE_HIDDEN does not replace this step: WS_VISIBLE is a separate bit in the record's
  // style, and Windows itself acts on it when the window is made.
  a.style &= ~static_cast<uint32_t>(WS_VISIBLE);
  // A starting line other than 1 is asked for as well, and creation must still finish with ready
  // at 1.
  a.initLine = 3;
  HWND w = Make(a);
  ASSERT_NE(w, HWND{});
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_NE(GetFocus(), w);
  EXPECT_EQ(State(w)->createdHidden, 1);
  EXPECT_EQ(a.ready, 1);
}

TEST_F(CreateRoads, InitialLineMovesTheCaretOnlyWhenNotOne) {
  CreateArgs a = Args(host_);
  a.hBuffer = Block("one\r\ntwo\r\nthree\r\nfour\r\n");
  // The length counts both characters of each line end: 5 + 5 + 7 + 6 = 23. It must match the
  // block's text, without the terminator.
  a.bufferLength = 23;
  a.initLine = 3;
  HWND w = Make(a);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(State(w)->curLine, 2);

  // No starting line is set here, and the caret stays on the first line.
  CreateArgs b = Args(host_);
  b.hBuffer = Block("one\r\ntwo\r\n");
  b.bufferLength = 10;
  HWND v = Make(b);
  ASSERT_NE(v, HWND{});
  EXPECT_EQ(State(v)->curLine, 0);
}

// Pins the starting values as a whole. A change to one of them reaches code that relies on it
// without setting it first, so it should be made here knowingly.
TEST_F(CreateRoads, DefaultsThatOtherAreasStartFrom) {
  CreateArgs a = Args(host_, KAL_WORD_WRAP);
  HWND w = Make(a);
  ASSERT_NE(w, HWND{});
  const kal::WindowState& s = *State(w);
  EXPECT_EQ(s.flags, kal::Lib().defaultFlags);
  EXPECT_EQ(s.lineCapacity, 200);
  EXPECT_EQ(s.wantedCol, -1);
  EXPECT_EQ(s.repaintMode, kal::kRepaintWindow);
  EXPECT_EQ(s.wrapScope, 3);
  EXPECT_EQ(s.pageCount, 1);
  EXPECT_EQ(s.paginationModifyCount, -1);
  EXPECT_EQ(s.presetFontId, -1);
  EXPECT_EQ(s.pendingFontId, -1);
  EXPECT_EQ(s.defTabWidth, 720);
  EXPECT_EQ(s.zoomPercent, 100);
  EXPECT_EQ(s.maxLineLength, 298);
  EXPECT_EQ(s.insertMode, 1);
  EXPECT_EQ(s.searchFlags, 0x0010);
  EXPECT_STREQ(s.helpFile, "kal.hlp");
  EXPECT_STREQ(s.defaultExtension, ".DOC");
  EXPECT_EQ(std::string(s.formatSeparator), "~`!@#$%^&*()-+|=-KaCfMt");
  EXPECT_EQ(s.paraEndChar, 21);
  EXPECT_EQ(s.cellEndChar, 19);
  // The literal holds six characters. The paragraph end 21 (0x15) and the cell end 19 (0x13) are
  // not among them; they have fields of their own.
  EXPECT_EQ(std::string(s.breakChars), std::string("\x0C\x14\x16\x12\x11\x10"));
  EXPECT_EQ(s.partMarkers[0], 0xBF);
  EXPECT_EQ(s.partMarkers[1], 0xBE);
  EXPECT_EQ(s.windowBackColor, RGB(255, 255, 255));
  EXPECT_EQ(s.ribbonTextColor, RGB(8, 8, 8));
  EXPECT_EQ(s.ribbonBackColor, RGB(175, 175, 175));
  EXPECT_EQ(s.frameRuleColor, RGB(143, 143, 143));
  // RGB fills only the low 24 bits, so this start value cannot equal a colour built with it.
  EXPECT_EQ(s.dcTextColor, 0x10000000u);
  EXPECT_FLOAT_EQ(s.defPageWidth, 8.5f);
  EXPECT_FLOAT_EQ(s.defPageHeight, 11.0f);
  EXPECT_EQ(s.defOrientation, 1);
  // The first and the last of the 200 checked positions, to show that the fill reaches both ends.
  EXPECT_EQ(s.speedKeys[0], 1);
  EXPECT_EQ(s.speedKeys[199], 1);
  EXPECT_EQ(s.newFrameDefaults[0], 2160);
  EXPECT_EQ(s.newFrameDefaults[1], 1440);
  EXPECT_EQ(s.newFrameDefaults[2], -1);
  EXPECT_EQ(s.curDragObject, -1);
  EXPECT_EQ(s.createdHidden, 0);

  // The tables: their capacities, and the first entry of each.
  EXPECT_EQ(s.fontTable.capacity, 25);
  EXPECT_EQ(s.fontTable.count, 1);
  EXPECT_EQ(s.paraFormats.capacity, 200);
  EXPECT_EQ(s.paraFormats.count, 1);
  EXPECT_EQ(s.paraFormats.items[0].flags, 0x400);
  EXPECT_EQ(s.styleItems.capacity, 5);
  EXPECT_EQ(s.dragObjects.capacity, 50);
  EXPECT_EQ(s.rows.capacity, 100);
  EXPECT_EQ(s.cells.capacity, 200);
  EXPECT_EQ(s.paraFrames.capacity, 50);
  EXPECT_EQ(s.paintCache.capacity, 50);
  EXPECT_EQ(s.tabTables.capacity, 300);
  EXPECT_EQ(s.tabTables.count, 1);
  EXPECT_EQ(s.sections.capacity, 100);
  EXPECT_EQ(s.pageCapacity, 2500);
  EXPECT_EQ(s.pageFirstLines[0], 0);
  EXPECT_EQ(s.pageNumbers[0], 1);
  EXPECT_EQ(s.rows.count, 1);
  EXPECT_EQ(int16_t(s.rows.items[0].inUse), 1);
  EXPECT_EQ(s.cells.count, 1);
  EXPECT_EQ(int16_t(s.cells.items[0].inUse), 1);
  EXPECT_EQ(s.paraFrames.count, 1);
  EXPECT_EQ(s.pageFrames.count, 1);
  // Word wrap alone gives no print view, so one frame serves the window and its height follows the
  // text area.
  EXPECT_EQ(s.pageFrames.items[0].width, 9999);
  EXPECT_EQ(s.pageFrames.items[0].height, s.textHeight);
  EXPECT_EQ(s.pageFrames.items[0].background, 0x00FFFFFFu);

  // Stops the test before items[1] is read if the second style is absent.
  ASSERT_EQ(s.styleItems.count, 2);
  EXPECT_EQ(int16_t(s.styleItems.items[0].inUse), 1);
  EXPECT_STREQ(s.styleItems.items[0].name, "Normal");
  EXPECT_EQ(int16_t(s.styleItems.items[0].kind), 2);
  EXPECT_STREQ(s.styleItems.items[0].face, "Arial");
  EXPECT_EQ(int16_t(s.styleItems.items[0].pointSize), 12);
  EXPECT_EQ(COLORREF(s.styleItems.items[0].bkColor), 0x00FFFFFFu);
  EXPECT_STREQ(s.styleItems.items[1].name, "Default Paragraph Font");
  EXPECT_EQ(int16_t(s.styleItems.items[1].kind), 1);
  EXPECT_EQ(COLORREF(s.styleItems.items[1].bkColor), 0x00FFFFFFu);

  // Section 0 spans the document with the default margins.
  ASSERT_EQ(s.sections.count, 1);
  const kal::SectionRecord& sec = s.sections.items[0];
  EXPECT_EQ(sec.inUse, 1);
  EXPECT_FLOAT_EQ(sec.leftMargin, 1.25f);
  EXPECT_FLOAT_EQ(sec.topMargin, 1.0f);
  EXPECT_EQ(sec.columns, 1);
  EXPECT_FLOAT_EQ(sec.columnSpacing, 0.5f);
  EXPECT_EQ(sec.lastLine, 0);
  EXPECT_EQ(sec.orientation, 1);
  EXPECT_EQ(sec.sectFlags, 0x01);
  EXPECT_EQ(sec.firstPageNo, 1);
  // Lines count from 0, so -1 cannot be mistaken for a real line.
  EXPECT_EQ(s.sectionPages.items[0].hdrFirstLine, -1);
  EXPECT_EQ(s.sectionPages.items[0].ftrLastLine, -1);
  EXPECT_FLOAT_EQ(s.sectionPages.items[0].pageWidth, 8.5f);
}

TEST_F(CreateRoads, TheDefaultFontIsSlotZeroOnTheWindowsDeviceContext) {
  CreateArgs a = Args(host_, KAL_WORD_WRAP);
  // A face other than the default Arial shows that slot 0 follows the record.
  std::strcpy(a.fontName, "Times New Roman");
  a.pointSize = 10;
  HWND w = Make(a);
  ASSERT_NE(w, HWND{});
  const kal::WindowState& s = *State(w);
  const kal::FontEntry& slot = s.fontTable.items[0];
  EXPECT_EQ(slot.inUse, 1);
  EXPECT_STREQ(slot.face, "Times New Roman");
  EXPECT_EQ(slot.pointSize, 10);
  EXPECT_NE(slot.hFont, HFONT{});
  EXPECT_EQ(s.hDefaultFont, slot.hFont);
  // At 96 pixels per inch, 10 points ask for a character height of 13 pixels.
  LOGFONT lf{};
  GetObject(slot.hFont, sizeof lf, &lf);
  // 10 * 96 / 72 is 13.33, which becomes 13. The minus sign makes Windows match the character
  // height instead of the cell height.
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(s.pxPerInchY, 96);
  EXPECT_EQ(s.screenPxPerInchX, 96);
  // tmHeight does not include the external leading, so it is added to get the distance between
  // lines.
  EXPECT_EQ(slot.lineHeight, s.defaultMetrics.tmHeight + s.defaultMetrics.tmExternalLeading);
  EXPECT_GT(slot.widths['m'], slot.widths['i']);
  // Character 21, the paragraph end, has the width of 0xB6, the paragraph sign in the Windows ANSI
  // set.
  EXPECT_EQ(slot.widths[21], slot.widths[0xB6]);
  // The mark fonts: the face at 8 and 9 points.
  EXPECT_NE(s.hMarkFont8, HFONT{});
  EXPECT_NE(s.hMarkFont9, HFONT{});
  EXPECT_LT(s.markFont8Height, s.markFont9Height);
  // LoadCursor returns the same shared handle for a system cursor each time, so the handles can be
  // compared.
  EXPECT_EQ(s.waitCursor, LoadCursor(HINSTANCE{}, IDC_WAIT));
  EXPECT_NE(s.accelTable, HACCEL{});
  EXPECT_NE(s.dottedPen1, HPEN{});
  EXPECT_NE(s.cfRtf, 0u);
  // Registering the same name again returns the same format number.
  EXPECT_EQ(s.cfRtf, RegisterClipboardFormat("Rich Text Format"));
}

// The text area: the client area less the bands, with the DC's origin at its corner.
TEST_F(CreateRoads, TheTextAreaLeavesRoomForTheBands) {
  CreateArgs plain = Args(host_, KAL_WORD_WRAP);
  HWND w = Make(plain);
  CreateArgs banded =
      Args(host_, KAL_WORD_WRAP | KAL_SHOW_RULER | KAL_SHOW_STATUS | KAL_BORDER_MARGIN);
  HWND v = Make(banded);
  ASSERT_NE(w, HWND{});
  ASSERT_NE(v, HWND{});
  const kal::WindowState& s = *State(w);
  const kal::WindowState& t = *State(v);
  EXPECT_EQ(s.textRect.left, 0);
  EXPECT_EQ(s.textRect.top, 0);
  EXPECT_EQ(s.textRect.bottom, s.clientRect.bottom);
  EXPECT_EQ(s.textWidth, s.clientRect.right - 1);
  // 75 twips at 96 pixels per inch are 5 pixels; the ruler is two mark-font lines high.
  EXPECT_EQ(t.textRect.left, 5);
  EXPECT_EQ(t.textRect.top, 5 + 2 * t.markFont8Height);
  EXPECT_EQ(t.rulerRect.bottom - t.rulerRect.top, 2 * t.markFont8Height);
  EXPECT_EQ(t.ribbonLineWidth, 1);
  // From the bottom up come the margin of 5 and the status band, the 9-point mark font plus 6.
  // With a client bottom of 200 and a font height of 12, the text ends at 200 - 5 - 18 = 177.
  EXPECT_EQ(t.textRect.bottom, t.clientRect.bottom - 5 - (t.markFont9Height + 6));
  // GetViewportOrg returns x in the low word and y in the high word, the way MAKELONG packs them.
  EXPECT_EQ(GetViewportOrg(t.hDC), static_cast<DWORD>(MAKELONG(t.textRect.left, t.textRect.top)));
}

TEST_F(CreateRoads, AWindowAskingForAToolBarIsMadeWithoutOne) {
  CreateArgs a = Args(host_, KAL_WORD_WRAP | KAL_SHOW_TOOLBAR);
  HWND w = Make(a);
  ASSERT_NE(w, HWND{});
  EXPECT_EQ(State(w)->toolBarWnd, HWND{});
  // The height has to be 0 along with the null handle, so that no band is counted for a bar that
  // does not exist.
  EXPECT_EQ(State(w)->toolBarHeight, 0);
}

TEST_F(CreateRoads, ANullRecordCreatesNothing) { EXPECT_EQ(CREATEKALWINDOW(nullptr), HWND{}); }

}  // namespace
