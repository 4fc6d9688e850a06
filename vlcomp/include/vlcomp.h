// The mail-client automation server: its entry points, identifiers and interfaces.
//
// A client creates class CLSID_VLKComponent ("VLKOutLook.Comp") for IDispatch, IUnknown or
// IID_IVLKComponent and gets the root object, or for a folder collection's interface id and
// gets that collection, empty. Collections are read with ReadData (or ReadAsyncData through
// the dual interface) and walked by zero-based index through the dual interface.
//
// The objects keep no type information: GetTypeInfoCount answers 0 and GetTypeInfo
// DISP_E_BADINDEX; the type library is only named in the registry.
#pragma once

#include "oleauto.h"
#include "vlcomp_export.h"
#include "vlcomp_interfaces.h"

// {AD3A3850-02BA-11D1-A8CF-0000C02461EF}
inline constexpr CLSID CLSID_VLKComponent = {
    0xAD3A3850, 0x02BA, 0x11D1, {0xA8, 0xCF, 0x00, 0x00, 0xC0, 0x24, 0x61, 0xEF}};
// The type library, version 1.0, locale 0.
inline constexpr GUID LIBID_VLKComponent = {
    0xAD3A3851, 0x02BA, 0x11D1, {0xA8, 0xCF, 0x00, 0x00, 0xC0, 0x24, 0x61, 0xEF}};

inline constexpr IID IID_IVLKComponent = {
    0x0066C5D0, 0x15D0, 0x11D1, {0xA8, 0xD4, 0x00, 0x00, 0xC0, 0x24, 0x61, 0xEF}};

// Items and collections: {0AE0F5xx-EE7C-11D0-8EE9-0040052A8F40}.
#define VLK_ITEM_IID(low) {0x0AE0F500 | (low), 0xEE7C, 0x11D0, {0x8E, 0xE9, 0x00, 0x40, 0x05, 0x2A, 0x8F, 0x40}}
inline constexpr IID IID_IVLKAppointmentItem = VLK_ITEM_IID(0xA4);
inline constexpr IID IID_IVLKContactItem = VLK_ITEM_IID(0x94);
inline constexpr IID IID_IVLKMessageItem = VLK_ITEM_IID(0xAC);
inline constexpr IID IID_IVLKNoteItem = VLK_ITEM_IID(0xB4);
inline constexpr IID IID_IVLKTaskItem = VLK_ITEM_IID(0xBC);
inline constexpr IID IID_IVLKItem = VLK_ITEM_IID(0xCD);  // a generic item, never made
inline constexpr IID IID_IVLKCollection = VLK_ITEM_IID(0xCE);
inline constexpr IID IID_IVLKAppointments = VLK_ITEM_IID(0xA0);
inline constexpr IID IID_IVLKContacts = VLK_ITEM_IID(0x90);
inline constexpr IID IID_IVLKMessages = VLK_ITEM_IID(0xA8);
inline constexpr IID IID_IVLKNotes = VLK_ITEM_IID(0xB0);
inline constexpr IID IID_IVLKTasks = VLK_ITEM_IID(0xB8);
inline constexpr IID IID_IVLKMailList = VLK_ITEM_IID(0xC5);
inline constexpr IID IID_IVLKPhoneList = VLK_ITEM_IID(0xC9);
#undef VLK_ITEM_IID

inline constexpr IID IID_IVLKEMailAddress = {
    0xE7D446A0, 0xF18B, 0x11D0, {0xB1, 0x3B, 0x00, 0xAA, 0x00, 0x62, 0xF7, 0xE6}};
inline constexpr IID IID_IVLKPhoneNumber = {
    0xE7D446A4, 0xF18B, 0x11D0, {0xB1, 0x3B, 0x00, 0xAA, 0x00, 0x62, 0xF7, 0xE6}};

inline constexpr char kVLKProgId[] = "VLKOutLook.Comp";
inline constexpr char kVLKProgIdVersion[] = "VLKOutLook.Comp.1";

extern "C" {

VLCOMP_API HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object);
VLCOMP_API HRESULT DllCanUnloadNow();
// Writes the class, program-id and type-library keys under HKEY_CLASSES_ROOT; answers
// SELFREG_E_CLASS when a key or value could not be written (the others are still written).
VLCOMP_API HRESULT DllRegisterServer();

}  // extern "C"
