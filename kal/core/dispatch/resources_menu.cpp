// The control menu "KalMenu" and the accelerator table "KalAccTable": the menu captions of
// the built-in commands, the menu's layout, and the keys that reach the commands.
#include <cstdint>

#include "core/library/report.h"
#include "vlplatform/resources.h"
#include "windows.h"

namespace kal {

namespace {

struct CommandCaption {
  uint16_t id;
  const char* caption;  // a tab separates the key text
};

// Every command the menu offers, with its caption as the menu shows it. (731 is the Font
// menu's "Style...", 732 the Paragraph menu's.)
constexpr CommandCaption kCaptions[] = {
    {615, "Insert Line &After\tF9"},
    {616, "Insert Line &Before\tCtrl+F5"},
    {617, "&Delete Line\tShift+F9"},
    {618, "&Split Line\tAlt+S"},
    {619, "&Join Line\tAlt+J"},
    {623, "Copy Line Block\tAlt+C"},
    {624, "Move Line Block\tAlt+M"},
    {625, "Select All\tCtrl+A"},
    {626, "New"},
    {627, "Open..."},
    {628, "Cut\tCtrl+X"},
    {629, "Copy\tCtrl+C"},
    {630, "Paste\tCtrl+V"},
    {631, "Paste Special..."},
    {632, "Embed Picture...\tAlt+F8"},
    {633, "&Search...\tF5"},
    {634, "Search &Forward\tCtrl+F"},
    {635, "Search &Backward\tCtrl+Shift+F"},
    {636, "&Replace...\tF6"},
    {637, "&Help"},
    {638, "&Undo...\tShift+F8"},
    {640, "&Save\tF3"},
    {641, "Save&As...\tShift+F3"},
    {642, "&Exit\tCtrl+F3"},
    {643, "&Print...\tF4"},
    {644, "Page &Layout..."},
    {645, "Printer &Setup...\tShift+F4"},
    {646, "&Jump...\tF10"},
    {647, "Normal\tAlt+0"},
    {648, "Bold\tCtrl+B"},
    {649, "Underline\tCtrl+U"},
    {650, "Italic\tCtrl+I"},
    {651, "Strike\tAlt+6"},
    {652, "Superscript\tAlt+4"},
    {653, "Subscript\tAlt+5"},
    {654, "Text Color..."},
    {655, "Fonts...\tAlt+F10"},
    {656, "Normal"},
    {657, "Center\tAlt+8"},
    {658, "Right Justify\tAlt+9"},
    {659, "Indent Left\tAlt+L"},
    {660, "Indent Right\tAlt+R"},
    {661, "Double Space"},
    {662, "Hanging Indent\tAlt+T"},
    {663, "Justify Both"},
    {666, "Clear Tab..."},
    {667, "Clear All Tabs"},
    {670, "&Page Break\tCtrl+Enter"},
    {671, "&Repaginate"},
    {672, "&Section Break"},
    {673, "&Edit Section..."},
    {674, "&Page Mode"},
    {675, "&Column Break"},
    {676, "Page Header/&Footer"},
    {677, "Edit Page Header/Footer"},
    {680, "&Ruler"},
    {681, "&Tool Bar"},
    {682, "&Status Ribbon"},
    {685, "Edit Picture..."},
    {686, "&Hidden Text"},
    {687, "Hidden\tCtrl+H"},
    {688, "Double Underline\tCtrl+D"},
    {689, "Protect"},
    {690, "&Protection Lock"},
    {691, "Border and Shading..."},
    {692, "Paragraph &Marker"},
    {693, "Ole Object..."},
    {694, "Insert &Table"},
    {695, "&Insert Row"},
    {696, "&Split Cell"},
    {697, "&Merge Cells"},
    {698, "&Delete Cells..."},
    {699, "Show &Gridlines"},
    {700, "&Row Position..."},
    {701, "Cell &Border..."},
    {702, "Cell S&hading..."},
    {703, "&Row Height..."},
    {704, "&Insert Column"},
    {710, "Hyper&link Cursor"},
    {711, "Background Color..."},
    {717, "&Print Preview"},
    {718, "Frame"},
    {719, "Page Number"},
    {720, "Paragraph Spacing..."},
    {721, "Footnote..."},
    {722, "Edit Footnote text"},
    {723, "Keep Together"},
    {724, "Keep with Next"},
    {725, "Boxed"},
    {726, "Drawing Object..."},
    {727, "Edit Ole Object"},
    {728, "Snap to &Grid"},
    {729, "Bullet"},
    {730, "Edit Style..."},
    {731, "Style..."},
    {732, "Style..."},
    {733, "Zoom..."},
    {734, "Set Tab..."},
    {735, "Vertical Base Position..."},
    {736, "Edit Drawing Object..."},
    {737, "Background Picture"},
    {738, "Link Picture...\tAlt+F8"},
    {739, "Fitted View"},
    {740, "Non-breaking Space"},
    {741, "&Spell Check"},
    {742, "Hyperlink\tAlt+H"},
    {743, "Widow/Orphan Control"},
    {744, "Page Border"},
    {746, "Non-breaking Dash"},
};

struct AccelKey {
  uint16_t key;
  uint8_t flags;
  uint16_t command;
};

// The movement keys come both without and with Shift: the Shift form extends the selection.
constexpr AccelKey kAccelerators[] = {
    {VK_PRIOR, FVIRTKEY | FNOINVERT, 600},                      // PageUp
    {VK_PRIOR, FVIRTKEY | FNOINVERT | FSHIFT, 600},             // Shift+PageUp
    {VK_NEXT, FVIRTKEY | FNOINVERT, 601},                       // PageDown
    {VK_NEXT, FVIRTKEY | FNOINVERT | FSHIFT, 601},              // Shift+PageDown
    {VK_UP, FVIRTKEY | FNOINVERT, 602},                         // Up
    {VK_UP, FVIRTKEY | FNOINVERT | FSHIFT, 602},                // Shift+Up
    {VK_DOWN, FVIRTKEY | FNOINVERT, 603},                       // Down
    {VK_DOWN, FVIRTKEY | FNOINVERT | FSHIFT, 603},              // Shift+Down
    {VK_LEFT, FVIRTKEY | FNOINVERT, 604},                       // Left
    {VK_LEFT, FVIRTKEY | FNOINVERT | FSHIFT, 604},              // Shift+Left
    {VK_RIGHT, FVIRTKEY | FNOINVERT, 605},                      // Right
    {VK_RIGHT, FVIRTKEY | FNOINVERT | FSHIFT, 605},             // Shift+Right
    {VK_DELETE, FVIRTKEY | FNOINVERT, 606},                     // Delete
    {VK_TAB, FVIRTKEY | FNOINVERT, 608},                        // Tab
    {'T', FVIRTKEY | FNOINVERT | FCONTROL, 608},                // Ctrl+T
    {VK_TAB, FVIRTKEY | FNOINVERT | FSHIFT, 609},               // Shift+Tab
    {VK_HOME, FVIRTKEY | FNOINVERT, 610},                       // Home
    {VK_HOME, FVIRTKEY | FNOINVERT | FSHIFT, 610},              // Shift+Home
    {VK_END, FVIRTKEY | FNOINVERT, 611},                        // End
    {VK_END, FVIRTKEY | FNOINVERT | FSHIFT, 611},               // Shift+End
    {VK_PRIOR, FVIRTKEY | FNOINVERT | FCONTROL, 612},           // Ctrl+PageUp
    {VK_PRIOR, FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 612},  // Shift+Ctrl+PageUp
    {VK_HOME, FVIRTKEY | FNOINVERT | FCONTROL, 612},            // Ctrl+Home
    {VK_HOME, FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 612},   // Shift+Ctrl+Home
    {VK_NEXT, FVIRTKEY | FNOINVERT | FCONTROL, 613},            // Ctrl+PageDown
    {VK_NEXT, FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 613},   // Shift+Ctrl+PageDown
    {VK_END, FVIRTKEY | FNOINVERT | FCONTROL, 613},             // Ctrl+End
    {VK_END, FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 613},    // Shift+Ctrl+End
    {VK_TAB, FVIRTKEY | FNOINVERT | FCONTROL, 614},             // Ctrl+Tab
    {VK_F9, FVIRTKEY | FNOINVERT, 615},                         // F9
    {VK_F5, FVIRTKEY | FNOINVERT | FCONTROL, 616},              // Ctrl+F5
    {VK_F9, FVIRTKEY | FNOINVERT | FSHIFT, 617},                // Shift+F9
    {'J', FVIRTKEY | FNOINVERT | FALT, 619},                    // Alt+J
    {VK_RIGHT, FVIRTKEY | FNOINVERT | FCONTROL, 620},           // Ctrl+Right
    {VK_RIGHT, FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 620},  // Shift+Ctrl+Right
    {VK_LEFT, FVIRTKEY | FNOINVERT | FCONTROL, 621},            // Ctrl+Left
    {VK_LEFT, FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 621},   // Shift+Ctrl+Left
    {VK_F8, FVIRTKEY | FNOINVERT, 622},                         // F8
    {'C', FVIRTKEY | FNOINVERT | FALT, 623},                    // Alt+C
    {'M', FVIRTKEY | FNOINVERT | FALT, 624},                    // Alt+M
    {'A', FVIRTKEY | FNOINVERT | FCONTROL, 625},                // Ctrl+A
    {'X', FVIRTKEY | FNOINVERT | FCONTROL, 628},                // Ctrl+X
    {VK_DELETE, FVIRTKEY | FNOINVERT | FSHIFT, 628},            // Shift+Delete
    {'C', FVIRTKEY | FNOINVERT | FCONTROL, 629},                // Ctrl+C
    {VK_INSERT, FVIRTKEY | FNOINVERT | FCONTROL, 629},          // Ctrl+Insert
    {'V', FVIRTKEY | FNOINVERT | FCONTROL, 630},                // Ctrl+V
    {VK_INSERT, FVIRTKEY | FNOINVERT | FSHIFT, 630},            // Shift+Insert
    {VK_F8, FVIRTKEY | FNOINVERT | FALT, 632},                  // Alt+F8
    {VK_F5, FVIRTKEY | FNOINVERT, 633},                         // F5
    {'F', FVIRTKEY | FNOINVERT | FCONTROL, 634},                // Ctrl+F
    {'F', FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 635},       // Ctrl+Shift+F
    {VK_F6, FVIRTKEY | FNOINVERT, 636},                         // F6
    {VK_F1, FVIRTKEY | FNOINVERT, 637},                         // F1
    {VK_F8, FVIRTKEY | FNOINVERT | FSHIFT, 638},                // Shift+F8
    {VK_BACK, FVIRTKEY | FNOINVERT | FALT, 638},                // Alt+Backspace
    {'Z', FVIRTKEY | FNOINVERT | FCONTROL, 638},                // Ctrl+Z
    {VK_INSERT, FVIRTKEY | FNOINVERT, 639},                     // Insert
    {VK_F3, FVIRTKEY | FNOINVERT, 640},                         // F3
    {VK_F3, FVIRTKEY | FNOINVERT | FSHIFT, 641},                // Shift+F3
    {VK_F3, FVIRTKEY | FNOINVERT | FCONTROL, 642},              // Ctrl+F3
    {VK_F4, FVIRTKEY | FNOINVERT, 643},                         // F4
    {VK_F4, FVIRTKEY | FNOINVERT | FSHIFT, 645},                // Shift+F4
    {VK_F10, FVIRTKEY | FNOINVERT, 646},                        // F10
    {'0', FVIRTKEY | FNOINVERT | FALT, 647},                    // Alt+0
    {'B', FVIRTKEY | FNOINVERT | FCONTROL, 648},                // Ctrl+B
    {'U', FVIRTKEY | FNOINVERT | FCONTROL, 649},                // Ctrl+U
    {'I', FVIRTKEY | FNOINVERT | FCONTROL, 650},                // Ctrl+I
    {'6', FVIRTKEY | FNOINVERT | FALT, 651},                    // Alt+6
    {'4', FVIRTKEY | FNOINVERT | FALT, 652},                    // Alt+4
    {'5', FVIRTKEY | FNOINVERT | FALT, 653},                    // Alt+5
    {'7', FVIRTKEY | FNOINVERT | FALT, 654},                    // Alt+7
    {VK_F10, FVIRTKEY | FNOINVERT | FALT, 655},                 // Alt+F10
    {'8', FVIRTKEY | FNOINVERT | FALT, 657},                    // Alt+8
    {'9', FVIRTKEY | FNOINVERT | FALT, 658},                    // Alt+9
    {'L', FVIRTKEY | FNOINVERT | FALT, 659},                    // Alt+L
    {'R', FVIRTKEY | FNOINVERT | FALT, 660},                    // Alt+R
    {'T', FVIRTKEY | FNOINVERT | FALT, 662},                    // Alt+T
    {VK_RETURN, FVIRTKEY | FNOINVERT | FCONTROL, 670},          // Ctrl+Enter
    {'H', FVIRTKEY | FNOINVERT | FCONTROL, 687},                // Ctrl+H
    {'D', FVIRTKEY | FNOINVERT | FCONTROL, 688},                // Ctrl+D
    {'3', FVIRTKEY | FNOINVERT | FALT, 689},                    // Alt+3
    {VK_UP, FVIRTKEY | FNOINVERT | FCONTROL, 715},              // Ctrl+Up
    {VK_UP, FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 715},     // Shift+Ctrl+Up
    {VK_DOWN, FVIRTKEY | FNOINVERT | FCONTROL, 716},            // Ctrl+Down
    {VK_DOWN, FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 716},   // Shift+Ctrl+Down
    {'B', FVIRTKEY | FNOINVERT | FALT, 729},                    // Alt+B
    {'S', FVIRTKEY | FNOINVERT | FALT, 730},                    // Alt+S
    {'1', FVIRTKEY | FNOINVERT | FALT, 731},                    // Alt+1
    {'2', FVIRTKEY | FNOINVERT | FALT, 732},                    // Alt+2
    {'H', FVIRTKEY | FNOINVERT | FALT, 742},                    // Alt+H
    {VK_BACK, FVIRTKEY | FNOINVERT | FCONTROL, 745},            // Ctrl+Backspace
};

const char* CaptionOf(uint16_t id) {
  for (const CommandCaption& c : kCaptions)
    if (c.id == id) return c.caption;
  return "";
}

void Command(platform::res::MenuBuilder& m, uint16_t id) { m.Item(CaptionOf(id), id); }

platform::res::Bytes BuildMenu() {
  platform::res::MenuBuilder m;
  m.Popup("&File");
  Command(m, 626);
  Command(m, 627);
  Command(m, 640);
  Command(m, 641);
  m.Separator();
  Command(m, 644);
  Command(m, 645);
  Command(m, 643);
  Command(m, 717);
  m.Separator();
  Command(m, 642);
  m.EndPopup();
  m.Popup("&Edit");
  Command(m, 628);
  Command(m, 629);
  Command(m, 630);
  Command(m, 631);
  m.Separator();
  Command(m, 685);
  Command(m, 638);
  m.Separator();
  Command(m, 625);
  m.Separator();
  Command(m, 671);
  Command(m, 673);
  Command(m, 730);
  m.Popup("&Edit Frame/Drawing Object");
  Command(m, 736);
  Command(m, 735);
  m.EndPopup();
  m.Separator();
  m.Popup("&Table");
  Command(m, 694);
  m.Separator();
  Command(m, 695);
  Command(m, 704);
  Command(m, 697);
  Command(m, 696);
  Command(m, 698);
  m.Separator();
  Command(m, 700);
  Command(m, 703);
  Command(m, 701);
  Command(m, 702);
  m.Separator();
  Command(m, 699);
  m.EndPopup();
  m.Separator();
  Command(m, 623);
  Command(m, 624);
  m.Separator();
  Command(m, 677);
  Command(m, 722);
  Command(m, 727);
  m.Separator();
  m.Popup("&Line Edit...");
  Command(m, 615);
  Command(m, 616);
  Command(m, 617);
  m.Separator();
  Command(m, 619);
  Command(m, 618);
  m.EndPopup();
  m.EndPopup();
  m.Popup("&View");
  Command(m, 674);
  Command(m, 739);
  m.Separator();
  Command(m, 680);
  Command(m, 681);
  Command(m, 682);
  Command(m, 692);
  m.Separator();
  Command(m, 686);
  Command(m, 710);
  m.Separator();
  Command(m, 676);
  Command(m, 744);
  m.Separator();
  Command(m, 733);
  m.EndPopup();
  m.Popup("&Insert");
  m.Popup("&Insert Break...");
  Command(m, 670);
  Command(m, 672);
  Command(m, 675);
  m.EndPopup();
  m.Separator();
  Command(m, 632);
  Command(m, 738);
  Command(m, 693);
  m.Separator();
  Command(m, 718);
  Command(m, 726);
  m.Separator();
  Command(m, 719);
  Command(m, 721);
  m.Separator();
  Command(m, 740);
  Command(m, 746);
  m.EndPopup();
  m.Popup("Fo&nt");
  Command(m, 647);
  m.Separator();
  Command(m, 648);
  Command(m, 649);
  Command(m, 688);
  Command(m, 650);
  Command(m, 652);
  Command(m, 653);
  Command(m, 651);
  m.Separator();
  Command(m, 655);
  Command(m, 731);
  m.Separator();
  Command(m, 654);
  Command(m, 711);
  Command(m, 687);
  Command(m, 725);
  Command(m, 689);
  Command(m, 742);
  m.EndPopup();
  m.Popup("&Paragraph");
  Command(m, 656);
  m.Separator();
  Command(m, 657);
  Command(m, 658);
  Command(m, 663);
  Command(m, 661);
  m.Separator();
  Command(m, 659);
  Command(m, 660);
  Command(m, 662);
  m.Separator();
  Command(m, 723);
  Command(m, 724);
  Command(m, 743);
  m.Separator();
  Command(m, 691);
  Command(m, 720);
  Command(m, 729);
  m.Separator();
  Command(m, 734);
  Command(m, 666);
  Command(m, 667);
  m.Separator();
  Command(m, 732);
  m.EndPopup();
  m.Popup("&Other");
  Command(m, 633);
  Command(m, 634);
  Command(m, 635);
  Command(m, 636);
  m.Separator();
  Command(m, 646);
  Command(m, 690);
  Command(m, 728);
  Command(m, 737);
  m.Separator();
  Command(m, 741);
  m.EndPopup();
  Command(m, 637);
  return m.Build();
}

platform::res::Bytes BuildAccelerators() {
  platform::res::AcceleratorBuilder a;
  for (const AccelKey& k : kAccelerators) a.Key(k.key, k.command, k.flags);
  return a.Build();
}

}  // namespace

void RegisterMenuResources(HINSTANCE instance) {
  platform::res::AddResource(instance, RT_MENU, "KalMenu", BuildMenu());
  platform::res::AddResource(instance, RT_ACCELERATOR, "KalAccTable", BuildAccelerators());
}

}  // namespace kal
