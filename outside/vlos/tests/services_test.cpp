// The message-box object through the scripted user, the list container and the file class,
// the last two also through their export-table entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>

#include "vlos/ordinals.h"
#include "vlos/vlos.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"
#include "vlplatform/user.h"
#include "vltest.h"

namespace {

// Exercises the message box, the list and the file class mostly as outside callers do, through
// entries fetched by ordinal and objects built on raw memory. The message box is answered by a
// script instead of a person, and the log of requests shows what it was asked to display. The file
// test counts open DOS files before and after, so a handle left open shows up.
template <class F>
F* Entry(WORD ordinal) {
  return platform::ProcAs<F>(
      GetProcAddress(GetModuleHandle(vlos::kModuleName), MAKEINTRESOURCE(ordinal)));
}

// The link must stay the first member, because the tests cast a VLListNode pointer straight back
// to a Node.
struct Node {
  VLListNode link;
  int payload;
};

// Collects the payloads in list order. It moves the list's only cursor and leaves it at the end,
// so it cannot be used in the middle of another iteration.
std::vector<int> Walk(VLList& list) {
  std::vector<int> out;
  ListReset(&list);
  while (VLListNode* n = ListNext(&list)) out.push_back(reinterpret_cast<Node*>(n)->payload);
  return out;
}

}  // namespace

TEST(MessageBoxObject, AnswersTheOrganizersNumbers) {
  struct Case {
    UINT style;
    int button;
    int16_t answer;
  };
  const Case cases[] = {{MB_OKCANCEL, IDOK, 0},
                        {MB_YESNOCANCEL, IDYES, 0},
                        {MB_YESNOCANCEL, IDNO, 1},
                        {MB_YESNOCANCEL, IDCANCEL, 2},
                        {MB_RETRYCANCEL, IDRETRY, 4}};
  for (const Case& c : cases) {
    platform::user::Script script;
    script.Box(c.button);
    platform::user::ScopedResponder r(script);
    // Emptied for each case, so that the log holds exactly one box when it is checked below.
    platform::user::ClearLog();
    // As callers bind it: the constructor on their own memory, then Show.
    alignas(MessageBoxObject) unsigned char memory[sizeof(MessageBoxObject)];
    auto ctor = Entry<void(MessageBoxObject*)>(vlos::kOrdMessageBoxObjectCtor);
    auto show = Entry<int16_t(MessageBoxObject*, const char*, const char*, int16_t)>(
        vlos::kOrdMessageBoxObjectShow);
    ASSERT_TRUE(ctor && show);
    auto* box = reinterpret_cast<MessageBoxObject*>(memory);
    ctor(box);
    EXPECT_EQ(show(box, "Turn the paper over", nullptr, static_cast<int16_t>(c.style)), c.answer)
        << c.button;
    // The object lives in a plain byte array, so its destructor has to be called by hand.
    box->~MessageBoxObject();
    auto log = platform::user::LogOf(platform::user::Request::MessageBox);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "Vantelo Organizer") << "a null caption is the product name";
    EXPECT_EQ(log[0].text, "Turn the paper over");
    EXPECT_EQ(log[0].flags, c.style);
  }
}

TEST(Lists, AppendIterateAndRemoveWhileIterating) {
  VLList list;
  auto init = Entry<void(VLList*)>(vlos::kOrdListInit);
  auto append = Entry<void(VLList*, VLListNode*)>(vlos::kOrdListAppend);
  ASSERT_TRUE(init && append);
  init(&list);
  EXPECT_TRUE(Walk(list).empty());
  Node nodes[4] = {{{}, 1}, {{}, 2}, {{}, 3}, {{}, 4}};
  for (Node& n : nodes) append(&list, &n.link);
  EXPECT_EQ(list.count, 4);
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ListNext(&list), nullptr) << "still at the end";

  // Removing the node the iteration stands on goes on with the next one.
  ListReset(&list);
  std::vector<int> seen;
  // Removing 1 sets the cursor to null, so the next call starts at the new first node, 2. Removing
  // 3 steps the cursor back to 2, whose next is now 4. No node is skipped or seen twice.
  while (VLListNode* n = ListNext(&list)) {
    seen.push_back(reinterpret_cast<Node*>(n)->payload);
    if (reinterpret_cast<Node*>(n)->payload % 2) {
      EXPECT_EQ(ListRemove(&list, n), 0);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Walk(list), (std::vector<int>{2, 4}));
  EXPECT_EQ(ListRemove(&list, &nodes[0].link), 1) << "not in the list any more";
  // Takes the last node and then the sole remaining one, so both ends of the list have to be
  // updated.
  EXPECT_EQ(ListRemove(&list, &nodes[3].link), 0);
  EXPECT_EQ(ListRemove(&list, &nodes[1].link), 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
}

TEST(VLFileClass, OpensReadsInChunksAndReportsErrors) {
  std::string dir = vltest::MakeScratchDir("vlfile");
  std::string path = dir + "/data.bin";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // Each byte is the low eight bits of its offset, so a byte read back tells where it came from:
  // offset 599 holds 87.
  for (int i = 0; i < 1000; i++) std::fputc(i & 0xFF, f);
  std::fclose(f);
  size_t openBefore = platform::OpenDosFiles();

  alignas(VLFile) unsigned char memory[sizeof(VLFile)];
  auto* file = reinterpret_cast<VLFile*>(memory);
  Entry<void(VLFile*)>(vlos::kOrdVLFileCtor)(file);
  auto open = Entry<int16_t(VLFile*, const char*, uint16_t, uint16_t)>(vlos::kOrdVLFileOpen);
  auto read = Entry<int16_t(VLFile*, void*, uint16_t, uint16_t*)>(vlos::kOrdVLFileRead);
  auto isOpen = Entry<BOOL(VLFile*)>(vlos::kOrdVLFileIsOpen);
  ASSERT_TRUE(open && read && isOpen);
  EXPECT_FALSE(isOpen(file));
  // 0x8001 is kVLFileRead with kVLFileBinary, and 16 is OF_SHARE_EXCLUSIVE. The failed open leaves
  // the object closed and ready for the next try.
  EXPECT_EQ(open(file, (dir + "/missing.bin").c_str(), 0x8001, 16), 2);
  ASSERT_EQ(open(file, path.c_str(), 0x8001, 16), 0);
  EXPECT_TRUE(isOpen(file));
  // Length must put the position back to 0, or the read below would not begin with the first byte.
  EXPECT_EQ(file->Length(), 1000);
  unsigned char buf[600];
  uint16_t got = 0;
  EXPECT_EQ(read(file, buf, 600, &got), 0);
  EXPECT_EQ(got, 600);
  EXPECT_EQ(buf[599], 599 & 0xFF);
  EXPECT_EQ(read(file, buf, 600, &got), 0);
  EXPECT_EQ(got, 400) << "a short read at the end still works";
  EXPECT_EQ(file->Seek(10), 0);
  EXPECT_EQ(read(file, buf, 1, &got), 0);
  EXPECT_EQ(buf[0], 10);
  Entry<void(VLFile*)>(vlos::kOrdVLFileClose)(file);
  EXPECT_FALSE(isOpen(file));
  EXPECT_NE(read(file, buf, 1, &got), 0);
  // Read clears the count before it checks the handle, so the 1 from the earlier read is gone.
  EXPECT_EQ(got, 0);
  // The file is already closed here, so the destructor's own Close finds no handle to release.
  Entry<void(VLFile*)>(vlos::kOrdVLFileDtor)(file);
  EXPECT_EQ(platform::OpenDosFiles(), openBefore);

  // Writing and reading back through the class itself.
  VLFile out;
  // Create mode opens for both reading and writing, so the write flag is not needed.
  ASSERT_EQ(out.Open((dir + "/out.bin").c_str(), kVLFileCreate | kVLFileBinary, 0), 0);
  uint16_t done = 0;
  EXPECT_EQ(out.Write("abc", 3, &done), 0);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(out.Length(), 3);
}
