// Menu commands and the small interactive behaviour of the result panel.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "app/ui_texts.h"

#include "win/colours.h"

namespace app {

void MainWindow::OnCommand(int id) {
  const int base = id - id % kItemsPerMenu;
  const int index = id % kItemsPerMenu;
  if (id == kOptionItemBase + kOptionSettings) {
    OpenOptions();
    return;
  }
  switch (base) {
    case kFileItemBase:
      mnuFileItem_Click(index);
      break;
    case kEditItemBase:
      mnuEditItem_Click(index);
      break;
    case kOptionItemBase:
      mnuOptionItem_Click(index);
      break;
    case kHelpItemBase:
      mnuHelpItem_Click(index);
      break;
    default:
      break;
  }
}

void MainWindow::mnuEditItem_Click(int index) {
  if (index == kEditSelectAll) {
    txtW_.SelectAll();
  } else if (index == kEditClear) {
    // No count is run; the panel stays blank until the next input.
    txtW_.SetText(L"");
    for (int slot : kUsedSlots) panel_.SetBoxText(slot, L"");
    panel_.SetStatus(L"");
    for (int slot : {kSlotCharacters, kSlotLines, kSlotBytes}) {
      panel_.SetBoxPaint(slot, win::Paint::Box);
      panel_.SetBoxTip(slot, L"");
    }
    overLimitStatus_.clear();
    ForgetTextSource();
    // The kept file follows at the next write, as after any change.
    kept_.NoteUsersText();
    kept_.NoteChange(/*soon=*/true);
  } else if (index == kEditDetails) {
    ShowDetails();
  } else if (index == kEditSections) {
    ShowSections();
  }
}

void MainWindow::lb_Click(int slot) {
  HWND box = panel_.Box(slot);
  ::SetFocus(box);
  ::SendMessageW(box, EM_SETSEL, 0, ::GetWindowTextLengthW(box));
}

void MainWindow::txt_Focus(int slot, bool gotFocus) {
  panel_.SetLabelPaint(slot, win::CaptionPaint(gotFocus));
  if (panel_.BoxPaint(slot) != win::Paint::OverLimitBox) panel_.SetBoxPaint(slot, win::BoxPaint(gotFocus));
}

void MainWindow::chk_Focus(int n, bool gotFocus) {
  panel_.SetCheckPaint(n, win::CaptionPaint(gotFocus));
}

void MainWindow::OnTextMouseUp(short button, short /*shift*/, float /*x*/, float /*y*/) {
  if (button != 2) return;
  POINT at{};
  ::GetCursorPos(&at);
  ::TrackPopupMenu(editMenu_, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, Hwnd(), nullptr);
}

}  // namespace app
