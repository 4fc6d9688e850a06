// Page queries the formatters and the renderer share, and the splitting of a panel's page
// records when the panel goes on on another page.
#pragma once

#include "vlrpt/view_pass.h"

namespace vlrpt {

int16_t LayoutBodyBottom(const PageLayout* layout);
PageIndexRecord* NextPageIndexOfPage(view_pass* pass, int32_t* index);
PanelDef* FindPanelByNumber(const PageLayout* layout, int16_t number);
// Low word 1 and high word the column whose top is y; else low word 0 and high word the
// number of columns.
int32_t IsColumnTop(const PageLayout* layout, int16_t y);
int16_t SplitRecordAcrossPanels(RecordStore* records, PageIndexRecord* old,
                                PageIndexRecord* next, int16_t step);

// The record code of a panel instance: kind x 1000 + index x 20 + layout id mod 20.
int16_t RecordCode(int16_t kind, int16_t index, int16_t layoutId);
// The code of the same panel's continuation on a following page: its index plus 1.
int16_t ContinuationCode(int16_t code);

}  // namespace vlrpt
