// Window objects as a host uses them: response tables inherited and overridden, windows made
// by objects, controls attached from dialog templates, owner drawing, and device contexts
// that put back what they selected.
#include <gtest/gtest.h>

#include <vector>

#include "owl/applicat.h"
#include "owl/controls.h"
#include "owl/dc.h"
#include "owl/window.h"
#include "vlplatform/modules.h"

namespace {

using namespace owl;

// Handlers log here in call order. The log is shared by the tests, so each one that reads it
// clears it first.
std::vector<std::string> g_calls;

class TBase : public TWindow {
 public:
  TBase() : TWindow(nullptr, "Base") { Attr.Style = WS_POPUP; }
  void EvSize(UINT, TSize& s) { g_calls.push_back("base size " + std::to_string(s.cx)); }
  virtual void CmGo() { g_calls.push_back("base go"); }
  // The response table names this non-virtual member, which calls the virtual CmGo. A derived
  // class can thus change the command without an entry of its own.
  void CmGoEntry() { CmGo(); }
  void EvTimer(UINT id) { g_calls.push_back("base timer " + std::to_string(id)); }
  DECLARE_RESPONSE_TABLE(TBase);
};
DEFINE_RESPONSE_TABLE1(TBase, TWindow)
EV_WM_SIZE
EV_WM_TIMER
EV_COMMAND(101, CmGoEntry)
END_RESPONSE_TABLE;

class TDerived : public TBase {
 public:
  void CmGo() override { g_calls.push_back("derived go"); }
  // This hides the base's EvTimer rather than overriding it, so TDerived needs its own EV_WM_TIMER
  // entry to be reached.
  void EvTimer(UINT id) { g_calls.push_back("derived timer " + std::to_string(id)); }
  void CmNotify(UINT code) { g_calls.push_back("notify " + std::to_string(code)); }
  DECLARE_RESPONSE_TABLE(TDerived);
};
DEFINE_RESPONSE_TABLE1(TDerived, TBase)
EV_WM_TIMER
EV_CHILD_NOTIFY_ALL_CODES(7, CmNotify)
END_RESPONSE_TABLE;

}  // namespace

TEST(ResponseTables, ADerivedTableOverridesAndChainsToItsBase) {
  g_calls.clear();
  TDerived w;
  ASSERT_TRUE(w.Create());
  // Creating the window may already have logged a size.
  g_calls.clear();
  SendMessage(w.HWindow, WM_TIMER, 5, 0);      // the derived entry
  // The width travels in the low word, so 40 is what the handler logs.
  SendMessage(w.HWindow, WM_SIZE, 0, MAKELONG(40, 30));  // the base's entry
  SendMessage(w.HWindow, WM_COMMAND, 101, 0);  // a base entry calling a virtual member
  // Any non-null handle makes this a control's notification for EvCommand, so the window's own
  // will do. Code 3 has no entry of its own and reaches CmNotify through the all-codes entry for
  // id 7.
  SendMessage(w.HWindow, WM_COMMAND, 7, MAKELONG(HandleValue(w.HWindow), 3));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"derived timer 5", "base size 40", "derived go",
                                                "notify 3"}));
  // Unhandled messages take the window's defaults.
  SetWindowText(w.HWindow, "Renamed");
  EXPECT_EQ(w.GetWindowText(), "Renamed");
  EXPECT_EQ(TWindow::GetWindowPtr(w.HWindow), &w);
}

TEST(Windows, ChildrenAreCreatedWithTheParentAndDeletedWithIt) {
  auto* parent = new TBase;
  // Both controls join the parent's child list, so the test deletes only the parent.
  auto* button = new TButton(parent, 12, "Go", 5, 5, 60, 20, true);
  auto* edit = new TEdit(parent, 13, "text", 5, 30, 60, 20, 20);
  ASSERT_TRUE(parent->Create());
  ASSERT_TRUE(button->IsWindow());
  EXPECT_EQ(GetDlgCtrlID(button->HWindow), 12);
  // The low four bits of a button's style hold its type.
  EXPECT_EQ(GetWindowLong(button->HWindow, GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
  EXPECT_EQ(edit->GetText(), "text");
  EXPECT_EQ(parent->ChildWithId(13), edit);
  HWND b = button->HWindow;
  // A click on the button is a command of the parent: BN_CLICKED is code 0.
  g_calls.clear();
  // EvCommand goes by the id in wParam, not by the real id of the button, so 101 finds TBase's
  // entry although the button is number 12.
  SendMessage(parent->HWindow, WM_COMMAND, 101, MAKELONG(HandleValue(b), BN_CLICKED));
  EXPECT_EQ(g_calls, std::vector<std::string>{"base go"});
  HWND p = parent->HWindow;
  delete parent;
  EXPECT_FALSE(IsWindow(p));
  EXPECT_FALSE(IsWindow(b));
}

namespace {

// Records which drawing action arrived, so the test can tell a focus change from a full redraw.
class TOwnerDrawn : public TButton {
 public:
  using TButton::TButton;
  void ODADrawEntire(DRAWITEMSTRUCT& item) override { actions.push_back(item.itemAction); }
  void ODAFocus(DRAWITEMSTRUCT& item) override { actions.push_back(item.itemAction); }
  std::vector<UINT> actions;
};

}  // namespace

TEST(Windows, OwnerDrawingReachesTheControlObject) {
  TBase parent;
  auto* b = new TOwnerDrawn(&parent, 20, "", 0, 0, 40, 20);
  // Set before Create, which hands Attr.Style to CreateWindowEx.
  b->Attr.Style |= BS_OWNERDRAW;
  ASSERT_TRUE(parent.Create());
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = 20;
  // EvDrawItem finds the control's object by this handle; the id plays no part in its lookup.
  dis.hwndItem = b->HWindow;
  dis.itemAction = ODA_FOCUS;
  EXPECT_EQ(SendMessage(parent.HWindow, WM_DRAWITEM, 20, reinterpret_cast<LPARAM>(&dis)), 1);
  EXPECT_EQ(b->actions, std::vector<UINT>{ODA_FOCUS});
}

namespace {
HGDIOBJ CurrentPen(HDC dc) {
  // SelectObject returns the pen it replaces, so a stock pen is selected for a moment just to
  // learn the current one, which is then put back.
  HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN));
  SelectObject(dc, pen);
  return pen;
}
}  // namespace

TEST(DeviceContexts, SelectionsArePutBackAtTheEnd) {
  TBase w;
  ASSERT_TRUE(w.Create());
  HDC raw = GetDC(w.HWindow);
  HGDIOBJ firstPen = SelectObject(raw, GetStockObject(BLACK_PEN));
  SelectObject(raw, firstPen);
  {
    TDC dc(raw);
    // The pens are declared after dc and so destroyed before it. RestorePen must take blue out of
    // the DC first, as a pen should not be deleted while selected. It goes back past red to the
    // pen found at the start.
    TPen red(RGB(255, 0, 0));
    TPen blue(RGB(0, 0, 255));
    dc.SelectObject(red);
    dc.SelectObject(blue);
    EXPECT_EQ(CurrentPen(raw), blue.GetHandle());
    dc.RestorePen();
    EXPECT_EQ(CurrentPen(raw), firstPen) << "the first pen replaced";
  }
  ReleaseDC(w.HWindow, raw);
  TMemoryDC mem;
  EXPECT_TRUE(mem.IsOK());
  TBitmap bmp(mem, 8, 8);
  EXPECT_EQ(bmp.Size(), TSize(8, 8));
}

TEST(Geometry, RectanglesPointsAndSizes) {
  TRect r(10, 20, 50, 60);
  EXPECT_EQ(r.Width(), 40);
  // The left and top edges belong to the rectangle, the right and bottom ones do not.
  EXPECT_TRUE(r.Contains(TPoint(10, 20)));
  EXPECT_FALSE(r.Contains(TPoint(50, 60)));
  // The larger left and top with the smaller right and bottom: 40, 50, 50, 60. In the next check
  // the left edge would be 60 and the right 50, so nothing remains.
  EXPECT_EQ(r & TRect(40, 50, 100, 100), TRect(40, 50, 50, 60));
  EXPECT_TRUE((r & TRect(60, 60, 70, 70)).IsEmpty());
  // A negative amount shrinks each side: 10 + 2 = 12 and 50 - 2 = 48.
  EXPECT_EQ(r.InflatedBy(-2, -2), TRect(12, 22, 48, 58));
  RECT& plain = r;
  EXPECT_EQ(plain.right, 50);
}

TEST(Application, RunsItsMainWindowUntilQuit) {
  TApplication app("Test");
  EXPECT_EQ(GetApplicationObject(), &app);
  auto* main = new TBase;
  app.SetMainWindow(main);
  // Gives the loop an ordinary message to get through before the quit.
  PostMessage(HWND{}, WM_NULL, 0, 0);
  PostQuitMessage(7);
  EXPECT_EQ(app.Run(), 7);
  EXPECT_TRUE(main->IsWindow());
  // The temporary is an alias of a window main is already bound to, so it neither takes over the
  // registration nor destroys the window when it goes.
  EXPECT_EQ(TWindow(main->HWindow).GetParentO(), nullptr);
}
