// A window state without a window, for tests of the line store and the routines over it: a
// zero-filled state from OurAlloc with a line-pointer array and one empty line, and helpers
// to fill lines. Everything it made is freed again, and the general heap is checked for
// leaks when the fixture ends.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/window/window_state.h"

namespace kaltest {

class BareState {
 public:
  explicit BareState(int32_t capacity = 200) {
    heapBefore_ = kal::HeapLiveBlocks();
    state_ = static_cast<kal::WindowState*>(kal::OurAlloc(sizeof(kal::WindowState)));
    std::memset(state_, 0, sizeof(kal::WindowState));
    state_->printerPxPerInchY = 300;
    state_->printerPxPerInchX = 300;
    state_->paraEndChar = kal::kParaEndChar;
    state_->presetFontId = -1;
    EXPECT_EQ(kal::GrowLineTable(state_, capacity - 1), 1);
    state_->lineCount = 1;
    EXPECT_EQ(kal::InitLineRecord(state_, 0), 1);
  }
  ~BareState() {
    for (int32_t i = 0; i < state_->lineCount; i++) kal::FreeLineRecord(state_, i);
    for (int i = 0; i < state_->freeLineRecCount; i++) kal::MemFree(state_->freeLineRecs[i]);
    kal::OurFree(state_->lineTable);
    kal::OurFree(state_);
    EXPECT_EQ(kal::HeapLiveBlocks(), heapBefore_) << "general-heap blocks leaked";
  }
  BareState(const BareState&) = delete;
  BareState& operator=(const BareState&) = delete;

  kal::WindowState* operator->() const { return state_; }
  kal::WindowState* get() const { return state_; }

  // Makes the document exactly these lines (all compact with font id 0).
  void SetLines(const std::vector<std::string>& lines) {
    if (state_->lineCount > 1) kal::MoveLineSlots(state_, 1, state_->lineCount - 1, 'D');
    SetText(0, lines.empty() ? "" : lines[0]);
    for (size_t i = 1; i < lines.size(); i++) {
      kal::MoveLineSlots(state_, static_cast<int32_t>(i - 1), 1, 'A');
      SetText(static_cast<int32_t>(i), lines[i]);
    }
  }
  // Replaces a line's characters, keeping its font-id form.
  void SetText(int32_t line, const std::string& text) {
    kal::LineRecord* rec = kal::Line(state_, line);
    ASSERT_NE(rec, nullptr);
    kal::LineAlloc(state_, line, rec->length, static_cast<int16_t>(text.size()));
    if (!text.empty()) std::memcpy(rec->text, text.data(), text.size());
  }
  std::string Text(int32_t line) const {
    const kal::LineRecord* rec = kal::Line(state_, line);
    if (!rec || rec->length <= 0) return "";
    return std::string(rec->text, static_cast<size_t>(rec->length));
  }
  // The font id of every character (a compact line repeats its one id).
  std::vector<int16_t> Ids(int32_t line) const {
    const kal::LineRecord* rec = kal::Line(state_, line);
    std::vector<int16_t> ids;
    for (int i = 0; rec && i < rec->length; i++)
      ids.push_back(rec->fontIds ? rec->fontIds[i] : rec->lineFontId);
    return ids;
  }
  // Gives a line per-character ids.
  void SetIds(int32_t line, const std::vector<int16_t>& ids) {
    kal::LineRecord* rec = kal::Line(state_, line);
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(ids.size(), static_cast<size_t>(rec->length));
    kal::ExpandLineCfmt(state_, line);
    ASSERT_NE(rec->fontIds, nullptr);
    for (size_t i = 0; i < ids.size(); i++) rec->fontIds[i] = ids[i];
  }

 private:
  kal::WindowState* state_;
  size_t heapBefore_;
};

}  // namespace kaltest
