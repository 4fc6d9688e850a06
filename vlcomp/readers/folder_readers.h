// Folder readers: each opens the mail client, walks one default folder and appends a proxy
// (around a fresh snapshot) for every item to a collection. A reader serves one read.
#pragma once

#include "collections/collection.h"
#include "readers/item_snapshot.h"

namespace vlcomp {

class COrganizerFolderReader {
 public:
  explicit COrganizerFolderReader(LONG folder) : folder_(folder) {}
  virtual ~COrganizerFolderReader();
  COrganizerFolderReader(const COrganizerFolderReader&) = delete;
  COrganizerFolderReader& operator=(const COrganizerFolderReader&) = delete;

  // Appends the folder's items to the list (which is not emptied first). TRUE when the
  // folder counted items. A failure of the mail client ends the read quietly, keeping what
  // was appended.
  BOOL ReadFolder(CVLKCollection& list);
  // Reads Count again and appends items 1 to Count.
  HRESULT LoadItems(CVLKCollection& list);

 protected:
  // A proxy of the reader's kind around a new snapshot of `item` (which takes its own
  // reference), null when memory cannot be had.
  virtual IDispatch* MakeProxy(IDispatch* item, COrganizerItem** snapshot) = 0;

 private:
  LONG folder_;
  LONG itemCount_ = 0;
  IDispatch* items_ = nullptr;
};

class COrganizerAppointments final : public COrganizerFolderReader {
 public:
  COrganizerAppointments() : COrganizerFolderReader(9) {}
  IDispatch* MakeProxy(IDispatch* item, COrganizerItem** snapshot) override;
};

class COrganizerContacts final : public COrganizerFolderReader {
 public:
  COrganizerContacts() : COrganizerFolderReader(10) {}
  IDispatch* MakeProxy(IDispatch* item, COrganizerItem** snapshot) override;
};

class COrganizerMessages final : public COrganizerFolderReader {
 public:
  COrganizerMessages() : COrganizerFolderReader(6) {}
  IDispatch* MakeProxy(IDispatch* item, COrganizerItem** snapshot) override;
};

class COrganizerNotes final : public COrganizerFolderReader {
 public:
  COrganizerNotes() : COrganizerFolderReader(12) {}
  IDispatch* MakeProxy(IDispatch* item, COrganizerItem** snapshot) override;
};

class COrganizerTask final : public COrganizerFolderReader {
 public:
  COrganizerTask() : COrganizerFolderReader(13) {}
  IDispatch* MakeProxy(IDispatch* item, COrganizerItem** snapshot) override;
};

}  // namespace vlcomp
