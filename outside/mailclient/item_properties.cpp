// The item properties of the five default folders.
#include "item_properties.h"

#include <map>
#include <string>

namespace mailclient {

namespace {

// The same dispatch id can name different members in different folders: 0xE03 is OptionalAttendees
// here but Cc in kMessage, and 0xE04 is RequiredAttendees here but To there. Ids therefore have to
// be looked up in the item's own folder table. Duration is stored as its own number and is not
// worked out from Start and End.
const std::vector<ItemProperty> kAppointment = {
    {0x820D, "Start", VT_DATE},
    {0x820E, "End", VT_DATE},
    {0x3008, "LastModified", VT_DATE},
    {0x3007, "CreationTime", VT_DATE},
    {0x8501, "ReminderBefore", VT_I4},
    {0x8208, "Location", VT_BSTR},
    {0x9100, "Body", VT_BSTR},
    {0x37, "Subject", VT_BSTR},
    {0xF01E, "EntryID", VT_BSTR},
    {0x9001, "Categories", VT_BSTR},
    {0xE03, "OptionalAttendees", VT_BSTR},
    {0xE04, "RequiredAttendees", VT_BSTR},
    {0x17, "Importance", VT_I4},
    {0x8205, "BusyStatus", VT_I4},
    {0x8213, "Duration", VT_I4},
    {0xF01C, "UnRead", VT_BOOL},
    {0xF815, "Attachments", VT_DISPATCH},
    {0xF814, "Recipients", VT_DISPATCH},
};

// There are no VT_DISPATCH rows here, so contact items have no object lists and Item::Table makes
// the whole set writable.
const std::vector<ItemProperty> kContact = {
    {0x8045, "BusinessStreet", VT_BSTR},
    {0x8046, "BusinessCity", VT_BSTR},
    {0x8047, "BusinessState", VT_BSTR},
    {0x8048, "BusinessPostalCode", VT_BSTR},
    {0x8049, "BusinessCountry", VT_BSTR},
    {0x3A5D, "HomeStreet", VT_BSTR},
    {0x3A59, "HomeCity", VT_BSTR},
    {0x3A5C, "HomeState", VT_BSTR},
    {0x3A5B, "HomePostalCode", VT_BSTR},
    {0x3A5A, "HomeCountry", VT_BSTR},
    {0x3A11, "LastName", VT_BSTR},
    {0x3A06, "FirstName", VT_BSTR},
    {0x3A44, "MiddleName", VT_BSTR},
    {0x3A4F, "NickName", VT_BSTR},
    {0x3A45, "Title", VT_BSTR},
    {0x3A17, "JobTitle", VT_BSTR},
    {0x3A16, "Company", VT_BSTR},
    {0x9001, "Categories", VT_BSTR},
    {0xF01E, "EntryID", VT_BSTR},
    {0x9100, "Body", VT_BSTR},
    {0x3007, "CreationTime", VT_DATE},
    {0x3008, "LastModified", VT_DATE},
    {0x8083, "Email1", VT_BSTR},
    {0x8093, "Email2", VT_BSTR},
    {0x80A3, "Email3", VT_BSTR},
    {0x3A08, "BusinessPhone", VT_BSTR},
    {0x3A24, "BusinessFax", VT_BSTR},
    {0x3A09, "HomePhone", VT_BSTR},
    {0x3A1E, "CarPhone", VT_BSTR},
    {0x3A1A, "PrimaryPhone", VT_BSTR},
    {0x3A1F, "OtherPhone", VT_BSTR},
};

// ReplyRecipientNames has id 0x50, the value that is Count on Items and lists. Dispatch keeps them
// apart because the tables belong to different objects, but FailCall goes by id alone, so a fault
// set on 0x50 can hit either.
const std::vector<ItemProperty> kMessage = {
    {0xE02, "Bcc", VT_BSTR},
    {0x9001, "Categories", VT_BSTR},
    {0xE03, "Cc", VT_BSTR},
    {0x70, "ConversationTopic", VT_BSTR},
    {0x9100, "Body", VT_BSTR},
    {0xF01E, "EntryID", VT_BSTR},
    {0x1A, "MessageClass", VT_BSTR},
    {0x50, "ReplyRecipientNames", VT_BSTR},
    {0x37, "Subject", VT_BSTR},
    {0xE04, "To", VT_BSTR},
    {0x3007, "CreationTime", VT_DATE},
    {0xF, "DeferredDeliveryTime", VT_DATE},
    {0x15, "ExpiryTime", VT_DATE},
    {0x3008, "LastModified", VT_DATE},
    {0xE06, "ReceivedTime", VT_DATE},
    {0x39, "SentOn", VT_DATE},
    {0x8502, "ReminderTime", VT_DATE},
    {0xE01, "DeleteAfterSubmit", VT_BOOL},
    {0x29, "ReadReceiptRequested", VT_BOOL},
    {0xF01C, "UnRead", VT_BOOL},
    {0x17, "Importance", VT_I4},
    {0xF815, "Attachments", VT_DISPATCH},
    {0xF814, "Recipients", VT_DISPATCH},
    {0xF013, "ReplyRecipients", VT_DISPATCH},
};

// Subject has id 0xF7A0 in this folder, against 0x37 for appointments, messages and tasks.
const std::vector<ItemProperty> kNote = {
    {0x9100, "Body", VT_BSTR},        {0xF7A0, "Subject", VT_BSTR},
    {0xF01E, "EntryID", VT_BSTR},     {0x9001, "Categories", VT_BSTR},
    {0x3007, "CreationTime", VT_DATE}, {0x3008, "LastModified", VT_DATE},
};

// Priority is text here ("High" in the sample), while Status and PercentComplete are numbers. A
// number stored under Priority would read back as an empty string.
const std::vector<ItemProperty> kTask = {
    {0xF01E, "EntryID", VT_BSTR},
    {0x9001, "Categories", VT_BSTR},
    {0x9100, "Body", VT_BSTR},
    {0x811F, "Owner", VT_BSTR},
    {0x37, "Subject", VT_BSTR},
    {0x812F, "Priority", VT_BSTR},
    {0x810F, "CompletionDate", VT_DATE},
    {0x8104, "StartDate", VT_DATE},
    {0x8105, "DueDate", VT_DATE},
    {0x3008, "LastModified", VT_DATE},
    {0x8101, "Status", VT_I4},
    {0xF61F, "PercentComplete", VT_I4},
    {0x811C, "Complete", VT_BOOL},
    {0xF815, "Attachments", VT_DISPATCH},
};

}  // namespace

// The pointer leads to a vector that lives as long as the program, so the caller must not free it.
// Item::Table dereferences the result unchecked, which relies on its five folder names being keys
// here.
const std::vector<ItemProperty>* PropertiesOf(const std::string& folder) {
  static const std::map<std::string, const std::vector<ItemProperty>*> kFolders = {
      {"inbox", &kMessage}, {"calendar", &kAppointment}, {"contacts", &kContact},
      {"notes", &kNote},    {"tasks", &kTask},
  };
  // The match is exact and case-sensitive: "inbox" finds kMessage, "Inbox" gives null.
  auto it = kFolders.find(folder);
  return it == kFolders.end() ? nullptr : it->second;
}

}  // namespace mailclient
