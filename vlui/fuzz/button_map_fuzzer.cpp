// Smart-button maps (resource type 8900) of a dialog: read by UIQMDialog when it is made,
// bound to the template's controls when it is created, and deleted with it.
#include "test_resources.h"
#include "ui_host.h"
#include "vlfuzz.h"
#include "vlplatform/resources.h"
#include "vlui/dialog.h"

namespace {

// Feeds each input to a dialog as its smart-button map and takes that dialog through creation, a
// forced repaint and destruction. The dialog template is built once, on the first input, while the
// map is added for every input under the same id, kDlg. That has to happen before the UIQMDialog
// is constructed, since its constructor is given only the id.
constexpr int kDlg = 3000;

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  using vltest::Words;
  constexpr uint16_t kPlain = vlui::kMapSmartButton, kFace = vlui::kMapQMSmartButton,
                     kFaceText = vlui::kMapBitmapTextButton;
  // Records are four words: kind, control id, help id, bitmap id. The second seed's middle record
  // has kind 0, which is none of the three map kinds.
  return {Words({kFaceText, IDOK, 0, vlui::kBmpOk, kFaceText, IDCANCEL, 0, vlui::kBmpCancel,
                 kFaceText, vlui::kIdHelp, 0, vlui::kBmpHelp}),
          Words({kPlain, 200, 0, 0, 0, 201, 0, 0, kPlain, 202, 0, 0}),
          Words({kFace, 201, vlui::kStrOk, vlui::kBmpToday, kPlain, 202, 1, 0xFFFF})};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vluifuzz::Host& host = vluifuzz::Host::Get();
  HINSTANCE me = host.app.GetInstance();
  static bool ready = [me] {
    platform::res::DialogBuilder d(WS_POPUP | WS_CAPTION, 0, 0, 200, 100, "Buttons");
    d.DefPushButton("OK", IDOK, 4, 80, 40, 14).PushButton("Cancel", IDCANCEL, 50, 80, 40, 14);
    d.PushButton("&Help", vlui::kIdHelp, 96, 80, 40, 14);
    // Makes ids 200 to 203 at x = 4, 22, 40 and 58, each 16 wide with a gap of 2.
    for (int i = 0; i < 4; ++i) d.PushButton("B", 200 + i, 4 + 18 * i, 4, 16, 12);
    d.Edit(210, 4, 30, 60, 12);
    platform::res::AddResource(me, RT_DIALOG, kDlg, d.Build());
    return true;
  }();
  (void)ready;
  platform::res::AddResource(me, vlui::kSmartButtonMapType, kDlg, vlfuzz::Bytes(data, data + size));
  unsigned long cell = 0;
  host.Run([&] {
    auto* dialog = new UIQMDialog(420, host.main, kDlg, &cell, "ORG.HLP", &host.brushes, nullptr,
                                  &host.balloon, &host.palettes, &host.app);
    if (dialog->Create()) {
      RedrawWindow(dialog->HWindow, nullptr, HRGN{},
                   RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      dialog->Destroy();
    }
    // Runs even when Create fails, so both passes of Host::Run end with the dialog object gone.
    delete dialog;
  });
  return 0;
}
