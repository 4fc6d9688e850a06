// Dialog templates poured into a merge dialog's placeholder: the DIALOG resource walked by
// UIQMMergeDialog::MergeControlsIntoDlg, its smart-button map bound to what it made, and the
// area emptied again.
#include "test_resources.h"
#include "ui_host.h"
#include "vlfuzz.h"
#include "vlplatform/resources.h"
#include "vlui/dialog.h"

namespace {

// Uses each input as a dialog template whose controls are merged into the placeholder of a fixed
// host dialog. The host template and the page's smart-button map are added once; the page template
// is added for every input under kPage, the id the map also uses. Each pass merges, empties the
// area and destroys the dialog.
constexpr int kHostDlg = 3100, kPage = 3200;

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  platform::res::DialogBuilder font(WS_CHILD, 0, 0, 180, 80);
  font.Font(8, "MS Sans Serif").Label("", vltest::kPlaceholder, 0, 0, 180, 80);
  font.Edit(63, 4, 4, 60, 12).ListBox(64, 4, 20, 60, 40).Item("VLOThermo", "", 65, 0, 70, 4, 40, 8);
  return {vltest::MergePageTemplate(), font.Build()};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vluifuzz::Host& host = vluifuzz::Host::Get();
  HINSTANCE me = host.app.GetInstance();
  static bool ready = [me] {
    platform::res::AddResource(me, RT_DIALOG, kHostDlg, vltest::MergeHostTemplate());
    // The map expects buttons at 62 and 63, but the second seed makes 63 an edit control, so a
    // record can meet a control of another class.
    platform::res::AddResource(me, vlui::kSmartButtonMapType, kPage,
                               vltest::Words({vlui::kMapSmartButton, 62, 0, 0,
                                              vlui::kMapBitmapTextButton, 63, 0, vlui::kBmpOk}));
    return true;
  }();
  (void)ready;
  platform::res::AddResource(me, RT_DIALOG, kPage, vlfuzz::Bytes(data, data + size));
  host.Run([&] {
    auto* dialog = new UIQMMergeDialog(host.main, kHostDlg, nullptr, "", &host.brushes, nullptr,
                                       &host.balloon, &host.palettes, &host.app);
    if (dialog->Create()) {
      // The second round merges into an area the first has already filled, without emptying it in
      // between.
      for (int i = 0; i < 2; ++i)
        dialog->MergeControlsIntoDlg(vltest::kPlaceholder, me, MAKEINTRESOURCE(kPage));
      dialog->DestroyControlsInChangeableArea(vltest::kPlaceholder);
      dialog->Destroy();
    }
    delete dialog;
  });
  return 0;
}
