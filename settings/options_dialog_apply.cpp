// The options dialog's apply step: the chosen size and the limits go to the main window and
// to the settings file.
#include "settings/options_dialog.h"

#include <cwchar>

#include "settings/options_dialog_layout.h"
#include "settings/settings_keys.h"
#include "win/combo_box.h"
#include "win/each_step.h"
#include "win/window_text.h"

namespace settings {

using namespace options_layout;

void frmOption::Apply() {
  const int selected = win::ComboBox(cboOption_).Selection();
  std::wstring size;
  if (selected >= 0) size = kSizes[selected];
  // A size not in the list (an edited settings file) selects none: the size is left as it is.
  win::RunStep(L"font size", [&] {
    if (!size.empty()) target_.SetFontSize(static_cast<float>(std::wcstol(size.c_str(), nullptr, 10)));
  });
  win::RunStep(L"write font size", [&] {
    if (!size.empty()) WriteInt(keys::kFontSize, std::wcstol(size.c_str(), nullptr, 10), iniPath_);
  });
  for (const LimitRow& row : kLimitRows) {
    win::RunStep(L"write limit", [&] { WriteText(keys::kLimits[row.slot], BoxText(row.slot), iniPath_); });
  }
  for (const LimitRow& row : kLimitRows) {
    win::RunStep(L"limit", [&] { target_.SetLimit(row.slot, BoxText(row.slot)); });
  }
  // The counts shown are judged against their new limits at once, not at the next count.
  win::RunStep(L"limit colours", [&] { target_.ShowLimitColours(); });
}

std::wstring frmOption::BoxText(int slot) const { return win::WindowText(txt_[slot]); }

}  // namespace settings
