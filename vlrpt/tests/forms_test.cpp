// Paper forms and page layouts: the form table and its queries, the layout lookup, and the
// layouts built from a caller's panel choice.
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "viewpass/allocator.h"
#include "vlrpt/view_pass.h"

using namespace vlrpt;

// Expected answers pack two values into one 32-bit result: a paper code in the low word and an
// index in the high word. Forms 6, 10 and -3 share the answer code 0 with index 10, so a number
// without a paper of its own gives a defined result instead of failing.
TEST(PaperForms, PaperSizeFromForm) {
  struct Case {
    int16_t form, code, index;
  } cases[] = {{5, 1, 0}, {4, 1, 1}, {3, 1, 2}, {1, 1, 4}, {0, 1, 5}, {7, 9, 6},
               {8, 11, 7}, {9, 9, 8}, {11, 1, 9}, {6, 0, 10}, {10, 0, 10}, {-3, 0, 10}};
  for (const Case& c : cases) {
    const int32_t answer = PAPERSIZEFROMFORM(c.form);
    EXPECT_EQ(LOWORD(answer), c.code) << c.form;
    EXPECT_EQ(HIWORD(answer), c.index) << c.form;
  }
}

TEST(PaperForms, TurningFormOneGivesTwoUprightHalfPagesDown) {
  // The turn changes the form in place, so it works on a copy. The table entry must stay as it
  // was, because the last check compares against it.
  PaperForm form = *BuiltInForm(1);
  RotatePaperForm(&form);
  EXPECT_EQ(form.orientation, 1);
  EXPECT_EQ(form.sheetHeight, 11000);
  EXPECT_EQ(form.sheetWidth, 8500);
  EXPECT_EQ(form.pagesAcross, 1);
  EXPECT_EQ(form.pagesDown, 2);
  EXPECT_EQ(form.pageWidth, 8500);
  // The turned sheet is 11000 high and holds two pages down, so a page gets 11000 / 2 = 5500.
  EXPECT_EQ(form.pageHeight, 5500);
  // Margins and offsets turn a quarter: the old left margin is the new top.
  EXPECT_EQ(form.marginTop, 589);
  EXPECT_EQ(form.marginLeft, 415);
  EXPECT_EQ(form.bodyHeight, 7890);
  // Four quarter turns bring the form back.
  for (int i = 0; i < 3; ++i) RotatePaperForm(&form);
  // Comparing the whole record also catches a field that fails to come back but is not named in
  // the checks above.
  EXPECT_EQ(std::memcmp(&form, BuiltInForm(1), sizeof form), 0);
}

TEST(PaperForms, UserFormsAreOnePagePerSheetAndFitTheirPrinter) {
  VlSharedData& shared = VLSHAREDDATA;
  for (PaperForm* form : {shared.userForm1, shared.userForm2}) {
    ASSERT_NE(form, nullptr);
    // Both user forms carry id 10, so the id alone cannot tell them apart. Code that needs one of
    // them has to compare pointers.
    EXPECT_EQ(form->id, 10);
    EXPECT_EQ(form->imposition, 2);
    EXPECT_EQ(form->fitToPrinter, 1);
    EXPECT_EQ(form->pagesAcross * form->pagesDown, 1);
  }
  EXPECT_EQ(shared.helpId, nullptr);
  EXPECT_EQ(shared.paletteManager, nullptr);
  PaperForm form = *BuiltInForm(0);
  // MAKEFORMX writes into the form it is given, so a copy protects the built-in entry that other
  // layouts use.
  MAKEFORMX(&form);
  EXPECT_EQ(form.fitToPrinter, 1);
}

// Scans a range wider than the ids in use, so the final count catches a layout that was lost as
// well as one added by mistake. Ids follow a scheme: the remainder by 20 is the form's id, as in
// 25 % 20 = 5.
TEST(PageLayouts, EveryIdOfTheSchemeIsThereOnItsForm) {
  int found = 0;
  for (int16_t id = 0; id < 400; ++id) {
    const PageLayout* l = FindLayout(id);
    if (!l) continue;
    ++found;
    EXPECT_EQ(l->id, id);
    if (id == 190 || id == 230 || id == 250) {
      // The remainder rule would accept either user form here, since 190 % 20 = 10 and both have
      // id 10. The pointer comparison pins down the second one.
      EXPECT_EQ(l->form, VLSHAREDDATA.userForm2);
    } else {
      ASSERT_NE(l->form, nullptr) << id;
      EXPECT_EQ(l->form->id, id % 20) << id;
    }
    // Every panel fits its layout's pages and columns.
    for (int i = 0; i < l->panelCount; ++i) {
      const PanelDef& p = l->panels[i];
      // Panel numbers count from 1 in list order, while pages and columns count from 0 and so must
      // stay below their counts.
      EXPECT_EQ(p.number, i + 1) << id;
      EXPECT_LT(p.page, l->pagesPerSpread) << id;
      EXPECT_LT(p.column, l->columnsPerPage) << id;
    }
  }
  EXPECT_EQ(found, 83);
  // Gaps inside the scanned range. Id 189 would fall on form 9 by its remainder, yet it has no
  // layout, so callers must be ready for null.
  for (int16_t id : {0, 19, 30, 150, 170, 189, 191, 231, 270, 290, 300})
    EXPECT_EQ(FindLayout(id), nullptr) << id;
  for (int16_t id : {29, 49, 69, 89, 149, 169, 269, 289}) EXPECT_EQ(FindLayout(id)->form->id, 9);
}

// Pins one layout value by value. The heights are multiples of the 104 reference line, and each
// top is the previous top plus the previous height: on page 0, 530 + 2184 = 2714 and 2714 + 1040 =
// 3754. Both pages end at 4690.
TEST(PageLayouts, DailyLayoutOnTheSmallPocketForm) {
  const PageLayout* l = FindLayout(25);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->pagesPerSpread, 2);
  EXPECT_EQ(l->columnsPerPage, 1);
  EXPECT_EQ(l->bodyWidth, 2064);
  EXPECT_EQ(l->headingHeight, 104);
  EXPECT_EQ(l->referenceHeight, 104);
  EXPECT_EQ(l->slotsPerHour, 2);
  EXPECT_EQ(l->spacing, 20);
  EXPECT_EQ(l->leftTops[0], 530);
  EXPECT_EQ(l->rightTops[0], 530);
  EXPECT_EQ(l->continuationTops[0], 500);
  EXPECT_EQ(l->pageOffsets[0], 160);
  EXPECT_EQ(l->pageOffsets[1], 156);
  // A wrong count has to stop the test here, because the loop below reads seven fonts.
  ASSERT_EQ(l->fontCount, 7);
  const int16_t heights[] = {-136, -53, -68, -68, 0, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(l->fonts[i].height, heights[i]);
  struct Row {
    int16_t kind, number, height, page, top, allowance, format;
    // Left and right edges of up to three columns. A column starts where the one before it ends,
    // the last one used ends at the body width of 2064, and a pair of zeros marks an unused place.
    int16_t pairs[3][2];
  } rows[] = {
      {2, 1, 2184, 0, 530, 0, 4, {{0, 200}, {200, 2064}, {0, 0}}},
      {3, 2, 1040, 0, 2714, 208, 12, {{0, 200}, {200, 2064}, {0, 0}}},
      {6, 3, 936, 0, 3754, 208, 13, {{0, 200}, {200, 2064}, {0, 0}}},
      {4, 4, 3224, 1, 530, 416, 8, {{0, 130}, {130, 1814}, {1814, 2064}}},
      {5, 5, 936, 1, 3754, 208, 10, {{0, 1814}, {1814, 2064}, {0, 0}}},
  };
  ASSERT_EQ(l->panelCount, 5);
  for (int i = 0; i < 5; ++i) {
    const PanelDef& p = l->panels[i];
    const Row& r = rows[i];
    EXPECT_EQ(p.kind, r.kind) << i;
    EXPECT_EQ(p.number, r.number) << i;
    EXPECT_EQ(p.height, r.height) << i;
    EXPECT_EQ(p.page, r.page) << i;
    EXPECT_EQ(p.column, 0) << i;
    EXPECT_EQ(p.top, r.top) << i;
    EXPECT_EQ(p.headingAllowance, r.allowance) << i;
    EXPECT_EQ(p.span, 1) << i;
    EXPECT_EQ(p.format, r.format) << i;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(p.columns[k].left, r.pairs[k][0]) << i << " pair " << k;
      EXPECT_EQ(p.columns[k].right, r.pairs[k][1]) << i << " pair " << k;
    }
  }
  // The fourth panel uses three column pairs, so its outer edges are the left of the first pair,
  // 0, and the right of the third, 2064.
  EXPECT_EQ(PanelLeft(&l->panels[3]), 0);
  EXPECT_EQ(PanelRight(&l->panels[3]), 2064);
  ASSERT_NE(l->overdue, nullptr);
  // The overdue panel is kept apart from the list, and its number lies above 99, away from the
  // numbers that count up from 1.
  EXPECT_GT(l->overdue->number, 99);
}

TEST(PageLayouts, FamiliesKeepTheirPanelLists) {
  struct Case {
    int16_t id;
    int16_t pages, columns, slots, fonts;
    // Pairs of kind and format, in list order. Both halves matter: layout 81 has kind 2 twice,
    // with format 6 as a panel and format 7 among the extras.
    std::vector<std::pair<int16_t, int16_t>> panels, extras;
    bool overdue;
  } cases[] = {
      {23, 2, 1, 2, 7, {{2, 4}, {3, 12}, {6, 13}, {4, 8}, {5, 10}}, {}, true},
      {20, 2, 2, 2, 7, {{3, 12}, {6, 13}, {2, 4}, {5, 10}, {4, 8}}, {}, true},
      {43, 1, 1, 2, 7, {{2, 4}}, {{3, 12}, {6, 13}, {4, 8}, {5, 10}}, true},
      {47, 1, 2, 2, 7, {{2, 4}, {3, 12}, {4, 8}, {6, 13}, {5, 10}}, {}, true},
      {63, 2, 1, 1, 7, {}, {{3, 12}, {6, 13}, {4, 8}, {5, 10}}, true},
      {60, 2, 2, 1, 8, {}, {{6, 13}, {4, 8}, {5, 10}}, true},
      {81, 2, 1, 1, 6, {{2, 6}}, {{2, 7}, {3, 12}, {6, 13}, {4, 8}, {5, 10}}, true},
      {143, 1, 1, 0, 4, {{8, 3}}, {}, false},
      {168, 1, 1, 0, 4, {{8, 11}}, {}, false},
      {262, 1, 1, 0, 0, {{12, 0}}, {}, false},
      {284, 1, 1, 1, 6, {{2, 6}}, {{2, 7}, {3, 12}, {6, 13}, {4, 8}, {5, 10}}, true},
      {190, 1, 1, 0, 0, {{9, 9}}, {}, false},
      {230, 1, 1, 0, 0, {{10, 1}}, {}, false},
      {250, 1, 1, 0, 0, {{10, 2}}, {}, false},
  };
  for (const Case& c : cases) {
    const PageLayout* l = FindLayout(c.id);
    ASSERT_NE(l, nullptr) << c.id;
    EXPECT_EQ(l->pagesPerSpread, c.pages) << c.id;
    EXPECT_EQ(l->columnsPerPage, c.columns) << c.id;
    EXPECT_EQ(l->slotsPerHour, c.slots) << c.id;
    EXPECT_EQ(l->fontCount, c.fonts) << c.id;
    // The sizes must match before the loop indexes the layout's array by the expected list. Layout
    // 63 expects no panels at all, only extras.
    ASSERT_EQ(l->panelCount, static_cast<int>(c.panels.size())) << c.id;
    for (size_t i = 0; i < c.panels.size(); ++i) {
      EXPECT_EQ(l->panels[i].kind, c.panels[i].first) << c.id;
      EXPECT_EQ(l->panels[i].format, c.panels[i].second) << c.id;
    }
    ASSERT_EQ(l->extraCount, static_cast<int>(c.extras.size())) << c.id;
    for (size_t i = 0; i < c.extras.size(); ++i) {
      EXPECT_EQ(l->extras[i].kind, c.extras[i].first) << c.id;
      EXPECT_EQ(l->extras[i].format, c.extras[i].second) << c.id;
    }
    EXPECT_EQ(l->overdue != nullptr, c.overdue) << c.id;
    // Planner families head their panels with a band of one reference line.
    EXPECT_EQ(l->headingHeight, c.overdue ? l->referenceHeight : 0) << c.id;
  }
  EXPECT_EQ(FindLayout(63)->groupCount, 7);
  EXPECT_EQ(FindLayout(63)->columnHeadingFont, 2);
  EXPECT_EQ(FindLayout(60)->columnHeadingFont, 7);
  EXPECT_EQ(FindLayout(85)->columnHeadingHeight, 150);
  EXPECT_EQ(FindLayout(285)->turned, 1);
  EXPECT_EQ(FindLayout(265)->bodyWidth, 0);
}

namespace {

// A request whose settings name the given panel kinds.
struct Request {
  // Zeroed settings end the kind list by themselves: the entry after the last kind given is 0,
  // which closes the list.
  ReportSettings settings{};
  PrintRequest request{};
  // The range is in minutes after midnight, and by default runs from 480 (8:00) to 1080 (18:00).
  Request(std::initializer_list<int16_t> kinds, int16_t first = 8 * 60, int16_t last = 18 * 60) {
    int i = 0;
    for (int16_t k : kinds) settings.panelKinds[i++] = k;
    // The request points at this object's own settings, so a copied Request would still refer to
    // the original's.
    request.settings = &settings;
    request.firstMinute = first;
    request.lastMinute = last;
  }
};

// Owns a built layout and frees it at the end of the scope, also when a failed ASSERT leaves the
// test early. It must not be copied, or the same layout would be freed twice.
struct Built {
  PageLayout* layout;
  explicit Built(PageLayout* l) : layout(l) {}
  ~Built() { FreePanelLayout(layout); }
};

}  // namespace

TEST(PanelLayouts, ChosenKindsAreCopiedPlacedAndNumbered) {
  // Daily, one page of one column on form 5: the list's length divides the height, even
  // for the kind (9) the layout lacks.
  Request r({4, 9, 2});
  Built b(BuildPanelLayout(45, &r.request, 104));
  ASSERT_NE(b.layout, nullptr);
  ASSERT_EQ(b.layout->panelCount, 2);
  EXPECT_EQ(b.layout->extraCount, 0);
  // 5000 - 298 - 530 = 4172, so with three kinds in the list a share is 4172 / 3 = 1390.
  const int16_t avail = static_cast<int16_t>(5000 - 298 - 530);
  const PanelDef& diary = b.layout->panels[0];
  const PanelDef& schedule = b.layout->panels[1];
  EXPECT_EQ(diary.kind, 4);
  EXPECT_EQ(diary.number, 1);
  EXPECT_EQ(schedule.number, 2);
  EXPECT_EQ(diary.headingAllowance, 0);
  // Both stay in column 0: the schedule would need more room than its share, taken from the
  // diary above it.
  const int minimum = 104 + 104 * 2 * (18 - 8 + 1);
  EXPECT_EQ(schedule.height, minimum);
  // The column total stays 2 * 1390 = 2780. The schedule needs 1002 more than its share, so the
  // diary shrinks from 1390 to 388.
  EXPECT_EQ(diary.height + schedule.height, 2 * (avail / 3));
  EXPECT_EQ(diary.top, 530);
  EXPECT_EQ(FindLayout(45)->panelCount, 1);  // the built-in layout is untouched
}

TEST(PanelLayouts, NoChosenKindsGiveALayoutWithoutPanels) {
  Request r({});
  Built b(BuildPanelLayout(25, &r.request, 104));
  ASSERT_NE(b.layout, nullptr);
  EXPECT_EQ(b.layout->panelCount, 0);
  EXPECT_EQ(b.layout->panels, nullptr);
  // An unknown id gives null rather than an empty layout, which is why the result needs no Built
  // to free it.
  EXPECT_EQ(BuildPanelLayout(999, &r.request, 104), nullptr);
}

TEST(PanelLayouts, ALoneScheduleInItsColumnIsNotStretched) {
  // Two pages of one column: with two kinds each gets a page of its own.
  Request r({2, 4}, 0, 23 * 60);
  Built b(BuildPanelLayout(25, &r.request, 104));
  ASSERT_EQ(b.layout->panelCount, 2);
  const PanelDef& schedule = b.layout->panels[0];
  EXPECT_EQ(schedule.page, 0);
  EXPECT_EQ(b.layout->panels[1].page, 1);
  EXPECT_EQ(schedule.height, 5000 - 298 - 530);
  EXPECT_EQ(schedule.top, 530);
}

TEST(PanelLayouts, PlacementTable) {
  // Four different heights show which one was used: the expected results follow page * 2 + column,
  // so page 1 of a one-column layout takes 700, not 800.
  const int16_t avail[4] = {900, 800, 700, 600};
  struct Case {
    int16_t pages, columns;
    // The number of panels and the position, from 0, of the one being placed. When they do not
    // divide evenly, the last column or page takes more. Five on two columns go two left and three
    // right: position 4 gets 800 / 3 = 266, rounded down, and the top 2 * 266 = 532.
    int n, j;
    int16_t page, column, height, top;
  } cases[] = {
      {1, 1, 3, 2, 0, 0, 300, 600},  {1, 2, 2, 1, 0, 1, 800, 0},   {1, 2, 3, 0, 0, 0, 900, 0},
      {1, 2, 3, 2, 0, 1, 400, 400},  {1, 2, 4, 3, 0, 1, 400, 400}, {1, 2, 5, 4, 0, 1, 266, 532},
      {1, 2, 5, 1, 0, 0, 450, 450},  {2, 1, 1, 0, 0, 0, 900, 0},   {2, 1, 3, 1, 1, 0, 350, 0},
      {2, 1, 5, 3, 1, 0, 233, 233},  {2, 2, 4, 3, 1, 1, 600, 0},   {2, 2, 5, 2, 1, 0, 700, 0},
      {2, 2, 5, 4, 1, 1, 300, 300},  {2, 2, 5, 3, 1, 1, 300, 0},
  };
  for (const Case& c : cases) {
    PanelDef p{};
    PlacePanel(c.pages, c.columns, c.n, avail, c.j, &p);
    EXPECT_EQ(p.page, c.page) << c.pages << c.columns << c.n << c.j;
    EXPECT_EQ(p.column, c.column) << c.pages << c.columns << c.n << c.j;
    EXPECT_EQ(p.height, c.height) << c.pages << c.columns << c.n << c.j;
    // Tops count from 0 here, whereas a panel placed by BuildPanelLayout starts below the layout's
    // own top, such as 530.
    EXPECT_EQ(p.top, c.top) << c.pages << c.columns << c.n << c.j;
  }
  // Six panels on two columns: page and column are set, the copied size stays.
  PanelDef p{};
  // Marker values that no share of the heights above would produce, so a write to either field
  // shows.
  p.height = 77;
  p.top = 55;
  PlacePanel(1, 2, 6, avail, 4, &p);
  EXPECT_EQ(p.column, 1);
  EXPECT_EQ(p.height, 77);
  EXPECT_EQ(p.top, 55);
}

TEST(PanelLayouts, TheKindListEndsWithItsRecord) {
  // A list without its closing 0 is read to the end of the settings field only.
  Request r({});
  // Fills the field to its last entry, leaving no 0 inside it. The division by 2 turns bytes into
  // 16-bit entries.
  for (size_t i = 0; i < sizeof r.settings.panelKinds / 2; ++i) r.settings.panelKinds[i] = 4;
  r.settings.sortOrder = 4;  // the word after the list is no kind, though it reads as one
  Built b(BuildPanelLayout(45, &r.request, 104));
  ASSERT_NE(b.layout, nullptr);
  // One panel per entry also shows that a repeated kind is copied again each time rather than
  // merged.
  EXPECT_EQ(b.layout->panelCount, static_cast<int>(sizeof r.settings.panelKinds / 2));
}
