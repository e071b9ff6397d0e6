// The main window's side of the settings: what the settings steps and the options dialog see
// of it, the settings step of start-up and of closing, and the Option menu's 設定 command.
#include <iterator>

#include "app/count_slot.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "settings/options_dialog.h"
#include "settings/settings_keys.h"
#include "settings/settings_steps.h"
#include "settings/settings_target.h"

namespace app {

// The settings name the limits by the result boxes' numbers, which settings/ cannot see.
static_assert(settings::kLimitCharacters == kSlotCharacters && settings::kLimitLines == kSlotLines &&
                  settings::kLimitBytes == kSlotBytes,
              "the limits are numbered as their result boxes");
// The check boxes and their keys go by core::CountOptionOf's order, four of them.
static_assert(kCheckCount == 4 && std::size(settings::keys::kChecks) == kCheckCount, "four check boxes");

class MainWindow::SettingsLink final : public settings::SettingsTarget {
 public:
  explicit SettingsLink(MainWindow& window) : window_(window) {}

  [[nodiscard]] HWND Window() const override { return window_.Hwnd(); }
  [[nodiscard]] SIZE LeastUsableSize() const override { return window_.LeastUsableSize(); }
  void SetWindowState(core::WindowState state) override {
    const int command = state == core::WindowState::Minimized   ? SW_SHOWMINIMIZED
                        : state == core::WindowState::Maximized ? SW_SHOWMAXIMIZED
                                                                : SW_SHOWNORMAL;
    // Before the window is first shown, the state waits for Show.
    if (::IsWindowVisible(window_.Hwnd())) {
      ::ShowWindow(window_.Hwnd(), command);
    } else {
      window_.startShowCommand_ = state == core::WindowState::Normal ? 0 : command;
    }
  }
  [[nodiscard]] float FontSize() const override { return window_.txtW_.FontSize(); }
  void SetFontSize(float points) override { window_.txtW_.SetFontSize(points); }
  [[nodiscard]] int CheckValue(int n) const override { return window_.CheckValue(n); }
  void SetCheckValue(int n, int value) override { window_.SetCheckValue(n, value); }
  [[nodiscard]] std::wstring Limit(int slot) const override { return window_.Limit(slot); }
  void SetLimit(int slot, std::wstring text) override { window_.SetLimit(slot, std::move(text)); }
  void ShowLimitColours() override { window_.ShowNewLimits(); }
  [[nodiscard]] bool Topmost() const override { return window_.Topmost(); }
  void SetTopmost(bool on) override { window_.SetTopmost(on); }
  [[nodiscard]] bool ClipboardMonitoring() const override { return window_.ClipboardMonitoring(); }
  void StartClipboardMonitoring() override { window_.SetClipboardMonitoring(true, /*takeCurrentText=*/false); }
  void TakeKeepTextSwitch(bool on) override {
    ::CheckMenuItem(window_.optionMenu_, kOptionItemBase + kOptionKeepText,
                    MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    window_.kept_.TakeSavedSwitch(on);
  }

 private:
  MainWindow& window_;
};

void MainWindow::LoadSettings() {
  SettingsLink link(*this);
  settings::LoadSettings(link, iniPath_);
}

void MainWindow::SaveSettings() {
  SettingsLink link(*this);
  settings::SaveSettingsOnClose(link, iniPath_);
}

void MainWindow::OpenOptions() {
  SettingsLink link(*this);
  settings::frmOption dialog(link, iniPath_);
  dialog.ShowModal();
}

}  // namespace app
