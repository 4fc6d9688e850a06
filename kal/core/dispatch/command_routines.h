// The routines and the grey and check rules that the command table names, by the area that
// keeps them.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"

namespace kal {

// ---- Typing keys and undo ----
int16_t InsertNoBreakSpace(WindowState* state);
int16_t InsertNoBreakDash(WindowState* state);
bool EditUndoable(const WindowState* state);
bool EditInsertable(const WindowState* state);
bool InsertOn(const WindowState* state);
bool OnNoBreakSpace(const WindowState* state);
bool OnNoBreakDash(const WindowState* state);

// ---- Cursor moves ----
int16_t PageUpKey(WindowState* state);
int16_t PageDownKey(WindowState* state);
int16_t PrevWordKey(WindowState* state);

// ---- Line commands and breaks ----
int16_t SplitLineCommand(WindowState* state);
int16_t PageBreakCommand(WindowState* state);
int16_t ColBreakCommand(WindowState* state);
int16_t SectBreakCommand(WindowState* state);
bool NoWrapLineEdit(const WindowState* state);
bool PageBreakEnabled(const WindowState* state);
bool SectBreakEnabled(const WindowState* state);
bool ColBreakEnabled(const WindowState* state);

// ---- Blocks and the clipboard ----
int16_t CopyLineBlock(WindowState* state);
int16_t MoveLineBlock(WindowState* state);
int16_t SelectAll(WindowState* state);
int16_t CutCommand(WindowState* state);
int16_t CopyCommand(WindowState* state);
int16_t PasteCommand(WindowState* state);
bool AnyBlock(const WindowState* state);
bool EditAnyBlock(const WindowState* state);
bool EditLineBlock(const WindowState* state);
bool PasteEnabled(const WindowState* state);         // edit, not on note, insertable, formats
bool PasteSpecialEnabled(const WindowState* state);  // ... with word wrap, special formats

// ---- Commands whose routines the page, table, object, search, speller, style and
// interchange code provide; until then each answers as its gate says and does nothing ----
int16_t NewDocumentCommand(WindowState* state);
int16_t OpenDocument(WindowState* state);
int16_t PasteSpecial(WindowState* state);
int16_t EmbedPictureCommand(WindowState* state);
int16_t LinkPictureCommand(WindowState* state);
int16_t SearchDialog(WindowState* state);
int16_t SearchAgainForward(WindowState* state);
int16_t SearchAgainBackward(WindowState* state);
int16_t ReplaceDialog(WindowState* state);
int16_t SaveDocumentAsCommand(WindowState* state);
int16_t PrintCommand(WindowState* state);
int16_t PageLayoutDialog(WindowState* state);
int16_t PrinterSetupCommand(WindowState* state);
int16_t JumpDialog(WindowState* state);
int16_t EditSectionCommand(WindowState* state);
int16_t TogglePageMode(WindowState* state);
int16_t ToggleToolBar(WindowState* state);
int16_t EditPicture(WindowState* state);
int16_t InsertObject(WindowState* state);
int16_t InsertTableCommand(WindowState* state);
int16_t InsertRowCommand(WindowState* state);
int16_t KalSplitCell(WindowState* state);
int16_t MergeCells(WindowState* state);
int16_t DeleteCellsCommand(WindowState* state);
int16_t ToggleGridLines(WindowState* state);
int16_t RowPositionCommand(WindowState* state);
int16_t CellBorderCommand(WindowState* state);
int16_t CellShadingCommand(WindowState* state);
int16_t RowHeightCommand(WindowState* state);
int16_t InsertColumnCommand(WindowState* state);
int16_t PrintPreviewCommand(WindowState* state);
int16_t InsertFrameCommand(WindowState* state);
int16_t InsertPageNumber(WindowState* state);
int16_t InsertFootnoteCommand(WindowState* state);
int16_t InsertDrawObjectCommand(WindowState* state);
int16_t EditOleObjectCommand(WindowState* state);
int16_t FrameYBaseCommand(WindowState* state);
int16_t ObjectAttribCommand(WindowState* state);
int16_t BackgroundPictureCommand(WindowState* state);
int16_t ToggleFittedView(WindowState* state);
int16_t CheckSpelling(WindowState* state);
int16_t TogglePageBorder(WindowState* state);

}  // namespace kal
