// The Help menu.
#include "desktop/help_menu.h"

#include <shlwapi.h>

#include <vector>

#include "core/version_text.h"
#include "desktop/build_settings.h"
#include "desktop/shell_open.h"
#include "win/wide.h"

namespace desktop {
namespace {

// Cuts the running executable's full path at its last backslash; empty when the system gives no
// module name.
std::wstring ProgramFolder() {
  std::vector<wchar_t> module(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
    if (length == 0) return std::wstring();
    // A name that does not fit is cut and the buffer size returned, so only a smaller length means
    // a whole path: with 260 units, 259 is accepted and 260 means another round with 520.
    if (length < module.size()) {
      std::wstring path(module.data(), length);
      const std::size_t slash = path.find_last_of(L'\\');
      // The backslash goes too, since ReadMePath adds its own: C:\Tools\a.exe gives C:\Tools.
      path.resize(slash == std::wstring::npos ? 0 : slash);
      return path;
    }
    module.resize(module.size() * 2);  // a long path: the name was cut
  }
}

bool ReadMeExists() { return ::PathFileExistsW(ReadMePath().c_str()) != FALSE; }

}  // namespace

std::wstring ReadMePath() { return ProgramFolder() + L"\\ReadMe.txt"; }

// The item is found by its command id, so its position in the menu does not matter.
void RefreshReadMeItem(HMENU helpMenu, UINT readMeId) {
  ::EnableMenuItem(helpMenu, readMeId, MF_BYCOMMAND | (ReadMeExists() ? MF_ENABLED : MF_GRAYED));
}

void OpenReadMe(HWND owner) {
  // The file may have gone since the menu dropped down.
  if (ReadMeExists()) fShellOpen(owner, ReadMePath());
}

void OpenHomePage(HWND owner) { fShellOpen(owner, COUNTORA_HOMEPAGE_URL); }

void ShowVersion(HWND owner, const std::wstring& title) {
  const core::VersionNumbers version{COUNTORA_VERSION_MAJOR, COUNTORA_VERSION_MINOR, COUNTORA_VERSION_REVISION};
  const std::u16string text = core::VersionMessage(win::AsU16(title), version);
  ::MessageBoxW(owner, win::ToWide(text).c_str(), title.c_str(), MB_OK | MB_APPLMODAL);
}

}  // namespace desktop
