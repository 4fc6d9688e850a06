// Dialogs from templates: modal (Execute) or modeless (Create). The dialog procedure gives
// each message to the object's response table; what it does not handle is left to the
// dialog manager. At WM_INITDIALOG the object binds to the window, sets it up (attaching its
// template controls) and fills the controls from the transfer buffer; OK reads them back.
#pragma once

#include "owl/window.h"
#include "vlowl_export.h"

namespace owl {

class VLOWL_API TDialog : public TWindow {
 public:
  TDialog(TWindow* parent, TResId resId, TModule* module = nullptr);
  ~TDialog() override;

  // Runs the dialog modally; answers its end code (-1 when it could not be shown).
  virtual int Execute();
  // Creates the dialog modeless; true when its window exists.
  bool Create() override;
  void SetupWindow() override;
  void Destroy(int retVal = 0) override;
  void CloseWindow(int retVal = 0) override;
  LRESULT DefaultProcessing() override;

  // The dialog procedure's work for one message: answers TRUE when the object handled it
  // (its result then stands in DWL_MSGRESULT, or is the answer itself for the messages that
  // answer directly).
  virtual BOOL DialogFunction(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual bool EvInitDialog(HWND focus);

  void SetTransferBuffer(void* buffer) { TransferBuffer = buffer; }
  void* GetTransferBuffer() const { return TransferBuffer; }
  void TransferData(TTransferDirection direction) override;

  void CmOk();
  void CmCancel();
  void EvClose();

  TResId GetResId() const { return ResId; }
  bool IsModal = false;  // runs through Execute

 protected:
  static BOOL StdDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  TResId ResId;
  void* TransferBuffer = nullptr;
  bool Unhandled = false;  // set by DefaultProcessing while the dialog procedure runs

  DECLARE_RESPONSE_TABLE(TDialog);
};

}  // namespace owl
