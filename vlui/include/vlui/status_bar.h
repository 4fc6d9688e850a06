// The status bar of the main window: date and time, e-mail indicator, selection count,
// database and user (or the editor's line, column, Ins/Ov), read-only mark and a text pane;
// while a control with a help id has the focus, the whole bar shows its help text.
#pragma once

#include "owl/window.h"
#include "vlos/vlos.h"
#include "vlui/bitmap.h"
#include "vlui/library.h"
#include "vlui_export.h"

class VLUI_API QMStatusBar : public owl::TWindow {
 public:
  enum Pane { kDateTime, kEmail, kSelection, kDbLine, kUserCol, kInsOv, kReadOnly, kText,
              kPanes };

  QMStatusBar(owl::TWindow* parent, stBrushes* brushes, QMPaletteMgr* mgr, int textId,
              owl::TModule* module);
  ~QMStatusBar() override;

  void UpdateDateTime();
  void UpdateDbName(char* name, int hideUser);
  void UpdateUserName(char* name);
  void UpdateEmailFlag(int on);
  void UpdateInsertFlag(int on);
  void UpdateLineCol(int line, int column);
  void UpdateReadOnlyFlag(int on);
  void UpdateSelectionCount(long count);
  void UpdateHelp(unsigned id);
  void EditorMode(int on);
  void SetRedrawStatus(int on);
  void ShowHide(int cmdShow);
  void createStatusFont(HDC dc);
  void deleteStatusFont(HDC dc);

  void SetupWindow() override;
  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;
  void EvSize(UINT sizeType, owl::TSize& size);

  // What the panes show and where they lie.
  std::string PaneText(int pane) const;
  const RECT& PaneRect(int pane) const { return panes_[pane]; }
  int BarHeight() const { return height_; }
  const char* DbName() const { return dbName_; }
  const char* UserName() const { return userName_; }

 private:
  void Changed(std::initializer_list<int> panes);
  void ChangedAll();
  std::string HelpText() const;

  int16_t height_ = 0;
  int16_t immediate_ = 1;
  un_date_time dateTime_;
  int16_t editorMode_ = 0;
  int16_t helpShown_ = 0;
  uint16_t helpId_ = 0;
  int16_t email_ = 0;
  int16_t insert_ = 0;
  int16_t readOnly_ = 0;
  int32_t selection_ = 0;
  int16_t line_ = 0, column_ = 0;
  char dbName_[9] = {};
  int16_t hideUser_ = 0;
  char userName_[21] = {};
  alignas(4) RECT panes_[kPanes] = {};
  HFONT font_{}, oldFont_{};
  TEXTMETRIC tm_{};
  UIQMBitmap* emailBitmap_ = nullptr;
  int16_t emailWidth_ = 0;
  stBrushes* brushes_;
  QMPaletteMgr* mgr_;
  int16_t textId_;

  DECLARE_RESPONSE_TABLE(QMStatusBar);
};
