// Paper forms and page layouts: the built-in tables, the lookup and the layouts built from
// the caller's own panel choice.
#pragma once

#include "vlrpt/view_pass.h"

namespace vlrpt {

// The built-in form with that id (0 to 9, 11), or null.
PaperForm* BuiltInForm(int16_t id);
// The two user forms the caller fills through VLSHAREDDATA.
PaperForm* UserForm(int which);  // 1 or 2

PageLayout* FindLayout(int16_t id);
// A layout of the caller's chosen panel kinds, owned by the caller (FreePanelLayout).
PageLayout* BuildPanelLayout(int16_t id, const PrintRequest* request, int16_t charHeight);
void FreePanelLayout(PageLayout* layout);
void PlacePanel(int16_t pagesPerSpread, int16_t columnsPerPage, int n, const int16_t avail[4],
                int j, PanelDef* panel);
void RotatePaperForm(PaperForm* form);
// Pages across and down a sheet; a caller-filled user form's 0 counts as 1.
int16_t PagesAcross(const PaperForm& form);
int16_t PagesDown(const PaperForm& form);

// A panel's left and right edges: the extremes of its used column pairs.
int16_t PanelLeft(const PanelDef* panel);
int16_t PanelRight(const PanelDef* panel);

}  // namespace vlrpt
