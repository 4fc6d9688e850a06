// The message table: every code the library reports, with its text exactly as the user
// sees it and KALGETLASTMESSAGE returns it. Codes are stable; 134 to 199 have no text.
#include "core/library/library_state.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"

namespace kal {

namespace {

// Ties each message code to the text a user reads, in a table held in code order and checked for
// that while compiling. MessageText answers a text straight from the table by index, while
// FillMessageTexts copies the text pointers into the library state, where ReportError and
// KALGETLASTMESSAGE pick them up. The fill therefore has to run before the first report that
// should show its text. The texts are string literals, so neither path allocates or frees
// anything, and the pointers handed out stay valid while the library is loaded.
struct Message {
  // Has to equal the entry's index in kMessages; 16 bits wide like the codes ReportError takes and
  // KALGETLASTMESSAGE answers.
  int16_t code;
  // A literal with static lifetime, handed to callers by pointer: nobody may free it or write to
  // it.
  const char* text;
};

// The order here is the numbering: the first entry is code 0, and kMsgOutOfMemory stands at index
// 108, the number the allocators report. A new message goes at the end, together with its constant
// and a larger kMessageCodes; one put in the middle would shift the index of every entry after it
// and stop the build. KALGETLASTMESSAGE copies at most 79 characters and the terminator, so a
// longer text would reach the host cut short.
constexpr Message kMessages[] = {
    {kMsgNoUserError, "No User Error"},
    {kMsgInvalidBitmapFile, "Invalid Bitmap File"},
    {kMsgInvalidFootnoteMarker, "A space or an invalid character in the footnote marker!"},
    {kMsgObjectSizeError, "Object Size Error"},
    {kMsgInvalidPrinterDriver, "Invalid Printer Driver"},
    {kMsgCellTableMissing, "Cell Table data missing or cell table allocation error."},
    {kMsgCellWithoutRow, "Table Cell found without Table Row!"},
    {kMsgCharStyleNameInUse, "This name is already in use by a Character style. Select New Name"},
    {kMsgCharFormatMissing, "Some Character Formatting data missing."},
    {kMsgClipboardBusy, "Clipboard in use by another application"},
    {kMsgClipboardReadError, "Error retrieving the clipboard data"},
    {kMsgClipboardFormatMissing, "Clipboard does not contain Specified Formatted Data"},
    {kMsgMergeFieldCountMismatch,
     "Field name count must be equal to Field Data count! Mail Merge Error"},
    {kMsgCreateNewFileQuestion, "File Does Not Exist, Create a New File?"},
    {kMsgBackwardSearchEnd, "End of Backward Search"},
    {kMsgForwardSearchEnd, "End of Forward Search"},
    {kMsgListBoxStringError, "Error adding string to listbox"},
    {kMsgListBoxValueError, "Error adding value to listbox"},
    {kMsgDataAdviseError, "Error setting the data advise connection"},
    {kMsgAdviseSinkError, "AdviseSink Creation Error!"},
    {kMsgBlockSizeError, "Block Size Error"},
    {kMsgBitmapCreateError, "Error Creating the Bitmap."},
    {kMsgControlWindowCreateError, "Error creating the control window"},
    {kMsgDataObjectError, "Error retrieving data object"},
    {kMsgDibCreateError, "Error Creating Device Independent Bitmap!"},
    {kMsgEndPageError, "Error finishing the page"},
    {kMsgEndDocError, "Error finishing printing"},
    {kMsgFileLengthError, "Error getting file length"},
    {kMsgFileOpenError, "Could Not Open the File."},
    {kMsgFileReadError, "File Read Error"},
    {kMsgFileSeekError, "Error in file seek"},
    {kMsgFileWriteError, "Error writing to file"},
    {kMsgProtectedSelection, "This selection contains protected text"},
    {kMsgSpellCheckOver, "Spell Checking Session Over"},
    {kMsgStyleSheetMissing, "Stylesheet Table data missing or stylesheet allocation error."},
    {kMsgTabTableMissing, "Tab Table data missing."},
    {kMsgTableArrayMissing, "Table array data missing or table allocation error."},
    {kMsgStyleNameWanted, "Specify a name for the new style"},
    {kMsgUndoEmpty, "UNDO Buffer Empty. UNDO Not Available"},
    {kMsgUnexpectedEndOfFile, "Unexpected End of File"},
    {kMsgSelectionAcrossHdrFtr, "Selection may not extend across header/footer and page text"},
    {kMsgSectionTableMissing, "Section Table data missing."},
    {kMsgFontCreateError, "Error Creating Font"},
    {kMsgFontSelectError, "Unable to select the font."},
    {kMsgBitmapInitError, "Error Initializing the Bitmap"},
    {kMsgOleInitError, "Error initializing OLE!"},
    {kMsgPrinterInitError, "Error Initializing the printer."},
    {kMsgProcInstanceError, "Can not create proc instance!"},
    {kMsgAcceleratorLoadError, "Unable to load the accelerator table."},
    {kMsgMailMergeError, "Error during mail merge!"},
    {kMsgBufferLockError, "Could Not Obtain Buffer Lock."},
    {kMsgMetafileDataError, "Error accessing meta file data"},
    {kMsgInvalidMetafileFile, "Invalid Windows Metafile File"},
    {kMsgMetafileCopyError, "Error copying metafile"},
    {kMsgMetafileDcError, "Error creating metafile DC"},
    {kMsgMetafileReadError, "Can not Read the Metafile"},
    {kMsgMetafileRecreateError, "Error recreating meta file"},
    {kMsgOleStorageDataError, "Error getting OLE storage data!"},
    {kMsgObjectSizeSaveIncomplete, "Error getting object size. File Save Incomplete!"},
    {kMsgObjectSizeUnknown, "Error getting object size!"},
    {kMsgClassIdWriteError, "Error writing class id"},
    {kMsgOleConversionError, "OLE data conversion error"},
    {kMsgOleLoadError, "OLE load error"},
    {kMsgOleSaveError, "Error saving the OLE object"},
    {kMsgUserTypeWriteError, "Error writing user type"},
    {kMsgInvalidOleVersion, "Invalid OLE version!"},
    {kMsgPenCreateError, "Unable to create control pens."},
    {kMsgInvalidPictureFormat, "Invalid Picture File Format!"},
    {kMsgPictureFileOpenError, "Can not Open the picture File"},
    {kMsgPictureFileReadError, "Error reading the picture file"},
    {kMsgPresentationDataError, "Error retrieving presentation data"},
    {kMsgClientSiteError, "Error creating client site!"},
    {kMsgPrintJobStartError, "Unable to Start the Print Job"},
    {kMsgOleStorageCreateError, "Error creating OLE storage!"},
    {kMsgOleStorageGetError, "Error retrieving the OLE storage"},
    {kMsgTextMetricsError, "Unable to get text metric for the font."},
    {kMsgViewObjectError, "Error retrieving view object"},
    {kMsgFileInfoMissing, "File Information data missing."},
    {kMsgFileInfoSignatureMissing, "File Information signature missing."},
    {kMsgFontTableIncomplete, "Font Table Incomplete!"},
    {kMsgValidNumberWanted, "Must Enter a Valid Number"},
    {kMsgPrintRectMissing,
     "The 'rect' variable may not be NULL when printing to a Windows' device context!"},
    {kMsgInvalidSectionData, "Invalid Section Data Encountered!"},
    {kMsgInvalidSelection, "Invalid Selection"},
    {kMsgHdrFtrLineKept, "Must keep atleast one header/footer line"},
    {kMsgLineTooLong, "Line Too Long!"},
    {kMsgLinesTruncated, "Line(s) truncated."},
    {kMsgMarginsTooLarge, "Margin(s) Too Large!"},
    {kMsgMaxLineExceeded, "Max Line Exceeded!"},
    {kMsgMergeDataTooLong, "Data too long! Data Merge Error."},
    {kMsgRowMarkerNotFound, "Row Marker Not Found! Can Not Split the Cell"},
    {kMsgHdrFtrDeleteWithBody, "Can not delete the header text with the body text"},
    {kMsgNotAKalDocument, "Not a valid KA document! Formatting Data Ignored"},
    {kMsgNoHighlightedBlock, "No Highlighted Block Found!"},
    {kMsgOleClassNotFound, "OLE class not found in the Registration Database!"},
    {kMsgHdrFtrRangePrinting, "Range printing not available in page header/footer editing mode!"},
    {kMsgServerNotFound, "The server application not found."},
    {kMsgStringNotFound, "String Not Found"},
    {kMsgEmptyMergeFieldName, "Zero length field name not allowed! Mail Merge Error."},
    {kMsgShareRequired, "Share Utility Required"},
    {kMsgClassNotRegistered, "Class Not Registered"},
    {kMsgCellTableFull, "Ran out of Cell table!"},
    {kMsgRtfCharStackFull, "Out of RTF character stack."},
    {kMsgCompatibleDcError, "Unable to create compatible DC."},
    {kMsgDisplayContextError, "Unable to allocate a Display Context."},
    {kMsgDragObjectTableFull, "Ran out of Drag Object Table!"},
    {kMsgFontTableFull, "Ran Out of Font/Picture/Object Table"},
    {kMsgRtfGroupTableFull, "Ran out of Group Table for RTF data"},
    {kMsgOutOfMemory, "Ran Out of Memory"},
    {kMsgParaTableFull, "Paragraph Table Exhausted!"},
    {kMsgParaFrameTableFull, "Paragraph Frame Table Exhausted!"},
    {kMsgValueOutOfRange, "Value Out of Range"},
    {kMsgRowTableFull, "Ran out of row table!"},
    {kMsgStyleSheetOutOfMemory, "Ran out of Memory for the Style Sheet Table!"},
    {kMsgTooManyTabs, "No more tab settings allowed"},
    {kMsgTabTableFull, "Tab Table Exhausted!"},
    {kMsgTaskTableFull, "Ran out of task table!"},
    {kMsgWindowSlotsFull, "Ran out of non-standard window slots."},
    {kMsgParaStyleNameInUse, "This name is already in use by a Paragraph style. Select New Name"},
    {kMsgParaFormatMissing, "Some Paragraph Formatting data missing."},
    {kMsgParaTableMissing, "Paragraph Table data missing."},
    {kMsgParaFrameTableMissing, "Paragraph Frame Table data missing."},
    {kMsgPrintAreaTooSmall, "Printing Area Too Small!"},
    {kMsgTextProtectionError, "Text Protection Error"},
    {kMsgReadAborted, "Read aborted"},
    {kMsgReplaceQuestion, "Replace This String?"},
    {kMsgSaveIncomplete, "Save not complete!"},
    {kMsgSaveChangesQuestion, "File Modified. Do You Wish to Save the Modifications?"},
    {kMsgSectionTableFull, "Section Table Full!"},
    {kMsgInvalidWindowHandle, "Invalid Window Handle"},
    {kMsgInvalidDllVersion, "Invalid KAL DLL version"},
    {kMsgDissimilarHtmlJoin, "This deletion joins dissimilar HTML paragraphs! Invalid action."},
    {kMsgNoFileHandles, "Not enough file handles available"},
    {kMsgFileAccessError, "Unable to access the file"},
};

// Catches a missing or extra entry. CodesInOrder and MessageText index up to kMessageCodes - 1,
// which is the last entry of the table only while both numbers agree.
static_assert(sizeof(kMessages) / sizeof(kMessages[0]) == kMessageCodes);

// Every entry stands at the index of its code, so a code finds its text directly.
constexpr bool CodesInOrder() {
  // The count check alone would let a swap or a duplicate through: with the entries of codes 13
  // and 14 exchanged, index 13 holds code 14 and the answer is false.
  for (int i = 0; i < kMessageCodes; i++)
    if (kMessages[i].code != i) return false;
  return true;
}
// Stops the build when an entry is out of place, since at run time MessageText would answer the
// text of another code without noticing.
static_assert(CodesInOrder());

}  // namespace

// Looks the code up in the table itself, not in the library's slots, so it works before
// FillMessageTexts has run. The caller has to handle null; ReportError and KALGETLASTMESSAGE,
// which read the slots, put an empty text in its place.
const char* MessageText(int16_t code) {
  // Codes are signed, so a negative one needs its own test. Code 133 is the last with a text; 134
  // and up answer null instead of reading past the table.
  if (code < 0 || code >= kMessageCodes) return nullptr;
  // No search is needed because index and code are the same number: 108 leads straight to "Ran Out
  // of Memory".
  return kMessages[code].text;
}

// Fills the library's text slots from the table; the slots past the table stay null.
void FillMessageTexts(LibraryState& lib) {
  // Clears the slots first, because the table reaches only codes 0 to 133 while the readers test
  // slots up to kMessageSlots - 1 for null. The loop variable is a reference; a copy would leave
  // the slots as they were.
  for (auto& slot : lib.messageTexts) slot = nullptr;
  // Stores the pointer only, not a copy of the text. The slot comes from m.code without a bounds
  // test, so messageTexts needs at least kMessageCodes slots.
  for (const Message& m : kMessages) lib.messageTexts[m.code] = m.text;
}

}  // namespace kal
