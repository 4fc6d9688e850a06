// A metafile's bits as they leave and come back: GetMetaFileBits / SetMetaFileBits, disk
// metafiles (CreateMetaFile with a file, GetMetaFile, CopyMetaFile), byte for byte, with
// nothing leaked, and the failures of memory and files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/handle_table.h"
#include "metafiles_test_support.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vltest.h"

namespace {

using mftest::Bits;
using mftest::Bytes;
using platform::HandleKind;
using platform::LiveHandleCount;
using platform::faults::Fault;

void Draw(HDC dc) {
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  SelectObject(dc, brush);
  Rectangle(dc, 1, 2, 30, 40);
  TextOut(dc, 3, 4, "odd", 3);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

HMETAFILE Recorded(const char* file = nullptr) {
  HDC dc = CreateMetaFile(file);
  if (dc == HDC{}) return HMETAFILE{};
  Draw(dc);
  return CloseMetaFile(dc);
}

Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The bits of the metafile itself, which goes with them.
Bytes Take(HMETAFILE metafile) {
  HGLOBAL block = GetMetaFileBits(metafile);
  Bytes bytes = mftest::BlockBytes(block);
  GlobalFree(block);
  return bytes;
}

Bytes WithType(Bytes bits, WORD type) {
  bits[0] = static_cast<uint8_t>(type);
  bits[1] = 0;
  return bits;
}

TEST(MetafilesBits, BitsRoundTripThroughABlock) {
  const size_t blocks = platform::GlobalLiveBlocks();
  HMETAFILE mf = Recorded();
  const Bytes bits = Bits(mf);
  ASSERT_GT(bits.size(), 18u);
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);

  HGLOBAL block = GetMetaFileBits(mf);
  ASSERT_NE(block, HGLOBAL{});
  EXPECT_EQ(LiveHandleCount(HandleKind::MetaFile), 0u);  // the handle is gone
  EXPECT_FALSE(DeleteMetaFile(mf));
  EXPECT_TRUE(GlobalFlags(block) != GMEM_INVALID_HANDLE);
  EXPECT_EQ(mftest::BlockBytes(block), bits);

  HMETAFILE back = SetMetaFileBits(block);
  ASSERT_NE(back, HMETAFILE{});
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);  // the block went to the metafile
  EXPECT_EQ(Bits(back), bits);

  // The Better form takes the block the same way; a block longer than its metafile keeps
  // only the metafile.
  Bytes longer = bits;
  longer.resize(bits.size() + 7, 0xEE);
  HMETAFILE better = SetMetaFileBitsBetter(mftest::BytesBlock(longer));
  ASSERT_NE(better, HMETAFILE{});
  EXPECT_EQ(Bits(better), bits);
  DeleteMetaFile(better);
  DeleteMetaFile(back);
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
  EXPECT_EQ(LiveHandleCount(HandleKind::MetaFile), 0u);
}

TEST(MetafilesBits, DiskMetafilesKeepTheirBytes) {
  const std::string dir = vltest::MakeScratchDir("disk");
  const std::string file = dir + "/PICTURE.WMF";
  HMETAFILE memory = Recorded();
  const Bytes bits = Bits(memory);

  HMETAFILE disk = Recorded(file.c_str());
  ASSERT_NE(disk, HMETAFILE{});
  const Bytes written = FileBytes(file);
  EXPECT_EQ(written, WithType(bits, 2));  // a disk metafile, otherwise the same bytes
  EXPECT_EQ(Take(CopyMetaFile(disk, nullptr)), bits);
  EXPECT_EQ(Take(disk), written);

  HMETAFILE read = GetMetaFile(file.c_str());
  ASSERT_NE(read, HMETAFILE{});
  EXPECT_EQ(Take(CopyMetaFile(read, nullptr)), bits);

  // Copies: to memory (type 1 again) and to another file.
  HMETAFILE toMemory = CopyMetaFile(read, nullptr);
  EXPECT_EQ(Bits(toMemory), bits);
  const std::string other = dir + "/copy.wmf";
  HMETAFILE toFile = CopyMetaFile(memory, other.c_str());
  ASSERT_NE(toFile, HMETAFILE{});
  EXPECT_EQ(FileBytes(other), written);

  // Deleting a disk metafile's handle leaves its file; its bits are the file's.
  HMETAFILE again = GetMetaFile(file.c_str());
  EXPECT_TRUE(DeleteMetaFile(read));
  EXPECT_EQ(FileBytes(file), written);
  EXPECT_EQ(Take(again), written);
  for (HMETAFILE h : {memory, toMemory, toFile}) DeleteMetaFile(h);
  EXPECT_EQ(LiveHandleCount(HandleKind::MetaFile), 0u);
  EXPECT_EQ(platform::OpenDosFiles(), 0u);
}

// GetMetaFile reads plain metafiles only: a placeable header, a wrong header and a file
// shorter than its header says are refused, as is a missing file.
TEST(MetafilesBits, GetMetaFileRefusesWhatIsNoMetafile) {
  const std::string dir = vltest::MakeScratchDir("refused");
  HMETAFILE mf = Recorded();
  const Bytes bits = Bits(mf);
  DeleteMetaFile(mf);
  Bytes placeable = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xE8,
                     3,    0xE8, 3,    0xE8, 3, 0, 0, 0, 0, 0, 0};
  placeable.insert(placeable.end(), bits.begin(), bits.end());
  Bytes shortened(bits.begin(), bits.end() - 2);
  Bytes badVersion = bits;
  badVersion[5] = 0x02;
  Bytes badHeaderSize = bits;
  badHeaderSize[2] = 10;
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {{"placeable", placeable},  {"shortened", shortened},    {"version", badVersion},
               {"header", badHeaderSize}, {"type", WithType(bits, 3)}, {"empty", {}}};
  for (const auto& c : cases) {
    const std::string path = dir + "/" + c.name + ".wmf";
    WriteFile(path, c.bytes);
    EXPECT_EQ(GetMetaFile(path.c_str()), HMETAFILE{}) << c.name;
    HGLOBAL block = mftest::BytesBlock(c.bytes);
    EXPECT_EQ(SetMetaFileBits(block), HMETAFILE{}) << c.name;
    EXPECT_NE(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE)) << "kept: " << c.name;
    GlobalFree(block);
  }
  EXPECT_EQ(GetMetaFile((dir + "/missing.wmf").c_str()), HMETAFILE{});
  EXPECT_EQ(GetMetaFile(nullptr), HMETAFILE{});
  EXPECT_EQ(SetMetaFileBits(HGLOBAL{}), HMETAFILE{});
  EXPECT_EQ(LiveHandleCount(HandleKind::MetaFile), 0u);
}

// A file that cannot be made or written fails CreateMetaFile or CloseMetaFile, leaving no
// DC behind; a block that cannot be had leaves the metafile as it was.
TEST(MetafilesBits, FailuresLoseNothing) {
  const std::string dir = vltest::MakeScratchDir("faults");
  const std::string file = dir + "/x.wmf";
  const size_t dcs = LiveHandleCount(HandleKind::DC);

  platform::faults::FailAlways(Fault::FileOpen);
  EXPECT_EQ(CreateMetaFile(file.c_str()), HDC{});
  platform::faults::Clear(Fault::FileOpen);

  HDC dc = CreateMetaFile(file.c_str());
  ASSERT_NE(dc, HDC{});
  Draw(dc);
  platform::faults::FailAlways(Fault::FileWrite);
  EXPECT_EQ(CloseMetaFile(dc), HMETAFILE{});
  platform::faults::Clear(Fault::FileWrite);
  EXPECT_EQ(LiveHandleCount(HandleKind::DC), dcs);
  EXPECT_EQ(platform::OpenDosFiles(), 0u);

  HMETAFILE mf = Recorded();
  const Bytes bits = Bits(mf);
  platform::faults::FailAlways(Fault::GlobalAlloc);
  EXPECT_EQ(GetMetaFileBits(mf), HGLOBAL{});
  platform::faults::Clear(Fault::GlobalAlloc);
  EXPECT_EQ(Bits(mf), bits);
  EXPECT_EQ(CopyMetaFile(mf, (dir + "/no/such/folder/y.wmf").c_str()), HMETAFILE{});
  DeleteMetaFile(mf);
  EXPECT_EQ(LiveHandleCount(HandleKind::MetaFile), 0u);
}

}  // namespace
