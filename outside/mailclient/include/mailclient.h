// The mail client's automation object model, over a JSON data file.
//
// The class registered under "Outlook.Application" makes the Application object; through it
// a client reaches the "MAPI" namespace, its default folders (6 inbox, 9 calendar,
// 10 contacts, 12 notes, 13 tasks), each folder's Items, and the items and their properties,
// all by fixed dispatch ids. The data file is named by WIN.INI's [MailClient] DataFile=
// entry; without one a small built-in sample serves. A property put changes the item at once
// and writes the data file back.
//
// Objects of the model may be called from any thread: the model stands for a mail client
// running in a process of its own, whose references stay good in every apartment.
#pragma once

#include <string>
#include <vector>

#include "mailclient_export.h"
#include "oleauto.h"

namespace mailclient {

// {6C1E7A10-4D2B-4F3A-9E55-3B1D0C2A7F01}
inline constexpr CLSID CLSID_Application = {
    0x6C1E7A10, 0x4D2B, 0x4F3A, {0x9E, 0x55, 0x3B, 0x1D, 0x0C, 0x2A, 0x7F, 0x01}};
inline constexpr char kProgId[] = "Outlook.Application";

// Dispatch ids of the model's navigation members.
inline constexpr DISPID kGetNamespace = 0x110;     // Application: method (text) -> namespace
inline constexpr DISPID kGetDefaultFolder = 0x210B;  // namespace: method (int32) -> folder
inline constexpr DISPID kItems = 0x3100;             // folder: property -> Items
inline constexpr DISPID kCount = 0x50;               // Items (and object lists): int32
inline constexpr DISPID kItem = 0x51;                // Items: method (1-based index) -> item

// The default folders.
inline constexpr LONG kInbox = 6;
inline constexpr LONG kCalendar = 9;
inline constexpr LONG kContacts = 10;
inline constexpr LONG kNotes = 12;
inline constexpr LONG kTasks = 13;

// Writes the class and its program id under HKEY_CLASSES_ROOT (the server is "MAILCLNT.DLL").
MAILCLIENT_API HRESULT RegisterServer();

// Loads a data file now (instead of the one WIN.INI names) and makes it the store; false,
// with the store left as it was, when the file cannot be read or is no data file.
MAILCLIENT_API bool UseStoreFile(const std::string& path);
// Forgets the store; the next Application object loads the one WIN.INI names again.
MAILCLIENT_API void ResetStore();
// The store as JSON text, as the data file would hold it.
MAILCLIENT_API std::string StoreText();
// Parses data-file text and answers the store it gives written out again ("" when the text
// is no data file), for tests and the fuzz target.
MAILCLIENT_API std::string ParseAndWrite(const std::string& text);

// Every call made on the model's objects since the last ClearCalls, in order.
struct Call {
  std::string object;  // "Application", "Namespace", "Folder", "Items", "Item", "List"
  DISPID dispid = 0;
  WORD flags = 0;            // DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT
  VARTYPE argType = VT_EMPTY;  // the type of the first argument given, VT_EMPTY when none
  double number = 0;         // a numeric or boolean argument's value
  std::u16string text;       // a text argument
};
MAILCLIENT_API std::vector<Call> Calls();
MAILCLIENT_API void ClearCalls();

// Faults, for tests of callers. After `successes` further calls of member `dispid` (of any
// object) succeed, the next one fails with E_FAIL.
MAILCLIENT_API void FailCall(DISPID dispid, int successes = 0);
// Creating the Application fails (CO_E_SERVER_EXEC_FAILURE) until cleared.
MAILCLIENT_API void FailCreate(bool fail);
// The k-th read of an Items' Count from now answers the real count plus offsets[k].
MAILCLIENT_API void OffsetCounts(std::vector<int> offsets);
// Clears every fault.
MAILCLIENT_API void ClearFaults();

// Objects of the model alive now (the class object not counted), for leak checks.
MAILCLIENT_API long LiveObjects();

}  // namespace mailclient
