// Modules and libraries: registered modules, shared libraries loaded by DOS name, the
// program's own module, the version calls and the debug output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vlplatform/modules.h"
#include "vltest.h"
#include "windows.h"

namespace fs = std::filesystem;
namespace faults = platform::faults;

namespace {

// The stubs return values that tell them apart, so a result proves which function was reached: an
// argument of 2 comes back as 102, while the other stub answers 7.
int ExtDeviceModeStub(int mode) { return mode + 100; }
int CapabilitiesStub() { return 7; }

// A module handle below 32 is an error code by the 16-bit Windows convention, so a null handle
// counts as a failure too.
bool Failed(HINSTANCE h) { return HandleValue(h) < 32; }

// Matches any part of a logged line, so a test can look for a name or phrase without fixing the
// rest of the wording.
bool Logged(const std::string& text) {
  for (const std::string& line : platform::DebugOutput()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Also checks that the answered length counts the characters and leaves out the closing zero. A
// null handle may be passed, and then names the program itself.
std::string FileName(HINSTANCE h) {
  char buffer[128];
  int n = GetModuleFileName(h, buffer, sizeof(buffer));
  EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
  return buffer;
}

}  // namespace

TEST(Modules, RegisteredModulesLoadByFileNameAndStay) {
  // The third argument of an export is its ordinal. The first export is given none, so the ordinal
  // lookups below rely on the 90 of the second one.
  HINSTANCE h = platform::RegisterModule(
      "PSTUB.DRV", {platform::Export("ExtDeviceMode", &ExtDeviceModeStub),
                    platform::Export("DeviceCapabilities", &CapabilitiesStub, 90)});
  ASSERT_FALSE(Failed(h));
  // Registering counts as the first use. Registering the same name again, in other case or with a
  // path, adds no use, which the count after the loads relies on.
  EXPECT_EQ(GetModuleUsage(h), 1);
  // Registering again answers the same module.
  EXPECT_EQ(platform::RegisterModule("pstub.drv"), h);
  EXPECT_EQ(platform::RegisterModule("C:\\WINDOWS\\SYSTEM\\PSTUB.DRV"), h);

  // Only the last part of the name counts, without regard to case.
  for (const char* name : {"PSTUB.DRV", "pstub.drv", "D:\\ANYWHERE\\Pstub.Drv", "../x/PSTUB.DRV"}) {
    EXPECT_EQ(LoadLibrary(name), h) << name;
  }
  // One use from registering plus the four loads in the loop make 5.
  EXPECT_EQ(GetModuleUsage(h), 5);
  EXPECT_TRUE(Failed(LoadLibrary("PSTUB"))) << "no extension means .DLL";

  // The procedure comes back untyped, so the caller must name the signature that matches the
  // exported function.
  auto mode = platform::ProcAs<int(int)>(GetProcAddress(h, "ExtDeviceMode"));
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode(2), 102);
  // Names in an export table are matched without regard to case, and both spellings lead to the
  // same address.
  EXPECT_EQ(platform::ProcAs<int(int)>(GetProcAddress(h, "EXTDEVICEMODE")), mode);
  auto caps = platform::ProcAs<int()>(GetProcAddress(h, MAKEINTRESOURCE(90)));
  ASSERT_NE(caps, nullptr);
  EXPECT_EQ(caps(), 7);
  // An ordinal that no export carries finds nothing, and 0 is no valid ordinal even though the
  // first export was given none.
  EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(91)), nullptr);
  EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(0)), nullptr);
  EXPECT_EQ(GetProcAddress(h, "Missing"), nullptr);

  // Unlike LoadLibrary, this lookup does not add .DLL: the bare name finds PSTUB.DRV. A wrong
  // extension that is spelled out still misses.
  EXPECT_EQ(GetModuleHandle("PSTUB"), h);
  EXPECT_EQ(GetModuleHandle("pstub.drv"), h);
  EXPECT_EQ(HandleValue(GetModuleHandle("PSTUB.DLL")), 0);
  EXPECT_EQ(FileName(h), "PSTUB.DRV");

  // Freed as often as loaded (and more), a built-in module stays.
  for (int i = 0; i < 6; ++i) FreeLibrary(h);
  // Six frees against a count of 5 would go below zero, but the count stops at the one use that
  // came from registering.
  EXPECT_EQ(GetModuleUsage(h), 1);
  EXPECT_EQ(GetModuleHandle("PSTUB"), h);
  EXPECT_NE(GetProcAddress(h, "ExtDeviceMode"), nullptr);
}

TEST(Modules, SelfRegisteringLibraryLoadsFromTheLibraryFolderAndUnloads) {
  // Loading depends on this built file, so the test stops here if it is absent instead of failing
  // in every later check.
  ASSERT_TRUE(fs::exists(platform::LibraryFolder() + "/libkernel_selfreg.so"));
  // Ties a DOS name to a file in the library folder. The name is then found without its extension
  // and in either case, but nothing is loaded yet.
  platform::AddLibraryName("kself.dll", "libkernel_selfreg.so");
  EXPECT_EQ(platform::LibraryFileFor("KSELF"), "libkernel_selfreg.so");
  EXPECT_EQ(HandleValue(GetModuleHandle("KSELF")), 0);
  // Modules registered by other tests stay alive, so later counts are compared with this starting
  // value.
  size_t modules = platform::LiveModules();

  // The folder is ignored and .DLL is added, so this finds the mapping made for kself.dll.
  HINSTANCE h = LoadLibrary("C:\\DOCS\\KSELF");
  ASSERT_FALSE(Failed(h));
  EXPECT_EQ(GetModuleHandle("kself"), h) << "the library registered itself under its name";
  EXPECT_EQ(GetModuleUsage(h), 1);
  EXPECT_EQ(platform::LiveModules(), modules + 1);
  auto twice = platform::ProcAs<int(int)>(GetProcAddress(h, "Twice"));
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice(21), 42);
  // Ordinal 7 and the name Twice are two ways to the same export, so the addresses must be equal.
  EXPECT_EQ(platform::ProcAs<int(int)>(GetProcAddress(h, MAKEINTRESOURCE(7))), twice);
  auto self = platform::ProcAs<int()>(GetProcAddress(h, "KSelfInstance"));
  ASSERT_NE(self, nullptr) << "found in the library's own symbols";
  EXPECT_EQ(self(), HandleValue(h)) << "its static initializer got the same handle";

  EXPECT_EQ(LoadLibrary("kself.dll"), h);
  EXPECT_EQ(GetModuleUsage(h), 2);
  // Emptied here so that an unloading line found later can only come from the frees that follow.
  platform::ClearDebugOutput();
  FreeLibrary(h);
  // The first free takes the count from 2 to 1, so the library must still be loaded and its unload
  // call must not have run.
  EXPECT_FALSE(Logged("KSELF.DLL unloading"));
  EXPECT_EQ(GetModuleHandle("KSELF"), h);
  FreeLibrary(h);
  EXPECT_TRUE(Logged("KSELF.DLL unloading")) << "the unload call ran at the last use";
  EXPECT_EQ(HandleValue(GetModuleHandle("KSELF")), 0);
  // The handle is stale now. Calls with it must answer zero or null and not reach into the
  // unloaded library.
  EXPECT_EQ(GetModuleUsage(h), 0);
  EXPECT_EQ(GetProcAddress(h, "Twice"), nullptr);
  EXPECT_EQ(platform::LiveModules(), modules);

  // Loading it again runs its initializer again.
  HINSTANCE again = LoadLibrary("KSELF.DLL");
  ASSERT_FALSE(Failed(again));
  auto self2 = platform::ProcAs<int()>(GetProcAddress(again, "KSelfInstance"));
  ASSERT_NE(self2, nullptr);
  // Compared with the handle of this load, not the earlier one, since a new load need not get the
  // same value.
  EXPECT_EQ(self2(), HandleValue(again));
  FreeLibrary(again);
}

TEST(Modules, PlainLibraryGetsARecordOfItsOwn) {
  platform::AddLibraryName("KPLAIN.DLL", "libkernel_plain.so");
  HINSTANCE h = LoadLibrary("kplain.dll");
  ASSERT_FALSE(Failed(h));
  // The library was loaded under its mapped name, and that DOS name, not the name of the .so file,
  // is what the module answers to.
  EXPECT_EQ(GetModuleHandle("KPLAIN"), h);
  EXPECT_EQ(FileName(h), "KPLAIN.DLL");
  auto answer = platform::ProcAs<int()>(GetProcAddress(h, "KPlainAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(1)), nullptr) << "no export table, no ordinals";
  EXPECT_EQ(GetProcAddress(h, "kplainanswer"), nullptr) << "a library's own symbols have case";
  FreeLibrary(h);
  EXPECT_EQ(HandleValue(GetModuleHandle("KPLAIN")), 0);
}

TEST(Modules, FailuresAnswerBelow32) {
  std::string scratch = vltest::MakeScratchDir("modules");
  // A real library copied under a DOS name into the current folder is never loaded.
  fs::copy_file(platform::LibraryFolder() + "/libkernel_plain.so", scratch + "/EVIL.DLL");
  // The current folder belongs to the whole process, so it is kept here and put back before the
  // remaining checks.
  fs::path old = fs::current_path();
  fs::current_path(scratch);
  // This name is mapped but its file is absent, so the load fails at a later step than for
  // NOSUCH.DLL, which has no mapping.
  platform::AddLibraryName("GHOST.DLL", "libkernel_not_built.so");
  platform::ClearDebugOutput();
  struct Case {
    const char* name;
  } cases[] = {{"NOSUCH.DLL"}, {"EVIL.DLL"}, {"EVIL"}, {nullptr}, {""}, {"GHOST.DLL"}};
  for (const Case& c : cases) {
    HINSTANCE h = LoadLibrary(c.name);
    // 2 is the Windows code for a file not found. A null name, an empty one and an unmapped one
    // all give the same answer.
    EXPECT_EQ(HandleValue(h), 2) << (c.name ? c.name : "(null)");
  }
  std::string evil = scratch + "/EVIL.DLL";
  // Even the full path of an existing file is refused, since only registered or mapped names can
  // be loaded.
  EXPECT_EQ(HandleValue(LoadLibrary(evil.c_str())), 2);
  fs::current_path(old);
  EXPECT_TRUE(Logged("GHOST.DLL")) << "why a mapped library did not load is logged";

  // The fault fails even a module that is there.
  HINSTANCE there = platform::RegisterModule("THERE.DLL");
  // With a count of 0 the very next load fails. The fault is then used up, so the second load
  // below succeeds.
  faults::FailAfter(faults::Fault::LoadLibrary, 0);
  EXPECT_EQ(HandleValue(LoadLibrary("THERE.DLL")), 2);
  EXPECT_EQ(LoadLibrary("THERE.DLL"), there);
  FreeLibrary(there);

  // Bad handles.
  for (uint16_t bad : {uint16_t{0}, uint16_t{2}, uint16_t{0xFFFF}}) {
    HINSTANCE h = static_cast<HINSTANCE>(bad);
    // There is no result to check here; the call only has to return without harm.
    FreeLibrary(h);
    EXPECT_EQ(GetModuleUsage(h), 0);
    EXPECT_EQ(GetProcAddress(h, "Twice"), nullptr);
  }
  // Filled beforehand, so the zero in the first byte shows that a failed call empties the buffer.
  char buffer[4] = "xyz";
  EXPECT_EQ(GetModuleFileName(static_cast<HINSTANCE>(2), buffer, sizeof(buffer)), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(HandleValue(platform::RegisterModule("")), 0);
  EXPECT_EQ(HandleValue(platform::RegisterModule(nullptr)), 0);
}

TEST(Modules, TheProgramModule) {
  HINSTANCE program = platform::ProgramInstance();
  ASSERT_FALSE(Failed(program));
  std::string name = FileName(program);
  EXPECT_GT(name.size(), 4u);
  EXPECT_EQ(name.substr(name.size() - 4), ".EXE");
  platform::SetProgramName("VLABOOK.EXE");
  // Renaming the program changes only its name. Handles taken earlier stay good.
  EXPECT_EQ(platform::ProgramInstance(), program);
  EXPECT_EQ(FileName(program), "VLABOOK.EXE");
  EXPECT_EQ(FileName(HINSTANCE{}), "VLABOOK.EXE");
  EXPECT_EQ(GetModuleHandle("vlabook"), program);
  EXPECT_EQ(GetModuleHandle(nullptr), program);
  platform::SetProgramName("C:\\VANTELO\\Vantelo.exe");
  // The name is answered just as it was set, path included, while lookups by name use only its
  // last part without regard to case.
  EXPECT_EQ(FileName(program), "C:\\VANTELO\\Vantelo.exe");
  EXPECT_EQ(GetModuleHandle("VANTELO.EXE"), program);
  EXPECT_EQ(HandleValue(GetModuleHandle("VLABOOK")), 0);
  // The program is never unloaded.
  FreeLibrary(program);
  FreeLibrary(program);
  EXPECT_EQ(GetModuleHandle("VANTELO"), program);
  // A short buffer gets what fits.
  char small[5];
  // Of the 5 bytes one goes to the closing zero, so 4 characters are copied and counted.
  EXPECT_EQ(GetModuleFileName(program, small, sizeof(small)), 4);
  EXPECT_STREQ(small, "C:\\V");
}

TEST(System, VersionFlagsAndDebugOutput) {
  DWORD v = GetVersion();
  // The low word holds the major version in its low byte and the minor version in its high byte,
  // giving 3.10.
  EXPECT_EQ(LOBYTE(LOWORD(v)), 3);
  EXPECT_EQ(HIBYTE(LOWORD(v)), 10);
  EXPECT_EQ(GetWinFlags() & (WF_PMODE | WF_ENHANCED), DWORD{WF_PMODE | WF_ENHANCED});
  platform::ClearDebugOutput();
  OutputDebugString("first\r\n");
  OutputDebugString(nullptr);
  OutputDebugString("second");
  std::vector<std::string> log = platform::DebugOutput();
  // The null text adds no entry, so three calls leave two lines, and line ends are kept as they
  // were passed.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "first\r\n");
  EXPECT_EQ(log[1], "second");
}
