// The built-in sample store, used when WIN.INI names no data file.
#include "store.h"

namespace mailclient {

const char kSampleStore[] = R"json({
  "calendar": [
    {"EntryID": "CAL-0001", "Subject": "Planning meeting", "Location": "Room 2",
     "Start": 45292.375, "End": 45292.4375, "Duration": 90, "ReminderBefore": 0,
     "BusyStatus": 2, "Importance": 1, "UnRead": false,
     "RequiredAttendees": "Ann Berg; Tom Hale", "OptionalAttendees": "",
     "Body": "Agenda: budget, rota.", "Categories": "Work",
     "CreationTime": 45280.5, "LastModified": 45285.25, "Attachments": [], "Recipients": ["Ann Berg", "Tom Hale"]},
    {"EntryID": "CAL-0002", "Subject": "Dentist", "Location": "High Street",
     "Start": 45295.625, "End": 45295.6667, "Duration": 60, "ReminderBefore": 1,
     "BusyStatus": 2, "Importance": 1, "UnRead": true,
     "CreationTime": 45281.0, "LastModified": 45281.0}
  ],
  "contacts": [
    {"EntryID": "CON-0001", "FirstName": "Ann", "LastName": "Berg", "Company": "Berg & Co",
     "JobTitle": "Director", "Email1": "ann@berg.example", "Email2": "", "Email3": "",
     "BusinessPhone": "0171 555 0101", "HomePhone": "0171 555 0199",
     "BusinessStreet": "1 Quay Road", "BusinessCity": "Bristol", "BusinessPostalCode": "BS1 4AA",
     "BusinessCountry": "United Kingdom", "HomeCity": "Bath",
     "CreationTime": 45100.5, "LastModified": 45200.5},
    {"EntryID": "CON-0002", "FirstName": "Tom", "LastName": "Hale", "NickName": "Tommy",
     "Email1": "tom@hale.example", "Email2": "t.hale@work.example",
     "CarPhone": "07700 900123", "CreationTime": 45101.5, "LastModified": 45101.5},
    {"EntryID": "CON-0003", "FirstName": "Zoë", "LastName": "Ødegård", "Company": "Fjord AS",
     "CreationTime": 45102.5, "LastModified": 45102.5}
  ],
  "inbox": [
    {"EntryID": "MSG-0001", "Subject": "Welcome", "To": "Ann Berg", "Cc": "", "Bcc": "",
     "Body": "Welcome to the mail client.", "MessageClass": "IPM.Note",
     "ConversationTopic": "Welcome", "ReplyRecipientNames": "", "Importance": 1,
     "UnRead": true, "ReadReceiptRequested": false, "DeleteAfterSubmit": false,
     "CreationTime": 45290.5, "ReceivedTime": 45290.5, "SentOn": 45290.49,
     "LastModified": 45290.5, "Attachments": [], "Recipients": ["Ann Berg"], "ReplyRecipients": []}
  ],
  "notes": [
    {"EntryID": "NOT-0001", "Subject": "Shopping", "Body": "Shopping\r\nmilk, bread",
     "Categories": "", "CreationTime": 45291.5, "LastModified": 45291.5}
  ],
  "tasks": [
    {"EntryID": "TSK-0001", "Subject": "File tax return", "Owner": "Ann Berg", "Priority": "High",
     "Status": 1, "PercentComplete": 25, "Complete": false, "DueDate": 45310.0,
     "StartDate": 45290.0, "LastModified": 45290.5, "Attachments": []}
  ]
})json";

}  // namespace mailclient
