// The message table: every code the library reports, with its text exactly as the user
// sees it and KALGETLASTMESSAGE returns it. Codes are stable; 134 to 199 have no text.
#include "core/library/library_state.h"
#include "core/library/report.h"

namespace kal {

namespace {

struct Message {
  int16_t code;
  const char* text;
};

constexpr Message kMessages[] = {
    {0, "No User Error"},
    {1, "Invalid Bitmap File"},
    {2, "A space or an invalid character in the footnote marker!"},
    {3, "Object Size Error"},
    {4, "Invalid Printer Driver"},
    {5, "Cell Table data missing or cell table allocation error."},
    {6, "Table Cell found without Table Row!"},
    {7, "This name is already in use by a Character style. Select New Name"},
    {8, "Some Character Formatting data missing."},
    {9, "Clipboard in use by another application"},
    {10, "Error retrieving the clipboard data"},
    {11, "Clipboard does not contain Specified Formatted Data"},
    {12, "Field name count must be equal to Field Data count! Mail Merge Error"},
    {13, "File Does Not Exist, Create a New File?"},
    {14, "End of Backward Search"},
    {15, "End of Forward Search"},
    {16, "Error adding string to listbox"},
    {17, "Error adding value to listbox"},
    {18, "Error setting the data advise connection"},
    {19, "AdviseSink Creation Error!"},
    {20, "Block Size Error"},
    {21, "Error Creating the Bitmap."},
    {22, "Error creating the control window"},
    {23, "Error retrieving data object"},
    {24, "Error Creating Device Independent Bitmap!"},
    {25, "Error finishing the page"},
    {26, "Error finishing printing"},
    {27, "Error getting file length"},
    {28, "Could Not Open the File."},
    {29, "File Read Error"},
    {30, "Error in file seek"},
    {31, "Error writing to file"},
    {32, "This selection contains protected text"},
    {33, "Spell Checking Session Over"},
    {34, "Stylesheet Table data missing or stylesheet allocation error."},
    {35, "Tab Table data missing."},
    {36, "Table array data missing or table allocation error."},
    {37, "Specify a name for the new style"},
    {38, "UNDO Buffer Empty. UNDO Not Available"},
    {39, "Unexpected End of File"},
    {40, "Selection may not extend across header/footer and page text"},
    {41, "Section Table data missing."},
    {42, "Error Creating Font"},
    {43, "Unable to select the font."},
    {44, "Error Initializing the Bitmap"},
    {45, "Error initializing OLE!"},
    {46, "Error Initializing the printer."},
    {47, "Can not create proc instance!"},
    {48, "Unable to load the accelerator table."},
    {49, "Error during mail merge!"},
    {50, "Could Not Obtain Buffer Lock."},
    {51, "Error accessing meta file data"},
    {52, "Invalid Windows Metafile File"},
    {53, "Error copying metafile"},
    {54, "Error creating metafile DC"},
    {55, "Can not Read the Metafile"},
    {56, "Error recreating meta file"},
    {57, "Error getting OLE storage data!"},
    {58, "Error getting object size. File Save Incomplete!"},
    {59, "Error getting object size!"},
    {60, "Error writing class id"},
    {61, "OLE data conversion error"},
    {62, "OLE load error"},
    {63, "Error saving the OLE object"},
    {64, "Error writing user type"},
    {65, "Invalid OLE version!"},
    {66, "Unable to create control pens."},
    {67, "Invalid Picture File Format!"},
    {68, "Can not Open the picture File"},
    {69, "Error reading the picture file"},
    {70, "Error retrieving presentation data"},
    {71, "Error creating client site!"},
    {72, "Unable to Start the Print Job"},
    {73, "Error creating OLE storage!"},
    {74, "Error retrieving the OLE storage"},
    {75, "Unable to get text metric for the font."},
    {76, "Error retrieving view object"},
    {77, "File Information data missing."},
    {78, "File Information signature missing."},
    {79, "Font Table Incomplete!"},
    {80, "Must Enter a Valid Number"},
    {81, "The 'rect' variable may not be NULL when printing to a Windows' device context!"},
    {82, "Invalid Section Data Encountered!"},
    {83, "Invalid Selection"},
    {84, "Must keep atleast one header/footer line"},
    {85, "Line Too Long!"},
    {86, "Line(s) truncated."},
    {87, "Margin(s) Too Large!"},
    {88, "Max Line Exceeded!"},
    {89, "Data too long! Data Merge Error."},
    {90, "Row Marker Not Found! Can Not Split the Cell"},
    {91, "Can not delete the header text with the body text"},
    {92, "Not a valid KA document! Formatting Data Ignored"},
    {93, "No Highlighted Block Found!"},
    {94, "OLE class not found in the Registration Database!"},
    {95, "Range printing not available in page header/footer editing mode!"},
    {96, "The server application not found."},
    {97, "String Not Found"},
    {98, "Zero length field name not allowed! Mail Merge Error."},
    {99, "Share Utility Required"},
    {100, "Class Not Registered"},
    {101, "Ran out of Cell table!"},
    {102, "Out of RTF character stack."},
    {103, "Unable to create compatible DC."},
    {104, "Unable to allocate a Display Context."},
    {105, "Ran out of Drag Object Table!"},
    {106, "Ran Out of Font/Picture/Object Table"},
    {107, "Ran out of Group Table for RTF data"},
    {108, "Ran Out of Memory"},
    {109, "Paragraph Table Exhausted!"},
    {110, "Paragraph Frame Table Exhausted!"},
    {111, "Value Out of Range"},
    {112, "Ran out of row table!"},
    {113, "Ran out of Memory for the Style Sheet Table!"},
    {114, "No more tab settings allowed"},
    {115, "Tab Table Exhausted!"},
    {116, "Ran out of task table!"},
    {117, "Ran out of non-standard window slots."},
    {118, "This name is already in use by a Paragraph style. Select New Name"},
    {119, "Some Paragraph Formatting data missing."},
    {120, "Paragraph Table data missing."},
    {121, "Paragraph Frame Table data missing."},
    {122, "Printing Area Too Small!"},
    {123, "Text Protection Error"},
    {124, "Read aborted"},
    {125, "Replace This String?"},
    {126, "Save not complete!"},
    {127, "File Modified. Do You Wish to Save the Modifications?"},
    {128, "Section Table Full!"},
    {129, "Invalid Window Handle"},
    {130, "Invalid KAL DLL version"},
    {131, "This deletion joins dissimilar HTML paragraphs! Invalid action."},
    {132, "Not enough file handles available"},
    {133, "Unable to access the file"},
};

static_assert(sizeof(kMessages) / sizeof(kMessages[0]) == kMessageCodes);

// Every entry stands at the index of its code, so a code finds its text directly.
constexpr bool CodesInOrder() {
  for (int i = 0; i < kMessageCodes; i++)
    if (kMessages[i].code != i) return false;
  return true;
}
static_assert(CodesInOrder());

}  // namespace

const char* MessageText(int16_t code) {
  if (code < 0 || code >= kMessageCodes) return nullptr;
  return kMessages[code].text;
}

// Fills the library's text slots from the table; the slots past the table stay null.
void FillMessageTexts(LibraryState& lib) {
  for (auto& slot : lib.messageTexts) slot = nullptr;
  for (const Message& m : kMessages) lib.messageTexts[m.code] = m.text;
}

}  // namespace kal
