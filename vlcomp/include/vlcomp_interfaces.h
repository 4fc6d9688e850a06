// The server's dual interfaces. Each derives from IDispatch, so its own members follow
// IUnknown's three and IDispatch's four in the vtable, in the order of its member list.
//
// A member list names each member as KIND(Name, TYPE): KIND is GET (a property get, taking a
// pointer to its result) or PUT (a put, taking the value); TYPE is TEXT (BSTR), DATE, I4
// (32-bit integer), BOOL (32-bit truth value: a get answers 1 or 0, a put takes any non-zero
// value as true), OBJ (IDispatch*) or LIST (IVLKCollection*). Every member answers an
// HRESULT. The lists are the one home of each vtable order: the interfaces and the objects
// that implement them are both made from them.
#pragma once

#include "oleauto.h"

struct IVLKCollection;

#define VLK_TYPE_TEXT BSTR
#define VLK_TYPE_DATE DATE
#define VLK_TYPE_I4 LONG
#define VLK_TYPE_BOOL BOOL
#define VLK_TYPE_OBJ IDispatch*
#define VLK_TYPE_LIST IVLKCollection*

#define VLK_DECLARE_GET(name, type) virtual HRESULT get_##name(VLK_TYPE_##type* value) = 0;
#define VLK_DECLARE_PUT(name, type) virtual HRESULT put_##name(VLK_TYPE_##type value) = 0;
#define VLK_DECLARE(kind, name, type) VLK_DECLARE_##kind(name, type)

// 33 members.
#define VLK_APPOINTMENT_MEMBERS(X)                                                            \
  X(GET, BusyStatus, I4) X(PUT, BusyStatus, I4) X(GET, End, DATE) X(PUT, End, DATE)           \
  X(GET, LastModified, DATE) X(PUT, LastModified, DATE) X(GET, Location, TEXT)                \
  X(PUT, Location, TEXT) X(GET, OptionalAttendees, TEXT) X(PUT, OptionalAttendees, TEXT)      \
  X(GET, Recipients, OBJ) X(GET, RequiredAttendees, TEXT) X(PUT, RequiredAttendees, TEXT)     \
  X(GET, Start, DATE) X(PUT, Start, DATE) X(GET, UnRead, BOOL) X(PUT, UnRead, BOOL)           \
  X(GET, Duration, I4) X(PUT, Duration, I4) X(GET, Body, TEXT) X(PUT, Body, TEXT)             \
  X(GET, EntryID, TEXT) X(PUT, EntryID, TEXT) X(GET, Importance, I4) X(PUT, Importance, I4)   \
  X(GET, Attachments, OBJ) X(GET, Categories, TEXT) X(GET, CreationDate, DATE)                \
  X(PUT, CreationDate, DATE) X(GET, AlarmDate, DATE) X(PUT, AlarmDate, DATE)                  \
  X(GET, Subject, TEXT) X(PUT, Subject, TEXT)

// 43 members.
#define VLK_CONTACT_MEMBERS(X)                                                                \
  X(GET, FirstName, TEXT) X(PUT, FirstName, TEXT) X(GET, MiddleName, TEXT)                    \
  X(PUT, MiddleName, TEXT) X(GET, LastName, TEXT) X(PUT, LastName, TEXT) X(GET, Title, TEXT)  \
  X(PUT, Title, TEXT) X(GET, NickName, TEXT) X(PUT, NickName, TEXT)                           \
  X(GET, HomeAddressStreet, TEXT) X(PUT, HomeAddressStreet, TEXT)                             \
  X(GET, HomeAddressCity, TEXT) X(PUT, HomeAddressCity, TEXT)                                 \
  X(GET, HomeAddressState, TEXT) X(PUT, HomeAddressState, TEXT)                               \
  X(GET, HomeAddressZipcode, TEXT) X(PUT, HomeAddressZipcode, TEXT)                           \
  X(GET, HomeAddressCountry, TEXT) X(PUT, HomeAddressCountry, TEXT) X(GET, Company, TEXT)     \
  X(PUT, Company, TEXT) X(GET, JobTitle, TEXT) X(PUT, JobTitle, TEXT)                         \
  X(GET, workAddressStreet, TEXT) X(PUT, workAddressStreet, TEXT)                             \
  X(GET, workAddressCity, TEXT) X(PUT, workAddressCity, TEXT)                                 \
  X(GET, workAddressState, TEXT) X(PUT, workAddressState, TEXT)                               \
  X(GET, workAddressZipcode, TEXT) X(PUT, workAddressZipcode, TEXT)                           \
  X(GET, workAddressCountry, TEXT) X(PUT, workAddressCountry, TEXT) X(GET, PhoneList, LIST)   \
  X(GET, MailList, OBJ) X(GET, EntryID, TEXT) X(PUT, EntryID, TEXT) X(GET, Categories, TEXT)  \
  X(GET, CreationDate, DATE) X(GET, LastModified, DATE) X(GET, Body, TEXT) X(PUT, Body, TEXT)

// 42 members; the last three are a put of Cc and a get and put of ReminderTime.
#define VLK_MESSAGE_MEMBERS(X)                                                                \
  X(GET, Bcc, TEXT) X(PUT, Bcc, TEXT) X(GET, Body, TEXT) X(PUT, Body, TEXT)                   \
  X(GET, ConversationTopic, TEXT) X(PUT, ConversationTopic, TEXT)                             \
  X(GET, DeferredDeliveryTime, DATE) X(PUT, DeferredDeliveryTime, DATE)                       \
  X(GET, CreationTime, DATE) X(PUT, CreationTime, DATE) X(GET, DeleteAfterSubmit, BOOL)       \
  X(PUT, DeleteAfterSubmit, BOOL) X(GET, EntryID, TEXT) X(PUT, EntryID, TEXT)                 \
  X(GET, ExpiryTime, DATE) X(PUT, ExpiryTime, DATE) X(GET, Importance, I4)                    \
  X(PUT, Importance, I4) X(GET, LastModified, DATE) X(PUT, LastModified, DATE)                \
  X(GET, MessageClass, TEXT) X(PUT, MessageClass, TEXT) X(GET, ReadReceiptRequested, BOOL)    \
  X(PUT, ReadReceiptRequested, BOOL) X(GET, ReceivedTime, DATE) X(GET, Recipients, OBJ)       \
  X(GET, ReplyRecipientNames, TEXT) X(PUT, ReplyRecipientNames, TEXT)                         \
  X(GET, ReplyRecipients, OBJ) X(GET, SentOn, DATE) X(GET, Subject, TEXT)                     \
  X(PUT, Subject, TEXT) X(GET, To, TEXT) X(PUT, To, TEXT) X(GET, UnRead, BOOL)                \
  X(PUT, UnRead, BOOL) X(GET, Attachments, OBJ) X(GET, Categories, TEXT) X(GET, Cc, TEXT)     \
  X(PUT, Cc, TEXT) X(GET, ReminderTime, DATE) X(PUT, ReminderTime, DATE)

// 10 members.
#define VLK_NOTE_MEMBERS(X)                                                                   \
  X(GET, Memo, TEXT) X(PUT, Memo, TEXT) X(GET, CreationTIme, DATE) X(PUT, CreationTIme, DATE) \
  X(GET, LastModified, DATE) X(PUT, LastModified, DATE) X(GET, Subject, TEXT)                 \
  X(PUT, Subject, TEXT) X(GET, Categories, TEXT) X(GET, EntryID, TEXT)

// 24 members.
#define VLK_TASK_MEMBERS(X)                                                                   \
  X(GET, Body, TEXT) X(PUT, Body, TEXT) X(GET, CompletionDate, DATE)                          \
  X(PUT, CompletionDate, DATE) X(GET, TargetDate, DATE) X(PUT, TargetDate, DATE)              \
  X(GET, Priority, TEXT) X(PUT, Priority, TEXT) X(GET, TimerStartDate, DATE)                  \
  X(PUT, TimerStartDate, DATE) X(GET, Subject, TEXT) X(PUT, Subject, TEXT)                    \
  X(GET, Owner, TEXT) X(PUT, Owner, TEXT) X(GET, Complete, BOOL) X(PUT, Complete, BOOL)       \
  X(GET, PercentComplete, I4) X(PUT, PercentComplete, I4) X(GET, Status, I4)                  \
  X(PUT, Status, I4) X(GET, LastModified, DATE) X(GET, Categories, TEXT)                      \
  X(GET, EntryID, TEXT) X(GET, Attachments, OBJ)

struct IVLKAppointmentItem : IDispatch {
  VLK_APPOINTMENT_MEMBERS(VLK_DECLARE)
};
struct IVLKContactItem : IDispatch {
  VLK_CONTACT_MEMBERS(VLK_DECLARE)
};
struct IVLKMessageItem : IDispatch {
  VLK_MESSAGE_MEMBERS(VLK_DECLARE)
};
struct IVLKNoteItem : IDispatch {
  VLK_NOTE_MEMBERS(VLK_DECLARE)
};
struct IVLKTaskItem : IDispatch {
  VLK_TASK_MEMBERS(VLK_DECLARE)
};

// A contact's e-mail address: the get answers 1 when it made the string; the put does
// nothing.
struct IVLKEMailAddress : IDispatch {
  virtual HRESULT get_Address(BSTR* value) = 0;
  virtual HRESULT put_Address(BSTR value) = 0;
};

struct IVLKPhoneNumber : IDispatch {
  virtual HRESULT get_Number(BSTR* value) = 0;
  virtual HRESULT put_Number(BSTR value) = 0;
};

// The client's callback of an asynchronous read.
struct IVLKReadCallback : IDispatch {
  virtual HRESULT ReadComplete(LONG cookie) = 0;
};

// Every collection. TRUE and FALSE are answered as the HRESULTs 1 and 0.
struct IVLKCollection : IDispatch {
  virtual HRESULT get_Application(IDispatch** value) = 0;
  virtual HRESULT get_Parent(IDispatch** value) = 0;
  virtual HRESULT get_Count(LONG* value) = 0;
  virtual HRESULT get_NewEnum(IDispatch** value) = 0;
  virtual HRESULT Add(IDispatch* object) = 0;
  virtual HRESULT Item(LONG index, IDispatch** value) = 0;
  virtual HRESULT Remove(LONG index) = 0;
  virtual HRESULT ItemDispatch(LONG index, IDispatch** value) = 0;
  virtual HRESULT ReadData() = 0;
  virtual HRESULT ReadAsyncData(IVLKReadCallback* callback, LONG cookie) = 0;
  virtual HRESULT UpdateDatabase(LONG value, LONG* result) = 0;
};

// The root object.
struct IVLKComponent : IDispatch {
  virtual HRESULT SelectProfile(BSTR profile, BSTR password, BSTR options) = 0;
  virtual HRESULT SetProfileDB(BSTR database) = 0;
  virtual HRESULT get_Appointments(IDispatch** value) = 0;
  virtual HRESULT get_Contacts(IDispatch** value) = 0;
  virtual HRESULT get_Notes(IDispatch** value) = 0;
  virtual HRESULT get_Messages(IDispatch** value) = 0;
  virtual HRESULT get_Task(IDispatch** value) = 0;
};
