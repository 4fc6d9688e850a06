// The templates of the control's own dialogs, one row each: the resource name (the procedure's
// export name) and the template built from its controls.
#include "kal_dlg.h"
#include "core/library/report.h"
#include "vlplatform/resources.h"
#include "windows.h"

namespace kal {

namespace {

using platform::res::DialogBuilder;

// Builds the dialog templates in code and registers them with the module as RT_DIALOG resources.
// Each builder function starts a DialogBuilder with style, position, size and title, chains its
// controls onto it and returns it by value. kTemplates pairs these functions with resource names,
// and RegisterDialogResources walks that table, building and adding one template per row, so
// nothing is built before that call. The functions share no state, but several dialogs reuse the
// same control ids, so renumbering or retyping one touches more than one dialog.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

DialogBuilder FontParam() {
  // The numbers are x, y, width and height in dialog units, which scale with the dialog font, so
  // the layout holds only with the font set below. A drop-down combo's height includes its opened
  // list: the face box at y 16 with height 80 reaches 96, over the buttons at y 80, but only while
  // it is open.
  DialogBuilder d(kDialogStyle, 20, 20, 180, 100, "Font Selection");
  d.Font(8, "Helv")
      .Label("Face Name", -1, 8, 6, 100, 8)
      .ComboBox(IDC_FONT_FACE, 8, 16, 110, 80,
                CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP)
      .Label("Point", -1, 126, 6, 40, 8)
      .ComboBox(IDC_FONT_SIZE, 126, 16, 44, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP)
      .DefPushButton("OK", IDOK, 32, 80, 50, 14)
      .PushButton("Cancel", IDCANCEL, 98, 80, 50, 14);
  // Returning the local by name lets it be moved or elided; the chain yields a reference, and
  // returning that would copy the builder.
  return d;
}

// The range in the label is only text; the template itself puts no limit on what is typed into the
// edit field.
DialogBuilder ZoomParam() {
  DialogBuilder d(kDialogStyle, 20, 20, 150, 60, "Zoom Parameter");
  d.Font(8, "Helv")
      .Label("Zoom Percent (25 to 200)", -1, 8, 10, 90, 8)
      .Edit(IDC_ZOOM_PERCENT, 100, 8, 28, 12)
      .Label("%", -1, 132, 10, 10, 8)
      .DefPushButton("OK", IDOK, 18, 38, 50, 14)
      .PushButton("Cancel", IDCANCEL, 82, 38, 50, 14);
  return d;
}

DialogBuilder ParaBoxParam() {
  // A three-state box can also be indeterminate, so code that reads these boxes has to expect
  // BST_INDETERMINATE besides checked and unchecked. The automatic style cycles through all three
  // states on clicks without help from the dialog procedure.
  constexpr DWORD kBox = BS_AUTO3STATE | WS_TABSTOP;
  DialogBuilder d(kDialogStyle, 20, 20, 170, 104, "Paragraph Box Parameters");
  d.Font(8, "Helv")
      .GroupBox("Border", -1, 6, 4, 100, 76)
      .CheckBox("Top", IDC_PARABOX_TOP, 12, 16, 40, 10, kBox | WS_GROUP)
      .CheckBox("Bottom", IDC_PARABOX_BOTTOM, 12, 30, 40, 10, kBox)
      .CheckBox("Left", IDC_PARABOX_LEFT, 12, 44, 40, 10, kBox)
      .CheckBox("Right", IDC_PARABOX_RIGHT, 12, 58, 40, 10, kBox)
      .CheckBox("Double Frame", IDC_PARABOX_DOUBLE, 54, 16, 50, 10, kBox)
      .CheckBox("Thick Frame", IDC_PARABOX_THICK, 54, 30, 50, 10, kBox)
      .Label("Shading %", -1, 114, 8, 50, 8)
      .Edit(IDC_PARABOX_SHADING, 114, 18, 30, 12)
      .DefPushButton("OK", IDOK, 24, 86, 50, 14)
      .PushButton("Cancel", IDCANCEL, 96, 86, 50, 14);
  return d;
}

// The three distances are plain edit fields, while "Exactly" is an ordinary two-state box, unlike
// the three-state boxes of ParaBoxParam.
DialogBuilder ParaSpaceParam() {
  DialogBuilder d(kDialogStyle, 20, 20, 170, 92, "Paragraph Spacing Parameters");
  d.Font(8, "Helv")
      .Label("Space Before (points)", -1, 8, 8, 100, 8)
      .Edit(IDC_PARASPACE_BEFORE, 112, 6, 30, 12)
      .Label("Space After (points)", -1, 8, 24, 100, 8)
      .Edit(IDC_PARASPACE_AFTER, 112, 22, 30, 12)
      .Label("Space Between Lines (points)", -1, 8, 40, 100, 8)
      .Edit(IDC_PARASPACE_LINES, 112, 38, 30, 12)
      .CheckBox("Exactly", IDC_PARASPACE_EXACTLY, 112, 54, 50, 10, BS_AUTOCHECKBOX | WS_TABSTOP)
      .DefPushButton("OK", IDOK, 24, 72, 50, 14)
      .PushButton("Cancel", IDCANCEL, 96, 72, 50, 14);
  return d;
}

// Holds two independent radio sets, tab type and leader. WS_GROUP on "Left" and again on "None"
// separates them: automatic radio buttons clear the others of their group, so without the second
// WS_GROUP choosing a leader would clear the chosen type. The group boxes only draw frames and do
// not separate anything. The position label has an id of its own, not -1, so its text can be
// changed at run time.
DialogBuilder SetTabParam() {
  constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
  DialogBuilder d(kDialogStyle, 20, 20, 190, 110, "Set a Tab Position");
  d.Font(8, "Helv")
      .Label("Tab position in Inches", IDC_TAB_LABEL, 8, 6, 90, 8)
      .ComboBox(IDC_TAB_POSITIONS, 8, 16, 60, 70,
                CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP)
      .GroupBox("Type", -1, 76, 4, 50, 76)
      .RadioButton("Left", IDC_TAB_LEFT, 82, 16, 40, 10, kRadio | WS_GROUP | WS_TABSTOP)
      .RadioButton("Right", IDC_TAB_RIGHT, 82, 30, 40, 10, kRadio)
      .RadioButton("Center", IDC_TAB_CENTER, 82, 44, 40, 10, kRadio)
      .RadioButton("Decimal", IDC_TAB_DECIMAL, 82, 58, 40, 10, kRadio)
      .GroupBox("Leader", -1, 132, 4, 52, 76)
      .RadioButton("None", IDC_TAB_NONE, 138, 16, 42, 10, kRadio | WS_GROUP | WS_TABSTOP)
      .RadioButton("Dots", IDC_TAB_DOTS, 138, 30, 42, 10, kRadio)
      .RadioButton("Hyphens", IDC_TAB_HYPHENS, 138, 44, 42, 10, kRadio)
      .RadioButton("Underline", IDC_TAB_UNDERLINE, 138, 58, 42, 10, kRadio)
      .DefPushButton("OK", IDOK, 34, 90, 50, 14)
      .PushButton("Cancel", IDCANCEL, 106, 90, 50, 14);
  return d;
}

// IDC_TAB_POSITIONS is a list box here but a combo box in SetTabParam. The two take different
// messages (LB_ against CB_), so code written for one dialog's control does not work on the
// other's.
DialogBuilder ClearTabParam() {
  DialogBuilder d(kDialogStyle, 20, 20, 120, 100, "Clear a Tab Position");
  d.Font(8, "Helv")
      .ListBox(IDC_TAB_POSITIONS, 8, 6, 104, 66)
      .DefPushButton("OK", IDOK, 6, 80, 50, 14)
      .PushButton("Cancel", IDCANCEL, 64, 80, 50, 14);
  return d;
}

DialogBuilder TableParam() {
  DialogBuilder d(kDialogStyle, 20, 20, 150, 66, "New Table Parameters");
  d.Font(8, "Helv")
      .Label("Number of Rows:", -1, 8, 8, 70, 8)
      .Edit(IDC_TABLE_ROWS, 84, 6, 30, 12)
      .Label("Number of Columns:", -1, 8, 24, 70, 8)
      .Edit(IDC_TABLE_COLS, 84, 22, 30, 12)
      .DefPushButton("OK", IDOK, 18, 44, 50, 14)
      .PushButton("Cancel", IDCANCEL, 82, 44, 50, 14);
  return d;
}

// Uses three of the ids that RangeButtons also uses, with other captions: "Delete Cells" is
// IDC_RANGE_SELECTED. There is no button for all cells, so IDC_RANGE_ALL_CELLS does not exist in
// this dialog.
DialogBuilder DeleteCellsParam() {
  constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
  DialogBuilder d(kDialogStyle, 20, 20, 130, 84, "Delete Table Cells");
  d.Font(8, "Helv")
      .RadioButton("Delete Cells", IDC_RANGE_SELECTED, 12, 8, 70, 10, kRadio | WS_GROUP | WS_TABSTOP)
      .RadioButton("Delete Columns", IDC_RANGE_COLUMNS, 12, 22, 70, 10, kRadio)
      .RadioButton("Delete Rows", IDC_RANGE_ROWS, 12, 36, 70, 10, kRadio)
      .DefPushButton("OK", IDOK, 8, 62, 50, 14)
      .PushButton("Cancel", IDCANCEL, 72, 62, 50, 14);
  return d;
}

// The two labels with ids can be reworded or hidden at run time, which a label numbered -1 does
// not allow by a unique id. The list shares IDC_STYLE_LIST with SelectStyleParam and is a list box
// in both.
DialogBuilder EditStyleParam() {
  constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
  DialogBuilder d(kDialogStyle, 20, 20, 200, 134, "Edit Stylesheet");
  d.Font(8, "Helv")
      .RadioButton("Paragraph Style", IDC_STYLE_PARA, 8, 6, 80, 10, kRadio | WS_GROUP | WS_TABSTOP)
      .RadioButton("Character Style", IDC_STYLE_CHAR, 100, 6, 80, 10, kRadio)
      .Label("Select a style to edit", IDC_STYLE_LIST_LABEL, 8, 20, 120, 8)
      .ListBox(IDC_STYLE_LIST, 8, 30, 184, 50)
      .CheckBox("Create new style", IDC_STYLE_CREATE, 8, 84, 90, 10, BS_AUTOCHECKBOX | WS_TABSTOP)
      .Label("Style Name:", IDC_STYLE_NAME_LABEL, 8, 98, 44, 8)
      .Edit(IDC_STYLE_NAME, 54, 96, 138, 12)
      .DefPushButton("OK", IDOK, 44, 114, 50, 14)
      .PushButton("Cancel", IDCANCEL, 106, 114, 50, 14);
  return d;
}

DialogBuilder SelectStyleParam() {
  DialogBuilder d(kDialogStyle, 20, 20, 150, 100, "Select a Style");
  d.Font(8, "Helv")
      .ListBox(IDC_STYLE_LIST, 8, 6, 134, 66)
      .DefPushButton("OK", IDOK, 16, 80, 50, 14)
      .PushButton("Cancel", IDCANCEL, 84, 80, 50, 14);
  return d;
}

// The four range buttons of the table dialogs in their group, from (x, y) down.
DialogBuilder& RangeButtons(DialogBuilder& d, int x, int y) {
  // WS_GROUP and WS_TABSTOP go on the first button only, which makes the four one set. The set
  // runs on until the next control with WS_GROUP, so a caller that adds more radio buttons must
  // start them with WS_GROUP.
  constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
  // The builder passed in is returned, so the caller can go on chaining. From (6, 4) the buttons
  // stand at x 12 and y 16, 28, 40 and 52; the frame ends at x 76 and y 70, so callers place their
  // own controls from x 82 on and the push buttons at y 80.
  return d.GroupBox("Range", -1, x, y, 70, 66)
      .RadioButton("All Cells", IDC_RANGE_ALL_CELLS, x + 6, y + 12, 58, 10,
                   kRadio | WS_GROUP | WS_TABSTOP)
      .RadioButton("Selected Cells", IDC_RANGE_SELECTED, x + 6, y + 24, 58, 10, kRadio)
      .RadioButton("Columns", IDC_RANGE_COLUMNS, x + 6, y + 36, 58, 10, kRadio)
      .RadioButton("Rows", IDC_RANGE_ROWS, x + 6, y + 48, 58, 10, kRadio);
}

DialogBuilder CellBorderParam() {
  DialogBuilder d(kDialogStyle, 20, 20, 176, 100, "Set Cell Border");
  // The chain breaks here because RangeButtons is a free function that takes the builder as an
  // argument; the next statement picks the chain up again from its result.
  d.Font(8, "Helv");
  RangeButtons(d, 6, 4)
      .GroupBox("Border Width (Twips)", -1, 82, 4, 88, 66)
      .Label("Top", -1, 88, 16, 34, 8)
      .Edit(IDC_CELLBORDER_TOP, 126, 14, 36, 12)
      .Label("Bottome", -1, 88, 30, 34, 8)
      .Edit(IDC_CELLBORDER_BOTTOM, 126, 28, 36, 12)
      .Label("Left", -1, 88, 44, 34, 8)
      .Edit(IDC_CELLBORDER_LEFT, 126, 42, 36, 12)
      .Label("Right", -1, 88, 58, 34, 8)
      .Edit(IDC_CELLBORDER_RIGHT, 126, 56, 36, 12)
      .DefPushButton("OK", IDOK, 30, 80, 50, 14)
      .PushButton("Cancel", IDCANCEL, 96, 80, 50, 14);
  return d;
}

DialogBuilder CellShadingParam() {
  DialogBuilder d(kDialogStyle, 20, 20, 170, 100, "Cell Shading Parameters");
  d.Font(8, "Helv");
  RangeButtons(d, 6, 4)
      .Label("Shading Percentage", -1, 84, 16, 80, 8)
      .Edit(IDC_CELLSHADING_PERCENT, 84, 28, 36, 12)
      .DefPushButton("OK", IDOK, 26, 80, 50, 14)
      .PushButton("Cancel", IDCANCEL, 94, 80, 50, 14);
  return d;
}

// The twips label carries an id, so it can be changed or disabled along with its edit field. A
// twip is a twentieth of a point: 240 is 12 points.
DialogBuilder RowHeightParam() {
  constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
  DialogBuilder d(kDialogStyle, 20, 20, 176, 110, "Row Height Parameters");
  d.Font(8, "Helv")
      .GroupBox("Height", -1, 6, 4, 70, 54)
      .RadioButton("Auto", IDC_ROWHEIGHT_AUTO, 12, 16, 58, 10, kRadio | WS_GROUP | WS_TABSTOP)
      .RadioButton("Minimum", IDC_ROWHEIGHT_MINIMUM, 12, 28, 58, 10, kRadio)
      .RadioButton("Exact", IDC_ROWHEIGHT_EXACT, 12, 40, 58, 10, kRadio)
      .Label("Height (twips)", IDC_ROWHEIGHT_LABEL, 84, 16, 60, 8)
      .Edit(IDC_ROWHEIGHT_TWIPS, 84, 28, 40, 12)
      .CheckBox("Apply to all rows in the current table", IDC_RANGE_ALL_ROWS, 6, 64, 164, 10,
                BS_AUTOCHECKBOX | WS_TABSTOP)
      .DefPushButton("OK", IDOK, 30, 88, 50, 14)
      .PushButton("Cancel", IDCANCEL, 96, 88, 50, 14);
  return d;
}

// IDC_RANGE_ALL_ROWS is the same id as the check box in RowHeightParam, and a two-state check box
// in both.
DialogBuilder RowPositionParam() {
  constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
  DialogBuilder d(kDialogStyle, 20, 20, 170, 96, "Table Row Position Parameters");
  d.Font(8, "Helv")
      .RadioButton("Left Justified", IDC_ROWPOS_LEFT, 12, 8, 80, 10,
                   kRadio | WS_GROUP | WS_TABSTOP)
      .RadioButton("Centered", IDC_ROWPOS_CENTERED, 12, 20, 80, 10, kRadio)
      .RadioButton("Right Justified", IDC_ROWPOS_RIGHT, 12, 32, 80, 10, kRadio)
      .CheckBox("All Rows in the Table", IDC_RANGE_ALL_ROWS, 12, 50, 120, 10,
                BS_AUTOCHECKBOX | WS_TABSTOP)
      .DefPushButton("OK", IDOK, 26, 74, 50, 14)
      .PushButton("Cancel", IDCANCEL, 94, 74, 50, 14);
  return d;
}

DialogBuilder CellWidthFlagParam() {
  constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
  DialogBuilder d(kDialogStyle, 20, 20, 250, 100, "Cell Width Type");
  d.Font(8, "Helv");
  // The range buttons come first, so "Best Fit" needs its own WS_GROUP; without it, choosing a
  // width type would clear the chosen range.
  RangeButtons(d, 6, 4)
      .GroupBox("Cell Width", -1, 82, 4, 162, 54)
      .RadioButton("Best Fit", IDC_CELLWIDTH_BEST_FIT, 88, 16, 150, 10,
                   kRadio | WS_GROUP | WS_TABSTOP)
      .RadioButton("Current Width", IDC_CELLWIDTH_CURRENT, 88, 28, 150, 10, kRadio)
      .RadioButton("Current Width as Percentage of the Table Width", IDC_CELLWIDTH_PERCENT, 88,
                   40, 150, 10, kRadio)
      .DefPushButton("OK", IDOK, 64, 80, 50, 14)
      .PushButton("Cancel", IDCANCEL, 136, 80, 50, 14);
  return d;
}

// Modeless and without caption: shown while a job prints, Cancel stops it.
DialogBuilder PrintAbortParam() {
  // Leaves out kDialogStyle, and with it the caption and system menu. WS_VISIBLE shows the dialog
  // as soon as it is created, without a ShowWindow call. The page number label starts empty and
  // has an id so that it can be filled in.
  DialogBuilder d(DS_MODALFRAME | WS_POPUP | WS_VISIBLE, 40, 40, 120, 60, "");
  d.Font(8, "Helv")
      .Label("Printing in Progress...", -1, 10, 6, 100, 8)
      .Label("Page: ", -1, 10, 20, 30, 8)
      .Label("", IDC_PRINTABORT_PAGE, 40, 20, 40, 8)
      .DefPushButton("Cancel", IDCANCEL, 35, 38, 50, 14);
  return d;
}

// Holds a function pointer, not a finished template, so the table can be constexpr.
struct TemplateRow {
  const char* name;
  DialogBuilder (*build)();
};

// A new dialog needs a row here as well as its function; without the row it is never registered.
constexpr TemplateRow kTemplates[] = {
    {"FONTPARAM", FontParam},       {"ZOOMPARAM", ZoomParam},
    {"PARABOXPARAM", ParaBoxParam}, {"PARASPACEPARAM", ParaSpaceParam},
    {"SETTABPARAM", SetTabParam},   {"CLEARTABPARAM", ClearTabParam},
    {"TABLEPARAM", TableParam},     {"DELETECELLSPARAM", DeleteCellsParam},
    {"EDITSTYLEPARAM", EditStyleParam}, {"SELECTSTYLEPARAM", SelectStyleParam},
    {"CELLBORDERPARAM", CellBorderParam},
    {"CELLSHADINGPARAM", CellShadingParam},
    {"ROWHEIGHTPARAM", RowHeightParam},
    {"ROWPOSITIONPARAM", RowPositionParam},
    {"CELLWIDTHFLAGPARAM", CellWidthFlagParam},
    {"PRINTABORTPARAM", PrintAbortParam},
};

}  // namespace

void RegisterDialogResources(HINSTANCE instance) {
  // The builder is a temporary that lives until AddResource returns.
  for (const TemplateRow& row : kTemplates)
    platform::res::AddResource(instance, RT_DIALOG, row.name, row.build().Build());
}

}  // namespace kal
