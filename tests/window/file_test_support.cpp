// Helpers of the file tests.
#include "file_test_support.h"

#include <memory>

#include "win/handle.h"
#include "window_test_support.h"

namespace file_testing {

// Gives file tests their byte-level file access and plays the user at modal dialogs. A dialog
// blocks the code that opened it, so a driver works from a thread timer that the dialog's own
// message loop dispatches. Each tick tries the current step, a function returning true once it has
// acted, and moves on only then. The step builders find a dialog by caption among the thread's
// visible ones, then fill its field or press a button.
bool WriteBytes(const std::wstring& path, std::string_view bytes) {
  const win::FileHandle file(
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsValid()) return false;
  DWORD written = 0;
  // Empty input skips the write: CREATE_ALWAYS has already emptied the file, and written stays 0,
  // equal to the size.
  const BOOL ok =
      bytes.empty() || ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  return ok && written == bytes.size();
}

bool ReadBytes(const std::wstring& path, std::string& bytes) {
  const win::FileHandle file(
      ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file.IsValid()) return false;
  bytes.clear();
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return true;
}

std::vector<std::wstring> FolderEntries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const win::FindHandle search(::FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (!search.IsValid()) return names;
  do {
    const std::wstring name = found.cFileName;
    // RemoveFolder recurses into these names, so letting "." through would send it into the same
    // folder again.
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(search.Get(), &found));
  return names;
}

void RemoveFolder(const std::wstring& folder) {
  // The file dialogs leave the process in the chosen file's folder, and a current folder
  // cannot be deleted.
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  ::SetCurrentDirectoryW(temp);
  // The names are collected and the search handle closed before the first deletion.
  for (const auto& name : FolderEntries(folder)) {
    const std::wstring path = folder + L"\\" + name;
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // DeleteFileW fails on a folder, which is how a subfolder is told from a file and emptied by
    // recursion.
    if (!::DeleteFileW(path.c_str())) RemoveFolder(path);
  }
  ::RemoveDirectoryW(folder.c_str());
}

namespace {
std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  ::GetClassNameW(hwnd, name, 64);
  return name;
}

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM list) {
  // #32770 is the system's dialog class, shared by message boxes and file dialogs.
  if (::IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770") {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  }
  return TRUE;
}

std::vector<HWND> ThreadDialogs() {
  std::vector<HWND> dialogs;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}
}  // namespace

HWND FindDialog(const std::wstring& caption) {
  for (HWND dialog : ThreadDialogs()) {
    if (testing_support::WindowText(dialog) == caption) return dialog;
  }
  return nullptr;
}

std::wstring MessageText(HWND box) {
  // The message box's text is its static control 0xFFFF; any other static is its icon.
  HWND text = ::GetDlgItem(box, 0xFFFF);
  return text != nullptr ? testing_support::WindowText(text) : std::wstring();
}

HWND FileNameEdit(HWND dialog) {
  // Wine's explorer-style dialog nests the edit in a ComboBox inside a ComboBoxEx32, all 0x47C.
  for (HWND field = ::GetDlgItem(dialog, 0x47C); field != nullptr;
       field = ::FindWindowExW(field, nullptr, nullptr, nullptr)) {
    if (ClassOf(field) == L"Edit") return field;
  }
  return ::GetDlgItem(dialog, 0x480);
}

// Sent, not posted: the call returns only after the click is handled, and timer ticks may arrive
// meanwhile.
void PressButton(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

namespace {
// A timer callback carries no user pointer, so OnTimer reaches the driver through this.
ModalDriver* g_driver = nullptr;  // one driver at a time
}

ModalDriver::ModalDriver(std::vector<Step> steps, DWORD timeoutMs)
    : steps_(std::move(steps)), start_(::GetTickCount()), timeoutMs_(timeoutMs) {
  g_driver = this;
  timer_ = ::SetTimer(nullptr, 0, 20, &ModalDriver::OnTimer);
}

ModalDriver::~ModalDriver() {
  ::KillTimer(nullptr, timer_);
  g_driver = nullptr;
}

void CALLBACK ModalDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_driver != nullptr) g_driver->Tick();
}

void ModalDriver::Tick() {
  // A step that presses a button may run a nested loop that ticks again: one tick at a time.
  if (busy_) return;
  busy_ = true;
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
  // ms. Once set, the flag stops all further steps, and ticks just cancel dialogs so that blocked
  // calls can return.
  if (!timedOut_ && ::GetTickCount() - start_ > timeoutMs_) timedOut_ = true;
  if (timedOut_) {
    CancelOpenDialogs(true);
  } else if (!Done()) {
    // A step returning false is tried again on the next tick, about 20 ms later.
    if (steps_[next_]()) ++next_;
  } else {
    // With the steps finished, a dialog still open is one no step expected. An empty step list
    // therefore reports whatever dialog appears.
    CancelOpenDialogs(true);
  }
  busy_ = false;
}

void ModalDriver::CancelOpenDialogs(bool record) {
  for (HWND dialog : ThreadDialogs()) {
    if (record) unexpected_.push_back(testing_support::WindowText(dialog) + L": " + MessageText(dialog));
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  }
}

std::vector<ModalDriver::Step> ChooseInFileDialog(const std::wstring& title, const std::wstring& path) {
  // The steps capture by copy, so the handle found by the first reaches the others only through
  // shared storage.
  auto dialog = std::make_shared<HWND>(nullptr);
  return {
      [=] {
        *dialog = FindDialog(title);
        HWND edit = *dialog != nullptr ? FileNameEdit(*dialog) : nullptr;
        // The dialog can be found before its name field exists; the step then waits for another
        // tick.
        if (edit == nullptr) return false;
        // Whatever the field holds is selected, so the typing replaces it.
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        testing_support::TypeText(edit, path);
        return true;
      },
      [=] { return testing_support::WindowText(FileNameEdit(*dialog)) == path; },
      [=] {
        PressButton(*dialog, IDOK);
        return true;
      },
  };
}

std::vector<ModalDriver::Step> CancelFileDialog(const std::wstring& title) {
  return {[=] {
    HWND dialog = FindDialog(title);
    if (dialog == nullptr || FileNameEdit(dialog) == nullptr) return false;
    PressButton(dialog, IDCANCEL);
    return true;
  }};
}

ModalDriver::Step AnswerMessage(const std::wstring& caption, int button, std::wstring* text) {
  return [=] {
    HWND box = FindDialog(caption);
    if (box == nullptr) return false;
    // Read before the press, which closes the box. The string must outlive the driver's steps.
    if (text != nullptr) *text = MessageText(box);
    PressButton(box, button);
    return true;
  };
}

std::vector<ModalDriver::Step> Then(std::vector<ModalDriver::Step> first,
                                    std::vector<ModalDriver::Step> second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace file_testing
