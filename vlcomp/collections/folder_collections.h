// The five folder collections: each reads its folder with its reader, on the calling thread
// or on a worker thread, and empties its list when its last reference goes.
#pragma once

#include <memory>

#include "collections/collection.h"
#include "readers/folder_readers.h"

namespace vlcomp {

class CVLKFolderCollection : public CVLKCollection {
 public:
  // Starts a worker thread for the read; FALSE (with the read's references released) when
  // no thread could be made.
  BOOL ReadAsync(ReadRequest* request) override;
  // Reads the folder into the list; answers 0.
  BOOL ReadSync() override;
  BOOL ReadData() override;
  // Takes references to the collection and the callback for the read, then ReadAsync.
  BOOL ReadAsyncData(IVLKReadCallback* callback, LONG cookie) override;

  // The read on the worker thread, ending with the callback.
  void ReadInThread(ReadRequest& request);

 protected:
  virtual std::unique_ptr<COrganizerFolderReader> MakeReader() = 0;
  void LastReleased() override { RemoveAll(); }
};

template <class Reader, const IID& kItemIID>
class FolderCollection : public CVLKFolderCollection {
 public:
  const IID& GetItemIID() const override { return kItemIID; }

 protected:
  std::unique_ptr<COrganizerFolderReader> MakeReader() override {
    return std::unique_ptr<COrganizerFolderReader>(NewObject<Reader>());
  }
};

class CVLKAppointments final
    : public FolderCollection<COrganizerAppointments, IID_IVLKAppointmentItem> {};
class CVLKContacts final : public FolderCollection<COrganizerContacts, IID_IVLKContactItem> {};
class CVLKMessages final : public FolderCollection<COrganizerMessages, IID_IVLKMessageItem> {};
class CVLKNotes final : public FolderCollection<COrganizerNotes, IID_IVLKNoteItem> {};
class CVLKTask final : public FolderCollection<COrganizerTask, IID_IVLKTaskItem> {};

}  // namespace vlcomp
