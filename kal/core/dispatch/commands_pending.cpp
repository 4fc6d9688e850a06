// Call points of the commands whose routines belong to code not built yet (pages and
// printing, objects and pictures, search, the speller). The menu
// and KALMENUENABLE already grey and check them by their rules; running one does nothing
// until its code replaces the call point here.
#include "core/dispatch/command_routines.h"

namespace kal {

// Pictures and objects.
int16_t PasteSpecial(WindowState*) { return 0; }
int16_t EmbedPictureCommand(WindowState*) { return 0; }
int16_t LinkPictureCommand(WindowState*) { return 0; }
int16_t EditPicture(WindowState*) { return 0; }
int16_t InsertObject(WindowState*) { return 0; }
int16_t EditOleObjectCommand(WindowState*) { return 0; }
// Search and replace.
int16_t SearchDialog(WindowState*) { return 0; }
int16_t SearchAgainForward(WindowState*) { return 0; }
int16_t SearchAgainBackward(WindowState*) { return 0; }
int16_t ReplaceDialog(WindowState*) { return 0; }
// Pages, sections, frames and drawing objects.
int16_t PageLayoutDialog(WindowState*) { return 0; }
int16_t JumpDialog(WindowState*) { return 0; }
int16_t EditSectionCommand(WindowState*) { return 0; }
int16_t TogglePageBorder(WindowState*) { return 0; }
int16_t InsertFrameCommand(WindowState*) { return 0; }
int16_t InsertDrawObjectCommand(WindowState*) { return 0; }
int16_t FrameYBaseCommand(WindowState*) { return 0; }
int16_t ObjectAttribCommand(WindowState*) { return 0; }
// Tool bar, hypertext, footnotes, background picture and the speller.
int16_t ToggleToolBar(WindowState*) { return 0; }
int16_t InsertPageNumber(WindowState*) { return 0; }
int16_t InsertFootnoteCommand(WindowState*) { return 0; }
int16_t BackgroundPictureCommand(WindowState*) { return 0; }
int16_t CheckSpelling(WindowState*) { return 0; }

}  // namespace kal
