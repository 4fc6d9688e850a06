// The per-module resource store as a host program reaches it: FindResource, LoadResource,
// LockResource, SizeofResource, FreeResource.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/handle_table.h"
#include "resources/templates.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vlplatform/resources.h"
#include "windows.h"

using platform::res::AddResource;
using platform::res::Bytes;
using platform::res::RemoveResources;

namespace {

// Exercises a store keyed by module, type and name: AddResource puts bytes in, FindResource turns
// a key into a handle, and LoadResource copies the bytes into a new global block. Modules here are
// plain handle values with nothing loaded behind them. The store is shared by the tests, so each
// test that fills a module empties it with RemoveResources at its end. Handle and block counts are
// compared with a count taken beforehand, not with zero.
const HINSTANCE kModule = static_cast<HINSTANCE>(0x4101);
const HINSTANCE kOther = static_cast<HINSTANCE>(0x4102);

// The bytes LoadResource hands back, through the global block as a caller sees them.
std::string Loaded(HINSTANCE module, HRSRC res) {
  HGLOBAL block = LoadResource(module, res);
  // A failed load comes back as a text, so the caller's comparison fails and shows it instead of
  // reading through a null pointer.
  if (block == HGLOBAL{}) return "<no block>";
  const char* p = static_cast<const char*>(LockResource(block));
  // The length comes from the block, because the stored bytes have no ending zero. The copy must
  // be made before the block is unlocked and freed.
  std::string s(p, GlobalSize(block));
  UnlockResource(block);
  // FreeResource answers FALSE when it has freed the block.
  EXPECT_FALSE(FreeResource(block));
  return s;
}

// Takes the characters without an ending zero, so B("hello") is 5 bytes.
Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(ResourceNames, TextNumberAndHashForms) {
  // A name is either a number or a text: number stays 0 for a text, and text stays empty for a
  // number.
  struct Case {
    const char* given;
    bool isNumber;
    uint16_t number;
    std::string text;
  } cases[] = {
      {MAKEINTRESOURCE(123), true, 123, ""},
      {"#123", true, 123, ""},
      {"#0", true, 0, ""},
      {"#65535", true, 65535, ""},
      {"#65536", false, 0, "#65536"},  // too large for a number: a text
      {"#12a", false, 0, "#12a"},
      {"#", false, 0, "#"},
      {"123", false, 0, "123"},  // no '#': a text
      {"MainMenu", false, 0, "MainMenu"},
  };
  for (const Case& c : cases) {
    // MAKEINTRESOURCE carries the number in the pointer value itself, so Name must recognise that
    // form before it reads any characters.
    platform::res::Name n(c.given);
    EXPECT_EQ(n.isNumber, c.isNumber) << c.text;
    EXPECT_EQ(n.number, c.number) << c.text;
    EXPECT_EQ(n.text, c.text);
  }
}

TEST(FindResource, TextNamesMatchRegardlessOfCaseAndNumbersByHashForm) {
  // AddResource takes the type before the name, while FindResource takes the name before the type.
  AddResource(kModule, RT_DIALOG, "Options", B("text-named"));
  AddResource(kModule, RT_DIALOG, 3000, B("number-named"));
  // The same number as the dialog above under another type; the two must stay separate entries.
  AddResource(kModule, 8900, 3000, B("custom type"));
  AddResource(kModule, "MyType", "Data", B("text type"));

  HRSRC byText = FindResource(kModule, "OPTIONS", RT_DIALOG);
  ASSERT_NE(byText, HRSRC{});
  // The spelling of the name makes no difference to the handle: the same entry gives the same one.
  EXPECT_EQ(FindResource(kModule, "options", RT_DIALOG), byText);
  EXPECT_EQ(FindResource(kModule, "Options", "#5"), byText);  // RT_DIALOG is type 5
  EXPECT_EQ(Loaded(kModule, byText), "text-named");

  HRSRC byNumber = FindResource(kModule, MAKEINTRESOURCE(3000), RT_DIALOG);
  ASSERT_NE(byNumber, HRSRC{});
  EXPECT_NE(byNumber, byText);
  EXPECT_EQ(FindResource(kModule, "#3000", RT_DIALOG), byNumber);
  EXPECT_EQ(Loaded(kModule, byNumber), "number-named");

  EXPECT_EQ(Loaded(kModule, FindResource(kModule, MAKEINTRESOURCE(3000), MAKEINTRESOURCE(8900))),
            "custom type");
  EXPECT_EQ(Loaded(kModule, FindResource(kModule, "#3000", "#8900")), "custom type");
  EXPECT_EQ(Loaded(kModule, FindResource(kModule, "data", "mytype")), "text type");

  // A text "3000" is not the number 3000, and each module has its own resources.
  EXPECT_EQ(FindResource(kModule, "3000", RT_DIALOG), HRSRC{});
  EXPECT_EQ(FindResource(kModule, "Options", RT_MENU), HRSRC{});
  EXPECT_EQ(FindResource(kOther, "Options", RT_DIALOG), HRSRC{});
  // A null name or type matches nothing; it is no wildcard.
  EXPECT_EQ(FindResource(kModule, nullptr, RT_DIALOG), HRSRC{});
  EXPECT_EQ(FindResource(kModule, "Options", nullptr), HRSRC{});
  RemoveResources(kModule);
}

TEST(FindResource, OneHandleOfKindResourcePerEntry) {
  // Other entries may already hold handles, so only the difference from this count is checked.
  size_t before = platform::LiveHandleCount(platform::HandleKind::Resource);
  AddResource(kModule, RT_RCDATA, 1, B("a"));
  AddResource(kModule, RT_RCDATA, 2, B("b"));
  HRSRC a = FindResource(kModule, MAKEINTRESOURCE(1), RT_RCDATA);
  HRSRC b = FindResource(kModule, MAKEINTRESOURCE(2), RT_RCDATA);
  EXPECT_EQ(platform::KindOfHandle(HandleValue(a)), platform::HandleKind::Resource);
  EXPECT_NE(a, b);
  // Finding an entry again makes no new handle, or the count below would exceed before + 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(1), RT_RCDATA), a);
  EXPECT_EQ(platform::LiveHandleCount(platform::HandleKind::Resource), before + 2);
  RemoveResources(kModule);
  // Removing the module's resources retires their handles too.
  EXPECT_EQ(platform::LiveHandleCount(platform::HandleKind::Resource), before);
}

TEST(LoadResource, EachLoadIsAGlobalBlockOfItsOwnFreedByFreeResource) {
  AddResource(kModule, RT_RCDATA, 7, B("hello"));
  HRSRC res = FindResource(kModule, MAKEINTRESOURCE(7), RT_RCDATA);
  // The size is known from the handle alone, before anything is loaded.
  EXPECT_EQ(SizeofResource(kModule, res), 5u);
  size_t blocks = platform::GlobalLiveBlocks();

  HGLOBAL one = LoadResource(kModule, res);
  HGLOBAL two = LoadResource(kModule, res);
  ASSERT_NE(one, HGLOBAL{});
  ASSERT_NE(two, HGLOBAL{});
  // Two loads of one resource share nothing, so each block has to be freed by itself.
  EXPECT_NE(one, two);
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks + 2);
  EXPECT_EQ(GlobalSize(one), 5u);

  // A caller writing into its copy leaves the resource as it was.
  char* p = static_cast<char*>(LockResource(one));
  ASSERT_NE(p, nullptr);
  p[0] = 'J';
  UnlockResource(one);
  // Loaded makes and frees a third block, so the count is back at blocks once one and two are
  // freed.
  EXPECT_EQ(Loaded(kModule, res), "hello");

  EXPECT_FALSE(FreeResource(one));
  EXPECT_FALSE(FreeResource(two));
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
  // TRUE means that nothing was freed; a second free must not bring the live count down again.
  EXPECT_TRUE(FreeResource(two));  // not a block any more
  EXPECT_TRUE(FreeResource(HGLOBAL{}));
  RemoveResources(kModule);
}

TEST(LoadResource, RefusesHandlesOfOtherKindsAndOtherModules) {
  AddResource(kModule, RT_RCDATA, 7, B("hello"));
  HRSRC res = FindResource(kModule, MAKEINTRESOURCE(7), RT_RCDATA);
  size_t blocks = platform::GlobalLiveBlocks();
  // The handle is live but belongs to kModule, so the module passed along must match as well.
  EXPECT_EQ(LoadResource(kOther, res), HGLOBAL{});
  EXPECT_EQ(SizeofResource(kOther, res), 0u);
  EXPECT_EQ(LoadResource(kModule, HRSRC{}), HGLOBAL{});
  EXPECT_EQ(SizeofResource(kModule, HRSRC{}), 0u);
  EXPECT_EQ(LockResource(HGLOBAL{}), nullptr);

  // A live handle of another kind is not a resource.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  // The block is still allocated here, so the refusal rests on the kind of the handle and not on
  // its being dead.
  EXPECT_EQ(LoadResource(kModule, static_cast<HRSRC>(HandleValue(block))), HGLOBAL{});
  EXPECT_EQ(SizeofResource(kModule, static_cast<HRSRC>(HandleValue(block))), 0u);
  GlobalFree(block);
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
  RemoveResources(kModule);
}

TEST(LoadResource, AnswersNullWhenMemoryRunsOut) {
  AddResource(kModule, RT_RCDATA, 7, B("hello"));
  HRSRC res = FindResource(kModule, MAKEINTRESOURCE(7), RT_RCDATA);
  size_t blocks = platform::GlobalLiveBlocks();
  // Makes the next global allocation fail and lets the one after it through, as the two loads
  // below show.
  platform::faults::FailAfter(platform::faults::Fault::GlobalAlloc, 0, 1);
  EXPECT_EQ(LoadResource(kModule, res), HGLOBAL{});
  // The failed load leaves no block behind.
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
  EXPECT_EQ(Loaded(kModule, res), "hello");  // the next load works again
  // Faults are set for the whole process, so they are cleared before another test allocates.
  platform::faults::ClearAll();
  RemoveResources(kModule);
}

TEST(AddResource, ReplacingAnEntryGivesNewBytesAndRetiresItsHandle) {
  AddResource(kModule, RT_RCDATA, "Table", B("old"));
  HRSRC old = FindResource(kModule, "table", RT_RCDATA);
  ASSERT_NE(old, HRSRC{});
  AddResource(kModule, RT_RCDATA, "TABLE", B("newer"));  // same name in another case
  // The old handle is not redirected to the new bytes. Code that holds a handle across a
  // replacement has to find the resource again.
  EXPECT_EQ(LoadResource(kModule, old), HGLOBAL{});
  EXPECT_EQ(SizeofResource(kModule, old), 0u);
  HRSRC now = FindResource(kModule, "Table", RT_RCDATA);
  EXPECT_EQ(SizeofResource(kModule, now), 5u);
  EXPECT_EQ(Loaded(kModule, now), "newer");
  RemoveResources(kModule);
}

TEST(RemoveResources, TakesOneModulesResourcesOnly) {
  AddResource(kModule, RT_RCDATA, 1, B("mine"));
  AddResource(kOther, RT_RCDATA, 1, B("theirs"));
  // Taken before the removal, to show below that a handle already given out dies with its entry.
  HRSRC mine = FindResource(kModule, MAKEINTRESOURCE(1), RT_RCDATA);
  RemoveResources(kModule);
  EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(1), RT_RCDATA), HRSRC{});
  EXPECT_EQ(SizeofResource(kModule, mine), 0u);
  // The other module used the same type and number, so only the module tells the two entries
  // apart.
  EXPECT_EQ(Loaded(kOther, FindResource(kOther, MAKEINTRESOURCE(1), RT_RCDATA)), "theirs");
  RemoveResources(kOther);
}

TEST(ResourceBytes, CopiesWithoutAGlobalBlock) {
  AddResource(kModule, RT_RCDATA, "Blob", B("xyz"));
  size_t blocks = platform::GlobalLiveBlocks();
  // Returns a copy in an optional, so there is no block to lock or free.
  auto bytes = platform::res::ResourceBytes(kModule, "BLOB", RT_RCDATA);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, B("xyz"));
  EXPECT_EQ(platform::GlobalLiveBlocks(), blocks);
  // The name exists, but under RT_RCDATA; the type has to match too.
  EXPECT_FALSE(platform::res::ResourceBytes(kModule, "Blob", RT_BITMAP));
  EXPECT_FALSE(platform::res::ResourceBytes(kModule, nullptr, RT_RCDATA));
  RemoveResources(kModule);
}

TEST(ResourceStore, ModulesRegisterAndFindFromManyThreads) {
  AddResource(kModule, RT_RCDATA, "Shared", B("shared"));
  HRSRC shared = FindResource(kModule, "Shared", RT_RCDATA);
  std::vector<std::thread> threads;
  // One slot per thread and no resizing while they run, so the counts need no lock.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, shared, &failures] {
      // Each thread fills a module of its own, 0x4400 to 0x4403, while all of them look up in
      // kModule.
      HINSTANCE module = static_cast<HINSTANCE>(0x4400 + t);
      for (int i = 1; i <= 200; ++i) {
        // The text names thread and entry: thread 2 stores "2005" for entry 5. As i stays below
        // 1000, bytes from another thread's module would show as a wrong text.
        AddResource(module, RT_RCDATA, i, B(std::to_string(t * 1000 + i)));
        HRSRC res = FindResource(module, MAKEINTRESOURCE(i), RT_RCDATA);
        if (Loaded(module, res) != std::to_string(t * 1000 + i)) failures[t]++;
        // The shared entry must keep its handle while other threads add entries.
        if (FindResource(kModule, "SHARED", RT_RCDATA) != shared) failures[t]++;
      }
      // A thread that finishes early removes its entries while others may still be adding theirs.
      RemoveResources(module);
    });
  }
  // The counts may be read only after every thread has been joined.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
  EXPECT_EQ(Loaded(kModule, shared), "shared");
  RemoveResources(kModule);
}
