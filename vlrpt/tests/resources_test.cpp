// The library's own resources as its dialogs and the output layer find them: texts by id,
// the smart-button maps its dialogs read, the Printing dialog's template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library.h"
#include "output/output_layer.h"
#include "windows.h"

namespace {

// The words of a resource of the library's module; empty when it has none.
std::vector<uint16_t> ResourceWords(int type, int id) {
  HINSTANCE module = vlrpt::Instance();
  HRSRC found = FindResource(module, MAKEINTRESOURCE(id), MAKEINTRESOURCE(type));
  if (found == HRSRC{}) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
  std::vector<uint16_t> words;
  for (DWORD i = 0; bytes && i + 1 < SizeofResource(module, found); i += 2)
    words.push_back(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
  UnlockResource(loaded);
  FreeResource(loaded);
  return words;
}

}  // namespace

TEST(Resources, TextsByTheirIds) {
  struct Case {
    UINT id;
    const char* text;
  } cases[] = {
      {100, "Begin printing"},
      {104, ""},  // the preview's Previous button names a text there is not
      {107, "Change printer settings"},
      {109, "Windows common print dialog box failure - %ld"},
      {112, "Is your printer able to print on both sides of a page automatically?"},
      {122, "Without changing the page order or orientation. Is the copyright statement visible?"},
      {126, "APPOINTMENTS & SCHEDULED EVENTS"},
      {127, "TO BE DONE TODAY (ACTION LIST)"},
      {128, "DIARY AND WORK RECORD"},
      {129, "EXPENSE & REIMBURSEMENT RECORD"},
      {130, "UPCOMING EVENTS"},
      {131, "OVERDUE TASKS"},
      {132, "NOTES & MEMOS"},
      {133, "Time"},
      {134, ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(vlrpt::output::LoadResourceText(c.id), c.text) << c.id;
  EXPECT_EQ(std::string(vlrpt::output::LoadResourceText(108)),
            "The Default Windows Printer Does Not Exist - Install a Default printer before "
            "attempting to Print.");
  for (UINT id = 110; id <= 123; ++id)
    EXPECT_GT(std::string(vlrpt::output::LoadResourceText(id)).size(), 40u) << id;
}

TEST(Resources, SmartButtonMapsOfTheDialogs) {
  constexpr uint16_t kPlain = 8901, kPicture = 8903;
  struct Case {
    int map;
    std::vector<uint16_t> words;  // kind, control, help text, bitmap per button
  } cases[] = {
      {3000, {kPicture, 1,    100,    100,  kPlain, 3340, 101,    0,    kPicture, 2,
              102,      101,  kPlain, 3334, 103,    0,    kPlain, 3335, 104,      0,
              kPlain,   3336, 105,    0,    kPlain, 3337, 106,    0}},
      {3001, {kPicture, 2, 0, 101, kPlain, 432, 107, 0}},
      {3002, {kPicture, 2, 0, 101}},
      {3003, {kPicture, 462, 0, 103, kPicture, 461, 0, 104, kPicture, 2, 0, 101}},
      {3004, {kPicture, 2, 0, 101}},
      {3005, {kPicture, 2, 0, 101}},
      {3006, {kPlain, 461, 0, 0, kPlain, 462, 0, 0, kPicture, 2, 0, 101}},
      {3007, {kPicture, 2, 0, 101}},
      {3008, {kPicture, 2, 0, 101}},
      {3009, {kPicture, 1, 0, 102}},
      {3010, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ResourceWords(8900, c.map), c.words) << c.map;
  EXPECT_FALSE(ResourceWords(5, 3351).empty());
}
