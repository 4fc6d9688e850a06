// The organizer's entry records as a host hands them to FORMATITEM: calendar entries
// (appointments, to-dos, notes, dated items) and contacts, which a call to a contact
// continues after the calendar fields. Dates are packed un_date_time values; text pointers
// may be null where a format reads them as empty.
#pragma once

#include <cstdint>

// A calendar entry. Which fields a format reads depends on the panel's entry format.
struct CalendarEntry {
  int16_t recordType;   // kCallRecord: a call to a contact (a ContactRecord)
  uint32_t start;       // start date and time
  const char* text;     // the entry's text (a contact's notes)
  const char* subject;  // shown in parentheses
  uint32_t end;         // end date and time; 0 none
  char keptText[6];     // zero-ended: the left-column text of dated items
  int32_t textId;       // a note's category, by text id
  const char* label;    // a note's label
  int32_t duration;     // a to-do's duration in minutes
  const char* secondText;  // a to-do's text before the entry's text
};

constexpr int16_t kCallRecord = 6;

struct ContactAddress {
  const char* street[3];
  const char* city;
  const char* state;
  const char* postalCode;
  const char* country;
};

// A contact; a call to a contact is a contact whose head carries the call's calendar fields
// (record type kCallRecord, the call's dates and subject, the contact's notes as text).
struct ContactRecord {
  CalendarEntry head;
  const char* lastName;  // four characters of code 31: no last name
  const char* firstName;
  const char* middleName;
  const char* parenthesised;  // shown in parentheses after the name
  const char* title;          // second line of the name block
  const char* company;
  const char* extraLines[4];
  ContactAddress addresses[2];
  char phones[6][50];  // zero-ended; the library may shorten them in place
  const char* labels[12];
  const char* values[12];
};
