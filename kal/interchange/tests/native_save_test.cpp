// Saving in the native format, as a host saves: to a file (closing the window, SAVEKALFILE)
// or into the window's block (GETKALBUFFER); the text part, the separator line, every table
// of the formatting part and the trailer, checked by taking the bytes apart again.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "core/dispatch/command_routines.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "format/format.h"
#include "interchange/document_io.h"
#include "interchange/native_format.h"
#include "testsupport/clip_support.h"
#include "testsupport/create_support.h"
#include "testsupport/fault_sweep.h"
#include "vlplatform/clipboard.h"
#include "vlplatform/faults.h"
#include "vlplatform/user.h"

using namespace create;

namespace {

const std::string kSeparator = "~`!@#$%^&*()-+|=-KaCfMt";

// A native document taken apart: its text lines and the tables of its formatting part.
struct NativeDoc {
  bool ok = false;
  std::string error;
  std::vector<std::string> lines;
  std::vector<std::vector<int16_t>> fontIds;  // per line: the k ids
  struct Slot {
    kal::SavedFontEntry entry;
    std::string link;
    int16_t height = 0, width = 0;
    std::string first, second;
  };
  std::vector<Slot> slots;
  struct Ids {
    int16_t para, cell, frame;
  };
  std::vector<Ids> lineIds;
  std::vector<kal::SavedParaFormat> paras;
  std::vector<kal::TabTable> tabs;
  std::vector<kal::SectionRecord> sections;
  std::vector<kal::RowRecord> rows;
  std::vector<kal::CellRecord> cells;
  std::vector<kal::ParaFrame> frames;
  std::vector<kal::StyleItem> styles;
  kal::FileInfoTrailer trailer{};
};

class Cursor {
 public:
  explicit Cursor(const std::string& b) : b_(b) {}
  bool Has(size_t n) const { return pos_ + n <= b_.size(); }
  const uint8_t* Take(size_t n) {
    const auto* p = reinterpret_cast<const uint8_t*>(b_.data()) + pos_;
    pos_ += n;
    return p;
  }
  int16_t Word() { return static_cast<int16_t>(kal::GetLe16(Take(2))); }
  uint32_t Dword() { return kal::GetLe32(Take(4)); }
  std::string Bytes(size_t n) { return std::string(reinterpret_cast<const char*>(Take(n)), n); }
  size_t pos() const { return pos_; }
  void Seek(size_t p) { pos_ = p; }

 private:
  const std::string& b_;
  size_t pos_ = 0;
};

template <class Record, size_t Size>
bool Records(Cursor& c, std::vector<Record>& out, Record (*decode)(const uint8_t*)) {
  if (!c.Has(3) || c.Take(1)[0] != 0xBF) return false;
  const int16_t n = c.Word();
  if (n < 0 || !c.Has(Size * static_cast<size_t>(n))) return false;
  for (int16_t i = 0; i < n; ++i) out.push_back(decode(c.Take(Size)));
  return true;
}

kal::SavedParaFormat DecodePara(const uint8_t* p) { return kal::DecodeSavedParaFormat(p); }

NativeDoc Parse(const std::string& bytes, const std::string& lineEnd = "\r\n") {
  NativeDoc d;
  const std::string mark = lineEnd + kSeparator + lineEnd;
  size_t at = ("" + lineEnd + bytes).find(mark);
  if (at == std::string::npos) {
    d.error = "no separator";
    return d;
  }
  size_t textEnd = at;  // bytes of the text part (the line end before the separator counted)
  for (size_t p = 0; p < textEnd;) {
    size_t e = bytes.find(lineEnd, p);
    d.lines.push_back(bytes.substr(p, e - p));
    p = e + lineEnd.size();
  }
  Cursor c(bytes);
  c.Seek(textEnd + kSeparator.size() + lineEnd.size());
  const size_t n = d.lines.size();
  for (size_t l = 0; l < n; ++l) {
    if (!c.Has(2)) return d.error = "table a", d;
    const int16_t k = c.Word();
    if (k < 0 || !c.Has(2 * static_cast<size_t>(k))) return d.error = "table a", d;
    std::vector<int16_t> ids;
    for (int16_t i = 0; i < k; ++i) ids.push_back(c.Word());
    d.fontIds.push_back(ids);
  }
  if (!c.Has(3) || c.Take(1)[0] != 0xBF) return d.error = "table b", d;
  const int16_t slots = c.Word();
  for (int16_t i = 0; i < slots; ++i) {
    if (!c.Has(88)) return d.error = "slot", d;
    NativeDoc::Slot s;
    s.entry = kal::DecodeSavedFontEntry(c.Take(88));
    if (s.entry.styleBits & 0x80) {
      if (s.entry.linkNameSize > 1) s.link = c.Bytes(static_cast<size_t>(s.entry.linkNameSize));
      s.height = c.Word();
      s.width = c.Word();
      const uint32_t first = c.Dword(), second = c.Dword();
      if (!c.Has(first + second)) return d.error = "picture", d;
      s.first = c.Bytes(first);
      s.second = c.Bytes(second);
    }
    d.slots.push_back(s);
  }
  if (!c.Has(1 + 6 * n) || c.Take(1)[0] != 0xBF) return d.error = "table c", d;
  for (size_t l = 0; l < n; ++l) {
    NativeDoc::Ids ids{};
    ids.para = c.Word();
    ids.cell = c.Word();
    ids.frame = c.Word();
    d.lineIds.push_back(ids);
  }
  if (!Records<kal::SavedParaFormat, 44>(c, d.paras, DecodePara) ||
      !Records<kal::TabTable, 102>(c, d.tabs, kal::DecodeTabTable) ||
      !Records<kal::SectionRecord, 56>(c, d.sections, kal::DecodeSectionRecord) ||
      !Records<kal::RowRecord, 64>(c, d.rows, kal::DecodeRowRecord) ||
      !Records<kal::CellRecord, 64>(c, d.cells, kal::DecodeCellRecord) ||
      !Records<kal::ParaFrame, 64>(c, d.frames, kal::DecodeParaFrame) ||
      !Records<kal::StyleItem, 158>(c, d.styles, kal::DecodeStyleItem))
    return d.error = "tables d to j", d;
  if (!c.Has(603) || c.Take(1)[0] != 0xBC) return d.error = "trailer marker", d;
  d.trailer = kal::DecodeFileInfoTrailer(c.Take(602));
  if (c.pos() != bytes.size()) return d.error = "bytes after the trailer", d;
  d.ok = true;
  return d;
}

class NativeSave : public HostedWindows {
 protected:
  void SetUp() override {
    HostedWindows::SetUp();
    platform::user::ClearLog();
    dir_ = Scratch("native_save");
  }
  void TearDown() override {
    platform::faults::ClearAll();
    platform::user::SetResponder(nullptr);
    HostedWindows::TearDown();
  }
  // A window on the text file `path` (written first), word wrap on, output format 0.
  HWND FileWindow(const std::string& path, const std::string& text, uint32_t bits = KAL_WORD_WRAP) {
    WriteFileText(path, text);
    CreateArgs a = Args(host_, bits);
    a.inputType = 'F';
    lstrcpyn(a.fileName, path.c_str(), sizeof a.fileName);
    HWND w = Make(a);
    EXPECT_NE(w, HWND{});
    EXPECT_EQ(KALSETOUTPUTFORMAT(w, 0), 1);
    return w;
  }
  // A new block window holding `lines`, saved in the native form.
  HWND BlockWindow(const std::vector<std::string>& lines, char delimiter = 13, int16_t crlf = 1) {
    CreateArgs a = Args(host_);
    a.lineDelimiter = delimiter;
    HWND w = Make(a);
    EXPECT_NE(w, HWND{});
    SetDocument(w, lines);
    State(w)->crlfLineEnds = crlf;
    State(w)->outputFormat = 0;
    return w;
  }
  std::string Block(HWND w) {
    kal::WindowState* s = State(w);
    return BlockText(s->hBuffer, s->bufferLength);
  }
  std::string dir_;
};

// As a host sees it: a word bolded, the paragraph indented, the window closed with a save.
TEST_F(NativeSave, AClosingWindowSavesItsFormatsBehindItsText) {
  const std::string path = dir_ + "/NOTE.TXT";
  HWND w = FileWindow(path, "Hello world\r\nSecond\r\n");
  ASSERT_EQ(SELECTKALTEXT(w, 0, 6, 0, 11, 0), 1);
  ASSERT_EQ(SETKALCHARSTYLE(w, kal::CS_BOLD, 1, 1), 1);
  ASSERT_EQ(PARAINDENTTWIPS(w, 720, 0, 0, 1), 1);
  ASSERT_EQ(CLOSEKAL(w, 1), 1);
  made_.clear();

  EXPECT_EQ(FileText(dir_ + "/NOTE.BU"), "Hello world\r\nSecond\r\n");
  const NativeDoc d = Parse(FileText(path));
  ASSERT_TRUE(d.ok) << d.error;
  ASSERT_EQ(d.lines.size(), 2u);
  EXPECT_EQ(d.lines[0], "Hello world\x15");
  EXPECT_EQ(d.lines[1], "Second\x15");
  // The first line carries its own ids: "world" in a bold slot; the second is in one font.
  ASSERT_EQ(d.fontIds[0].size(), 12u);
  const int16_t bold = d.fontIds[0][6];
  EXPECT_NE(bold, d.fontIds[0][0]);
  for (int c = 6; c < 11; ++c) EXPECT_EQ(d.fontIds[0][static_cast<size_t>(c)], bold);
  ASSERT_LT(static_cast<size_t>(bold), d.slots.size());
  EXPECT_EQ(d.slots[static_cast<size_t>(bold)].entry.styleBits & kal::CS_BOLD, kal::CS_BOLD);
  EXPECT_EQ(d.fontIds[1].size(), 1u);
  // The first paragraph's format holds the indent; the second's does not.
  const size_t p0 = static_cast<size_t>(d.lineIds[0].para);
  const size_t p1 = static_cast<size_t>(d.lineIds[1].para);
  ASSERT_LT(p0, d.paras.size());
  ASSERT_LT(p1, d.paras.size());
  EXPECT_EQ(d.paras[p0].leftIndent, 720);
  EXPECT_EQ(d.paras[p1].leftIndent, 0);
  // The trailer of the current version; the style sheet's two items.
  EXPECT_EQ(d.trailer.marker, 0xBC);
  EXPECT_EQ(d.trailer.tag, 0x28);
  EXPECT_EQ(d.trailer.version, 15);
  ASSERT_GE(d.styles.size(), 2u);
  EXPECT_STREQ(d.styles[0].name, "Normal");
  EXPECT_STREQ(d.styles[1].name, "Default Paragraph Font");
}

// The block is sized by the rule of the formatting part: a document in one font fills it
// exactly. The text part ends its lines with the delimiter, and LF in CR LF mode.
TEST_F(NativeSave, ABlockSaveIsSizedByTheFormattingPartRule) {
  struct Case {
    char delimiter;
    int16_t crlf;
    const char* end;
  };
  const Case cases[] = {{13, 1, "\r\n"}, {13, 0, "\r"}, {10, 1, "\n"}};
  for (const Case& c : cases) {
    HWND w = BlockWindow({"one", "", "three"}, c.delimiter, c.crlf);
    kal::WindowState* s = State(w);
    ASSERT_EQ(kal::KalSave(s, nullptr), 1);
    const int32_t formatting = kal::NativeFormatSize(s);
    const std::string end = c.end;
    EXPECT_EQ(int32_t(s->bufferLength),
              static_cast<int32_t>(3 + 0 + 5 + 3 * end.size() + kSeparator.size() + end.size()) +
                  formatting)
        << int(c.delimiter) << " " << c.crlf;
    const NativeDoc d = Parse(Block(w), end);
    ASSERT_TRUE(d.ok) << d.error;
    // The empty line is written: its text and its k = 1 entry.
    EXPECT_EQ(d.lines, (std::vector<std::string>{"one", "", "three"}));
    EXPECT_EQ(d.fontIds.size(), 3u);
    EXPECT_EQ(int(s->modifyCount), 0);
  }
}

// k is 1 for every line in one font, also one held with its own ids; a line of mixed ids
// writes them all.
TEST_F(NativeSave, ALineInOneFontIsWrittenWithOneId) {
  HWND w = BlockWindow({"a\tb", "x", "mixed", ""}, 13, 1);
  kal::WindowState* s = State(w);
  s->wordWrap = 0;
  // A line with a tab is held with its ids outside word wrap; so is the one-character line.
  for (int32_t l : {0, 1, 2}) ASSERT_EQ(kal::ExpandLineCfmt(s, l), 1);
  s->fontTable.items[0].inUse = 1;
  const int16_t other = kal::AllocFontSlot(s);
  ASSERT_GT(other, 0);
  s->fontTable.items[other].inUse = 1;
  kal::Line(s, 2)->fontIds[1] = other;
  ASSERT_EQ(kal::KalSave(s, nullptr), 1);
  const NativeDoc d = Parse(Block(w));
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.fontIds[0], std::vector<int16_t>{0});
  EXPECT_EQ(d.fontIds[1], std::vector<int16_t>{0});
  EXPECT_EQ(d.fontIds[2], (std::vector<int16_t>{0, other, 0, 0, 0}));
  EXPECT_EQ(d.fontIds[3].size(), 1u);
}

// A slot no line uses is written with its default values, whatever it held.
TEST_F(NativeSave, AFreeSlotIsWrittenWithDefaults) {
  HWND w = BlockWindow({"text"});
  kal::WindowState* s = State(w);
  const int16_t slot = kal::AllocFontSlot(s);
  ASSERT_GT(slot, 0);
  kal::FontEntry& f = s->fontTable.items[slot];
  std::strcpy(f.face, "Leftover");
  f.pointSize = 99;
  f.styleBits = kal::CS_BOLD;
  f.bkColor = 0x123456;
  f.inUse = 0;
  ASSERT_EQ(kal::KalSave(s, nullptr), 1);
  const NativeDoc d = Parse(Block(w));
  ASSERT_TRUE(d.ok) << d.error;
  ASSERT_LT(static_cast<size_t>(slot), d.slots.size());
  const kal::SavedFontEntry& e = d.slots[static_cast<size_t>(slot)].entry;
  EXPECT_STREQ(e.face, "");
  EXPECT_EQ(e.pointSize, 0);
  EXPECT_EQ(e.styleBits, 0);
  EXPECT_EQ(e.bkColor, 0x00FFFFFFu);
  EXPECT_EQ(e.charStyleId, 1);
  EXPECT_EQ(e.paraStyleId, 0);
}

// The trailer's reserved bytes, as a document read left them, are written back; the version
// is always the current one.
TEST_F(NativeSave, TheTrailerKeepsItsReservedBytes) {
  HWND w = BlockWindow({"text"});
  kal::WindowState* s = State(w);
  for (size_t i = 3; i < sizeof s->fileInfo; ++i) s->fileInfo[i] = static_cast<uint8_t>(i * 7);
  s->fileInfo[2] = 9;
  ASSERT_EQ(kal::KalSave(s, nullptr), 1);
  const std::string bytes = Block(w);
  ASSERT_GT(bytes.size(), 603u);
  const std::string tail = bytes.substr(bytes.size() - 603);
  EXPECT_EQ(tail.substr(0, 4), "\xBC\xBC\x28\x0F");
  for (size_t i = 3; i < 602; ++i)
    ASSERT_EQ(static_cast<uint8_t>(tail[1 + i]), static_cast<uint8_t>(i * 7)) << i;
}

std::string BlockBytes(HGLOBAL h, uint32_t size) {
  if (!h || GlobalSize(h) < size) return "<none>";
  std::string out(static_cast<const char*>(GlobalLock(h)), size);
  GlobalUnlock(h);
  return out;
}

std::string MetafileBytes(HMETAFILE mf) {
  HGLOBAL bits = GetMetaFileBits(CopyMetaFile(mf, nullptr));
  const std::string out = BlockBytes(bits, GlobalSize(bits));
  GlobalFree(bits);
  return out;
}

// Pictures are saved with their bits, a metafile also when it is kept isotropic, a DIB with
// its header; the slot keeps its picture, and a window that reads the document back shows the
// same pictures.
TEST_F(NativeSave, PicturesAreSavedWithTheirBitsAndComeBack) {
  HWND w = BlockWindow({""});
  kal::WindowState* s = State(w);
  HDC dc = CreateMetaFile(nullptr);
  Rectangle(dc, 0, 0, 100, 50);
  HGLOBAL pict = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  auto* mp = static_cast<METAFILEPICT*>(GlobalLock(pict));
  mp->mm = MM_ANISOTROPIC;
  mp->xExt = 2500;
  mp->yExt = 1250;
  mp->hMF = CloseMetaFile(dc);
  GlobalUnlock(pict);
  clip::PutHandle(CF_METAFILEPICT, static_cast<HANDLE>(pict));
  const int16_t meta = KALPASTEPICTURE(w, CF_METAFILEPICT, HANDLE{}, 0, 0, 1);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 2;
  h.biHeight = 2;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  std::string dib(reinterpret_cast<const char*>(&h), sizeof h);
  dib += std::string(16, '\x5A');
  ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(CF_DIB, dib));
  const int16_t bitmap = KALPASTEPICTURE(w, CF_DIB, HANDLE{}, 0, 0, 1);
  clip::EmptyIt();
  ASSERT_GT(meta, 0);
  ASSERT_GT(bitmap, 0);
  kal::FontEntry& m = s->fontTable.items[meta];
  const kal::FontEntry& d = s->fontTable.items[bitmap];
  for (int16_t kind : {1, 3}) {
    SCOPED_TRACE(kind);
    m.pictKind = kind;
    ASSERT_EQ(kal::KalSave(s, nullptr), 1);
    const std::string bytes = Block(w);
    const NativeDoc doc = Parse(bytes);
    ASSERT_TRUE(doc.ok) << doc.error;
    const NativeDoc::Slot& savedMeta = doc.slots[static_cast<size_t>(meta)];
    EXPECT_EQ(savedMeta.entry.pictKind, kind);
    EXPECT_EQ(savedMeta.height, m.pictHeight);
    EXPECT_EQ(savedMeta.width, m.pictWidth);
    EXPECT_EQ(savedMeta.first, MetafileBytes(m.hMetafile));
    EXPECT_TRUE(savedMeta.second.empty());
    const NativeDoc::Slot& savedDib = doc.slots[static_cast<size_t>(bitmap)];
    EXPECT_EQ(savedDib.first, std::string(16, '\x5A'));
    EXPECT_EQ(savedDib.second, BlockBytes(d.hDibInfo, d.pictBitsSize));

    // Read back by a new window.
    CreateArgs a = Args(host_);
    a.hBuffer = create::Block(bytes);
    a.bufferLength = static_cast<int32_t>(bytes.size());
    HWND back = Make(a);
    ASSERT_NE(back, HWND{});
    kal::WindowState* r = State(back);
    EXPECT_EQ(r->inputFormat, 0);
    ASSERT_GT(r->fontTable.count, bitmap);
    const kal::FontEntry& rm = r->fontTable.items[meta];
    const kal::FontEntry& rd = r->fontTable.items[bitmap];
    EXPECT_EQ(rm.pictKind, kind);
    ASSERT_TRUE(!!rm.hMetafile);
    EXPECT_EQ(MetafileBytes(rm.hMetafile), MetafileBytes(m.hMetafile));
    EXPECT_EQ(rm.pictHeight, m.pictHeight);
    EXPECT_EQ(rm.pictWidth, m.pictWidth);
    EXPECT_EQ(rd.pictKind, 0);
    EXPECT_EQ(BlockBytes(rd.hDibBits, rd.dibBitsSize), std::string(16, '\x5A'));
    EXPECT_EQ(BlockBytes(rd.hDibInfo, rd.pictBitsSize), BlockBytes(d.hDibInfo, d.pictBitsSize));
  }
}

// Formats the writer does not have yet save nothing: RTF (also as the form a document was
// read in) reports that the save is not complete and leaves the file as it was.
TEST_F(NativeSave, RtfSavesReportAndChangeNoFile) {
  const std::string path = dir_ + "/KEPT.TXT";
  HWND w = FileWindow(path, "kept\r\n");
  KALSETFLAGS(w, 1, 0x4);
  kal::WindowState* s = State(w);
  struct Case {
    int16_t output, input;
  };
  for (const Case& c : {Case{3, 1}, Case{4, 3}}) {
    s->outputFormat = c.output;
    s->inputFormat = c.input;
    KALRESETLASTMESSAGE();
    EXPECT_EQ(kal::KalSave(s, path.c_str()), 0);
    EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgSaveIncomplete);
    EXPECT_EQ(FileText(path), "kept\r\n");
    EXPECT_FALSE(FileExists(dir_ + "/KEPT.BU"));
  }
}

// A block that cannot be had is reported (108) and the save answers 0; the window keeps its
// old block and the document stays modified.
TEST_F(NativeSave, ABlockThatCannotBeHadIsReported) {
  HWND w = BlockWindow({"some text"});
  kal::WindowState* s = State(w);
  KALSETFLAGS(w, 1, 0x4);
  s->modifyCount = 1;
  const HGLOBAL old = s->hBuffer;
  const int32_t oldLength = s->bufferLength;
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  const int16_t saved = kal::KalSave(s, nullptr);
  platform::faults::ClearAll();
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(kal::Lib().lastMessageCode, kal::kMsgOutOfMemory);
  EXPECT_STREQ(kal::Lib().lastMessageTag, "KalSave");
  EXPECT_TRUE(s->hBuffer == old);
  EXPECT_EQ(int32_t(s->bufferLength), oldLength);
  EXPECT_NE(int(s->modifyCount), 0);
}

// Whatever call fails during a native save over an existing file, the save either succeeds
// with the whole document or is reported and leaves the old file byte for byte.
TEST_F(NativeSave, AFailedSaveLeavesTheOldFileAsItWas) {
  const std::string path = dir_ + "/SWEPT.TXT";
  const std::string old = "the old\r\nfile\r\n";
  sweep::SweepAll([&] {
    std::remove((dir_ + "/SWEPT.BU").c_str());
    HWND w = FileWindow(path, old);
    KALSETFLAGS(w, 1, 0x4);
    KALRESETLASTMESSAGE();
    SetDocument(w, {"new text", "of two lines"});
    sweep::Arm();
    const int16_t saved = SAVEKALFILE(w, path.c_str());
    sweep::Disarm();
    const std::string file = FileText(path);
    const bool told = kal::Lib().lastMessageCode != 0;
    State(w)->modifyCount = 0;
    CloseMade();
    if (saved == 1) {
      const NativeDoc d = Parse(file);
      EXPECT_TRUE(d.ok) << d.error;
      EXPECT_EQ(d.lines, (std::vector<std::string>{"new text", "of two lines"}));
      const std::string backup = FileText(dir_ + "/SWEPT.BU");
      EXPECT_TRUE(backup == old || backup.empty());
      return sweep::Outcome::Succeeded;
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(file, old) << "the old file was lost";
    EXPECT_FALSE(FileExists(dir_ + "/SWEPT.BU"));
    return sweep::Outcome::Reported;
  });
}

// A write that takes only part of its bytes (the file has reached the largest size allowed)
// fails the save like any other failed write: the old file comes back whole.
TEST_F(NativeSave, AShortWriteIsAFailedWrite) {
  const std::string path = dir_ + "/SHORT.TXT";
  const std::string old = "small\r\n";
  HWND w = FileWindow(path, old);
  KALSETFLAGS(w, 1, 0x4);
  SetDocument(w, {std::string(250, 'x'), std::string(250, 'y'), std::string(250, 'z')});
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Writes past 512 bytes stop short instead of raising the signal.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{512, 512};
    setrlimit(RLIMIT_FSIZE, &limit);
    KALRESETLASTMESSAGE();
    const int16_t saved = SAVEKALFILE(w, path.c_str());
    const bool restored = FileText(path) == old && !FileExists(dir_ + "/SHORT.BU");
    const bool told = kal::Lib().lastMessageCode == kal::kMsgFileWriteError;
    _exit(saved == 0 && restored && told ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(FileText(path), old);
}

// New (626) offers to save a modified document: Cancel keeps it, No drops it, Yes saves it
// first; a block window answers 0. Open (627) and Save As (641) do nothing.
TEST_F(NativeSave, TheFileCommands) {
  const std::string path = dir_ + "/CMD.TXT";
  HWND w = FileWindow(path, "before\r\n");
  kal::WindowState* s = State(w);
  KALSETOUTPUTFORMAT(w, 1);
  struct Case {
    int answer;
    int16_t result;
    const char* file;
    bool emptied;
  };
  const Case cases[] = {{IDCANCEL, 0, "before\r\n", false},
                        {IDNO, 1, "before\r\n", true},
                        {IDYES, 1, "edited\r\n", true}};
  for (const Case& c : cases) {
    SetDocument(w, {"edited\x15"});
    lstrcpyn(s->fileName, path.c_str(), sizeof s->fileName);
    s->modifyCount = 1;
    platform::user::Script script;
    script.Box(c.answer);
    platform::user::SetResponder(&script);
    EXPECT_EQ(kal::NewDocument(s, ""), c.result) << c.answer;
    platform::user::SetResponder(nullptr);
    EXPECT_EQ(FileText(path), c.file) << c.answer;
    EXPECT_EQ(LineText(w, 0).find("edited") == std::string::npos, c.emptied) << c.answer;
    WriteFileText(path, "before\r\n");
  }
  EXPECT_EQ(kal::OpenDocument(s), 0);
  EXPECT_EQ(kal::SaveDocumentAs(s, path.c_str()), 0);
  EXPECT_EQ(kal::GetFileNameDialog(s), 0);
  HWND b = BlockWindow({"block"});
  EXPECT_EQ(kal::NewDocument(State(b), ""), 0);
  EXPECT_EQ(LineText(b, 0), "block");
}

}  // namespace
