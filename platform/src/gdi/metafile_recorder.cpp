// Metafile recorders: records, the object table with Windows' slot reuse (the lowest free
// slot), and the list of open recorders that deleted objects are reported to.
#include "gdi/metafile_recorder.h"

#include <algorithm>

#include "gdi/metafile_bits.h"

namespace platform::gdi {

namespace {

// Lock order: the list first, then a recorder's own lock.
struct OpenRecorders {
  std::mutex lock;
  std::vector<MetafileRecorder*> list;
};

// The list is allocated once and never freed, so a recorder destroyed during process exit still
// finds it when it unregisters.
OpenRecorders& open() {
  static OpenRecorders* r = new OpenRecorders;
  return *r;
}

}  // namespace

MetafileRecorder::MetafileRecorder(std::string file)
    : file_(std::move(file)),
      pen_(StockObject(BLACK_PEN)),
      brush_(StockObject(WHITE_BRUSH)),
      font_(StockObject(SYSTEM_FONT)) {
  OpenRecorders& r = open();
  std::lock_guard<std::mutex> g(r.lock);
  r.list.push_back(this);
  registered_ = true;
}

MetafileRecorder::~MetafileRecorder() { Unregister(); }

// Takes the list lock, so it must not be called with lock_ held. Finish calls it and the
// destructor calls it again; registered_ makes the second call do nothing.
void MetafileRecorder::Unregister() {
  OpenRecorders& r = open();
  std::lock_guard<std::mutex> g(r.lock);
  if (!registered_) return;
  r.list.erase(std::remove(r.list.begin(), r.list.end(), this), r.list.end());
  registered_ = false;
}

// The caller holds lock_. The size written counts the record's own size and function words as well
// as the parameters, in words: 5 parameter bytes count as 3 words and get one zero byte after
// them. This padding keeps records_ at an even length, which Finish relies on when it halves it.
void MetafileRecorder::AppendLocked(WORD function, const std::vector<uint8_t>& params) {
  if (finished_) return;
  const size_t paramWords = (params.size() + 1) / 2;
  const DWORD words = static_cast<DWORD>(meta::kRecordWords + paramWords);
  meta::Params record;
  meta::Dword(record, words);
  meta::Word(record, function);
  record.Raw(params);
  if (params.size() % 2) record.U8(0);
  std::vector<uint8_t> bytes = record.Take();
  records_.insert(records_.end(), bytes.begin(), bytes.end());
  maxRecord_ = std::max(maxRecord_, words);
}

void MetafileRecorder::Append(WORD function, const std::vector<uint8_t>& params) {
  std::lock_guard<std::mutex> g(lock_);
  AppendLocked(function, params);
}

int MetafileRecorder::SlotOf(HGDIOBJ object) {
  std::lock_guard<std::mutex> g(lock_);
  auto it = std::find(slots_.begin(), slots_.end(), object);
  return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

int MetafileRecorder::AddObject(HGDIOBJ object, WORD function, const std::vector<uint8_t>& params) {
  std::lock_guard<std::mutex> g(lock_);
  if (finished_ || object == HGDIOBJ{}) return -1;
  // SlotOf and AddObject take the lock separately, so another thread may have added the object in
  // between; a second creation record would give it two slots.
  auto it = std::find(slots_.begin(), slots_.end(), object);
  if (it != slots_.end()) return static_cast<int>(it - slots_.begin());
  // With slots {A, free, C} a new object gets slot 1; with none free it goes at the end. Playback
  // numbers objects by the same rule, so any other choice would make later select records name the
  // wrong object.
  auto free = std::find(slots_.begin(), slots_.end(), HGDIOBJ{});
  if (free == slots_.end()) {
    // The table holds at most 0xFFFF objects (mtNoObjects is a word).
    if (slots_.size() >= 0xFFFF) return -1;
    free = slots_.insert(slots_.end(), HGDIOBJ{});
  }
  *free = object;
  AppendLocked(function, params);
  return static_cast<int>(free - slots_.begin());
}

// The slot is emptied rather than erased, because erasing would shift the indexes that earlier
// records already use.
void MetafileRecorder::ObjectDeleted(HGDIOBJ object) {
  std::lock_guard<std::mutex> g(lock_);
  if (finished_ || object == HGDIOBJ{}) return;
  auto it = std::find(slots_.begin(), slots_.end(), object);
  if (it == slots_.end()) return;
  *it = HGDIOBJ{};
  meta::Params p;
  meta::Word(p, static_cast<int>(it - slots_.begin()));
  AppendLocked(META_DELETEOBJECT, p.Take());
  if (pen_ == object) pen_ = StockObject(BLACK_PEN);
  if (brush_ == object) brush_ = StockObject(WHITE_BRUSH);
  if (font_ == object) font_ = StockObject(SYSTEM_FONT);
}

void MetafileRecorder::Selected(HGDIOBJ object) {
  std::lock_guard<std::mutex> g(lock_);
  switch (GdiKindOf(object)) {
    case HandleKind::Pen:
      pen_ = object;
      break;
    case HandleKind::Brush:
      brush_ = object;
      break;
    case HandleKind::Font:
      font_ = object;
      break;
    default:
      break;
  }
}

HGDIOBJ MetafileRecorder::SelectedOf(HandleKind kind) {
  std::lock_guard<std::mutex> g(lock_);
  switch (kind) {
    case HandleKind::Pen:
      return pen_;
    case HandleKind::Brush:
      return brush_;
    case HandleKind::Font:
      return font_;
    default:
      return HGDIOBJ{};
  }
}

std::vector<uint8_t> MetafileRecorder::Finish(WORD type) {
  // Comes before lock_ is taken: ObjectDeletedEverywhere holds the list lock while it takes lock_,
  // and the opposite order here could deadlock.
  Unregister();
  std::lock_guard<std::mutex> g(lock_);
  if (finished_) return {};
  // Has to precede finished_, since AppendLocked drops everything once that is set.
  AppendLocked(0x0000, {});  // the closing record
  finished_ = true;
  // With nothing recorded this is the 9-word header plus the 3-word closing record, 12 words.
  const DWORD sizeWords = static_cast<DWORD>(meta::kHeaderWords + records_.size() / 2);
  meta::Params header;
  meta::Word(header, type);
  meta::Word(header, meta::kHeaderWords);
  meta::Word(header, meta::kVersion);
  meta::Dword(header, sizeWords);
  meta::Word(header, static_cast<int>(slots_.size()));
  meta::Dword(header, maxRecord_);
  meta::Word(header, 0);  // mtNoParameters
  std::vector<uint8_t> bits = header.Take();
  bits.insert(bits.end(), records_.begin(), records_.end());
  records_.clear();
  records_.shrink_to_fit();
  return bits;
}

// The list lock is held for the whole loop, so a recorder being destroyed on another thread waits
// in Unregister and stays valid here.
void MetafileRecorder::ObjectDeletedEverywhere(HGDIOBJ object) {
  OpenRecorders& r = open();
  std::lock_guard<std::mutex> g(r.lock);
  for (MetafileRecorder* recorder : r.list) recorder->ObjectDeleted(object);
}

namespace meta {

// The DC keeps ownership; the pointer is good only while the DC holds its recorder.
MetafileRecorder* RecorderOf(HDC dc) {
  DC* d = Lookup<DC>(dc, HandleKind::DC);
  if (!d || d->kind != DCKind::Metafile || !d->metafile) return nullptr;
  return d->metafile.get();
}

// Null data still takes up its size, as zeros: a size of 5 writes 6 zero bytes.
void PaddedBytes(Params& p, const void* data, size_t size) {
  if (data) {
    p.Raw(static_cast<const uint8_t*>(data), size);
  } else {
    for (size_t i = 0; i < size; ++i) p.U8(0);
  }
  if (size % 2) p.U8(0);
}

}  // namespace meta

}  // namespace platform::gdi
