// Helpers of the release tests; see the header.
#include "tests/release/release_test_support.h"

#include <shlobj.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/window/window_test_support.h"
#include "win/gdi.h"

namespace release_testing {

// The shell allocates the path, so it is copied into the result before it is freed. A folder that
// cannot be resolved comes back as an empty string, not as an error.
std::wstring KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  std::wstring result;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
  ::CoTaskMemFree(path);  // also when the call failed, as its contract asks
  return result;
}

// A missing, empty or too long setting fails the running test without ending it and gives an empty
// string, so the caller goes on with that.
std::wstring ScriptSetting(const wchar_t* name) {
  wchar_t value[2048] = {};
  // With a buffer that is too small the call returns the size it needs, terminator included, so a
  // length of 2048 or more means that nothing usable was copied. The longest value accepted is
  // 2047 characters.
  const DWORD length = ::GetEnvironmentVariableW(name, value, 2048);
  EXPECT_TRUE(length > 0 && length < 2048) << "run through scripts/release-test.sh: no setting "
                                           << testing::PrintToString(std::wstring(name));
  return length > 0 && length < 2048 ? std::wstring(value, length) : std::wstring();
}

// True for files and folders alike. Any failure to read the attributes counts as absent.
bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

namespace {

// A FindFirstFileW search, ended with FindClose.
class FileSearch {
 public:
  // Opening the search already fills the caller's data with the first match, so that match must be
  // used before FindNextFileW overwrites it.
  FileSearch(const std::wstring& pattern, WIN32_FIND_DATAW& found)
      : search_(::FindFirstFileW(pattern.c_str(), &found)) {}
  ~FileSearch() {
    // A failed search is INVALID_HANDLE_VALUE, not null, and must not be passed to FindClose.
    if (search_ != INVALID_HANDLE_VALUE) ::FindClose(search_);
  }
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;
  [[nodiscard]] HANDLE Get() const { return search_; }
  [[nodiscard]] bool IsValid() const { return search_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE search_;
};

// Calls itself through RemoveTree for each subfolder. Failed deletions are not reported here: what
// is left keeps its parent folder from being removed, and RemoveTree sees that.
void RemoveChildren(const std::wstring& path) {
  WIN32_FIND_DATAW found{};
  FileSearch search(path + L"\\*", found);
  if (!search.IsValid()) return;
  do {
    const std::wstring name = found.cFileName;
    // These two entries name the folder itself and its parent; following them would recurse
    // without end or leave the tree. The continue still runs the loop's condition, so the search
    // moves on.
    if (name == L"." || name == L"..") continue;
    const std::wstring child = path + L"\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      RemoveTree(child);
    } else {
      ::DeleteFileW(child.c_str());
    }
  } while (::FindNextFileW(search.Get(), &found));
}

}  // namespace

bool RemoveTree(const std::wstring& path) {
  if (!Exists(path)) return true;
  // The contents go first because RemoveDirectoryW removes only an empty folder.
  RemoveChildren(path);
  ::RemoveDirectoryW(path.c_str());
  return !Exists(path);
}

// A missing file and an empty one both give an empty string. The bytes are read in binary mode, so
// CR LF pairs stay as they are.
std::wstring ReadUtf8File(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // MultiByteToWideChar treats a length of 0 as an error, so empty input returns before it.
  if (bytes.empty()) return std::wstring();
  // The first call only measures, in UTF-16 units; the second fills a string of exactly that size.
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], size);
  return text;
}

namespace {

// Owns a key under HKEY_LOCAL_MACHINE opened for reading, or null when it could not be opened. It
// is not copyable, so the key is closed once.
class RegistryKey {
 public:
  explicit RegistryKey(const std::wstring& key) {
    // Asks for the 64-bit view explicitly: a 32-bit test program would otherwise be redirected to
    // the 32-bit one and miss the entry.
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key_) != ERROR_SUCCESS) {
      key_ = nullptr;
    }
  }
  ~RegistryKey() {
    if (key_ != nullptr) ::RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  [[nodiscard]] HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

// No value when the key or the name is missing, the type is not a string, or the text does not
// fit. REG_EXPAND_SZ text is returned with its variables unexpanded.
std::optional<std::wstring> MachineString(const std::wstring& key, const wchar_t* name) {
  RegistryKey opened(key);
  if (opened.Get() == nullptr) return std::nullopt;
  wchar_t value[1024] = {};
  // One character less than the buffer is offered. Registry strings may be stored without a
  // terminator, and the zeroed last character then ends the text.
  DWORD size = sizeof value - sizeof(wchar_t);
  DWORD type = 0;
  if (::RegQueryValueExW(opened.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  return std::wstring(value);
}

std::optional<DWORD> MachineDword(const std::wstring& key, const wchar_t* name) {
  RegistryKey opened(key);
  if (opened.Get() == nullptr) return std::nullopt;
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  // The type is checked as well as the result: another kind of value of up to four bytes would
  // also fit here.
  if (::RegQueryValueExW(opened.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return value;
}

// The temporary key is closed again at the end of the expression. A key that exists but cannot be
// opened counts as missing.
bool MachineKeyExists(const std::wstring& key) { return RegistryKey(key).Get() != nullptr; }

// Looks the name up under the language block that ReadVersionResource stored; a missing name gives
// an empty string.
std::wstring VersionResource::Text(const wchar_t* name) const {
  void* value = nullptr;
  UINT length = 0;
  std::vector<char> copy = data;  // VerQueryValueW takes a non-const block
  if (!::VerQueryValueW(copy.data(), (block + name).c_str(), &value, &length) || length == 0) return std::wstring();
  // For string values the length is in characters and can include the terminator, so trailing
  // nulls are dropped; otherwise comparisons with plain text would fail.
  std::wstring text(static_cast<const wchar_t*>(value), length);
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

// Gives a value only when the fixed block and a translation entry are both found, so that Text
// always has a block to look in.
std::optional<VersionResource> ReadVersionResource(const std::wstring& program) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  VersionResource resource;
  resource.data.resize(size);
  if (!::GetFileVersionInfoW(program.c_str(), 0, size, resource.data.data())) return std::nullopt;
  // The pointers that VerQueryValueW hands out point into resource.data and are not freed; they
  // hold only while that buffer is neither resized nor released.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(resource.data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
      length < sizeof *fixed || fixed->dwSignature != VS_FFI_SIGNATURE) {
    return std::nullopt;
  }
  resource.fixedFileVersion = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                              std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                              std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
                              std::to_wstring(LOWORD(fixed->dwFileVersionLS));
  // The resource may list several language and code page pairs; only the first is used.
  struct Translation {
    WORD language;
    WORD codePage;
  }* translations = nullptr;
  if (!::VerQueryValueW(resource.data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length) ||
      length < sizeof *translations) {
    return std::nullopt;
  }
  // String tables are named by language and code page as four hex digits each: 0x0411 and 0x04B0
  // give "\StringFileInfo\041104b0\". The closing backslash lets Text append the name directly.
  wchar_t block[64] = {};
  ::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations->language, translations->codePage);
  resource.block = block;
  return resource;
}

// When a pipe or the process cannot be made, or the process outlasts the deadline, exitCode keeps
// its initial value; out holds whatever was read by then.
RunResult RunProgram(const std::wstring& program, const std::wstring& arguments, const std::string& input) {
  RunResult result;
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, inRead = nullptr, inWrite = nullptr;
  if (!::CreatePipe(&outRead, &outWrite, &inheritable, 0)) return result;
  win::Handle outReader(outRead), outWriter(outWrite);
  if (!::CreatePipe(&inRead, &inWrite, &inheritable, 0)) return result;
  // The child must inherit only its own two ends. If it also held the writing end of its input,
  // closing ours would never show it the end of that input.
  win::Handle inReader(inRead), inWriter(inWrite);
  ::SetHandleInformation(outReader.Get(), HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(inWriter.Get(), HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inReader.Get();
  startup.hStdOutput = outWriter.Get();
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  // CreateProcessW may write into the command line, so it needs a modifiable string. The quotes
  // keep a path with spaces as one argument.
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &started)) {
    return result;
  }
  win::Handle process(started.hProcess), thread(started.hThread);
  // Our copies of the child's ends are closed as soon as it runs. The read loop below ends only
  // when no writing end is left open, and ours would keep it waiting for ever.
  inReader.Reset();
  outWriter.Reset();
  // The input is written beside the reading of the output, so that neither pipe fills up and
  // stalls the other side.
  std::thread feeder([&] {
    DWORD written = 0;
    if (!input.empty()) ::WriteFile(inWriter.Get(), input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    // Closing the pipe is what tells the child that its input is complete; it happens for empty
    // input too.
    inWriter.Reset();
  });
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(outReader.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) result.out.append(buffer, got);
  feeder.join();
  if (::WaitForSingleObject(process.Get(), testing_support::kWaitDeadlineMs) != WAIT_OBJECT_0) return result;
  DWORD code = 0;
  ::GetExitCodeProcess(process.Get(), &code);
  result.exitCode = static_cast<int>(code);
  return result;
}

// The caller owns the returned process handle, which is empty when the start failed. No handles
// are inherited, and the thread handle is closed on return.
win::Handle StartProgram(const std::wstring& program, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
    return win::Handle();
  }
  win::Handle thread(started.hThread);
  return win::Handle(started.hProcess);
}

// Waits for the first process only. Without pipes, a process it leaves behind cannot hold an
// output open and prolong the call. A failed start and a passed deadline both give -1.
int RunWithoutPipes(const std::wstring& program, const std::wstring& arguments) {
  const win::Handle process = StartProgram(program, arguments);
  if (!process.IsValid()) return -1;
  if (::WaitForSingleObject(process.Get(), testing_support::kWaitDeadlineMs) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  ::GetExitCodeProcess(process.Get(), &code);
  return static_cast<int>(code);
}

// The parent's id is recorded when a process is created, so it can still be compared after the
// parent has ended. 0 means the process was not found.
DWORD ParentProcessId(DWORD processId) {
  const win::FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.IsValid()) return 0;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry)) {
    if (entry.th32ProcessID == processId) return entry.th32ParentProcessID;
  }
  return 0;
}

bool WriteSmallFile(const std::wstring& path, const std::string& bytes) {
  win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  return file.IsValid() && ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

namespace {

// The pixels of a bitmap as 32-bit top-down BGRX.
std::vector<std::uint32_t> PixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height asks for the rows from the top down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // GetDIBits returns the number of rows copied; fewer than asked counts as failure, which the
  // caller sees as an empty vector.
  if (::GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) != height) {
    pixels.clear();
  }
  return pixels;
}

}  // namespace

// Compares what the screen shows in the window's rectangle, so another window lying over it counts
// as a difference. Every failure returns 255, the largest possible mean, and so cannot pass for a
// match.
double ScreenDifferenceFromPicture(HWND window, const std::wstring& picture) {
  RECT area{};
  if (!::GetWindowRect(window, &area)) return 255;
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return 255;
  const win::WindowDC screen(nullptr);
  const win::MemoryDC memory(screen.Get());
  const win::BitmapOwner shown(::CreateCompatibleBitmap(screen.Get(), width, height));
  {
    // The guard's scope ends before PixelsOf runs, because GetDIBits needs a bitmap that is not
    // selected into a device context.
    const win::SelectGuard into(memory.Get(), shown.Get());
    ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
  }
  // Stretched as the installer stretches it: by the loader, to the control's size.
  const win::BitmapOwner expected(static_cast<HBITMAP>(
      ::LoadImageW(nullptr, picture.c_str(), IMAGE_BITMAP, width, height, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  if (!expected.IsValid()) return 255;
  const std::vector<std::uint32_t> a = PixelsOf(memory.Get(), shown.Get(), width, height);
  const std::vector<std::uint32_t> b = PixelsOf(memory.Get(), expected.Get(), width, height);
  if (a.empty() || a.size() != b.size()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Blue, green and red; the fourth byte carries no colour and is left out. Two pixels that
    // differ by 30 in one channel give 30 / (3 * 2) = 5.
    for (int shift : {0, 8, 16}) {
      sum += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
    }
  }
  return sum / (3.0 * static_cast<double>(a.size()));
}

std::wstring TextOf(HWND hwnd) {
  // WM_GETTEXT crosses processes: the system copies the text back.
  const LRESULT length = ::SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
  // One more than the length leaves room for the terminator. The text is then cut to the count
  // really copied, since the reported length may be larger.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = ::SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

namespace {

struct Search {
  DWORD processId;  // 0: any process
  HWND found;
};

// Returning FALSE ends the enumeration at the first match. Hidden windows do not match, so the
// waits in the constructors last until the window is shown.
BOOL CALLBACK FindMain(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  wchar_t className[64] = {};
  ::GetClassNameW(hwnd, className, 64);
  if ((search->processId == 0 || owner == search->processId) && std::wstring(className) == L"Countora.MainWindow" && ::IsWindowVisible(hwnd)) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Takes the first multi-line edit control among the descendants; a single-line one is passed over.
BOOL CALLBACK FindTextArea(HWND hwnd, LPARAM lParam) {
  wchar_t className[16] = {};
  ::GetClassNameW(hwnd, className, 16);
  if (_wcsicmp(className, L"Edit") == 0 && (::GetWindowLongW(hwnd, GWL_STYLE) & ES_MULTILINE) != 0) {
    *reinterpret_cast<HWND*>(lParam) = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// A constructor cannot use the ASSERT macros, so a failed start or a window that never comes is
// recorded as a failure and leaves main_ unset. Tests check Main() before going on.
RunningCountora::RunningCountora(const std::wstring& program) {
  const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &started)) {
    ADD_FAILURE() << "could not start " << testing::PrintToString(program) << ": error " << ::GetLastError();
    return;
  }
  // Taken over before the wait for the window, so that the destructor can end the program even if
  // no window appears.
  process_.Reset(started.hProcess);
  win::Handle thread(started.hThread);
  processId_ = started.dwProcessId;
  Search search{processId_, nullptr};
  EXPECT_TRUE(testing_support::WaitFor(
      [&] {
        ::EnumWindows(&FindMain, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      "the main window of the started countora.exe", 30000));
  main_ = search.found;
}

// Takes the first visible main window of any process, so no other copy should be running. The
// process is then found from the window.
RunningCountora::RunningCountora(StartedElsewhere) {
  Search search{0, nullptr};
  EXPECT_TRUE(testing_support::WaitFor(
      [&] {
        ::EnumWindows(&FindMain, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      "the main window of a countora.exe started elsewhere", 30000));
  if (search.found == nullptr) return;
  ::GetWindowThreadProcessId(search.found, &processId_);
  // The rights match later use: waiting for the end, reading the exit code, and terminating in the
  // destructor.
  process_.Reset(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, processId_));
  EXPECT_TRUE(process_.IsValid()) << "could not open the process of the window: error " << ::GetLastError();
  main_ = search.found;
}

RunningCountora::~RunningCountora() {
  // A test that failed half-way still leaves no program behind for the next step.
  if (process_.IsValid() && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
    // Asked to close first; killed only when it has not ended by the deadline.
    if (!Close()) ::TerminateProcess(process_.Get(), 99);
  }
}

HWND RunningCountora::TextArea() const {
  HWND found = nullptr;
  if (main_ != nullptr) ::EnumChildWindows(main_, &FindTextArea, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND RunningCountora::ResultBox(int slot) const {
  HWND panel = ::FindWindowExW(main_, nullptr, L"Countora.ResultPanel", nullptr);
  // Control ids count up from 100 for the results, so slot 2 is id 102; the check boxes count from
  // 300 in the same panel.
  return panel != nullptr ? ::GetDlgItem(panel, 100 + slot) : nullptr;
}

HWND RunningCountora::CheckBox(int n) const {
  HWND panel = ::FindWindowExW(main_, nullptr, L"Countora.ResultPanel", nullptr);
  return panel != nullptr ? ::GetDlgItem(panel, 300 + n) : nullptr;
}

// The message is posted, not sent, so a program that does not answer cannot block the test; the
// wait has a deadline. No value means it is still running or was never started.
std::optional<DWORD> RunningCountora::Close() {
  if (!process_.IsValid()) return std::nullopt;
  if (main_ != nullptr) ::PostMessageW(main_, WM_CLOSE, 0, 0);
  return WaitForEnd(testing_support::kWaitDeadlineMs);
}

// A deadline of 0 only asks whether it has ended. The exit code is read after the wait succeeds,
// because a running process reports STILL_ACTIVE instead.
std::optional<DWORD> RunningCountora::WaitForEnd(DWORD deadlineMs) {
  if (!process_.IsValid()) return std::nullopt;
  if (::WaitForSingleObject(process_.Get(), deadlineMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  ::GetExitCodeProcess(process_.Get(), &code);
  return code;
}

}  // namespace release_testing
