// Opening big Shift_JIS files: Countora against Wine's notepad, side by side in one run and in
// the same environment. For 1, 10 and 50 MB of Japanese prose it starts each program on the
// file and times until the text is in its edit window (and, for Countora, the counts and
// "counted" are shown), and for Countora also until its counts are on the screen, which comes
// before its edit window has the text; then it types one character at the end of the biggest
// text in both and times until it is in (and counted). Notepad gets the same text as UTF-16 with a byte-order
// mark, which it reads without conversion. Run under Wine by scripts/bench.sh; prints medians
// and the ratio notepad / Countora (above 1: Countora is faster).
//   open_bench [sizes in MB, default 1 10 50]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "win/gdi.h"
#include "window_test_support.h"

namespace {

const wchar_t kCounted[] = L"\u30AB\u30A6\u30F3\u30C8\u5B8C\u4E86";  // "カウント完了"
constexpr int kStatusId = 400;  // the result panel's status line
constexpr int kLinesBoxId = 101;  // the result panel's lines box, blank until the first count
constexpr DWORD kDeadlineMs = 600000;

// Lines of prose, as a real Japanese text has them: a few dozen characters each, punctuation,
// kana and kanji mixed, some ASCII.
const wchar_t* const kProse[] = {
    L"\u6625\u306E\u671D\u3001\u99C5\u307E\u3067\u306E\u9053\u3092\u6B69\u3044\u3066\u3044\u308B\u3068\u3001"
    L"\u5DDD\u6CBF\u3044\u306E\u685C\u304C\u3082\u3046\u534A\u5206\u307B\u3069\u6563\u3063\u3066\u3044\u308B"
    L"\u3053\u3068\u306B\u6C17\u3065\u3044\u305F\u3002\u6628\u65E5\u306E\u96E8\u306E\u305B\u3044\u3060\u308D"
    L"\u3046\u3002\u82B1\u3073\u3089\u306F\u6C34\u9762\u306B\u6D6E\u304B\u3073\u3001\u3086\u3063\u304F\u308A"
    L"\u3068\u4E0B\u6D41\u3078\u6D41\u308C\u3066\u3044\u304F\u3002",
    L"\u4F1A\u793E\u306B\u7740\u304F\u3068\u3001\u673A\u306E\u4E0A\u306B\u5C0F\u3055\u306A\u5305\u307F\u304C"
    L"\u7F6E\u3044\u3066\u3042\u3063\u305F\u3002\u96A3\u306E\u5E2D\u306E\u7530\u4E2D\u3055\u3093\u304C\u3001"
    L"\u65C5\u884C\u306E\u304A\u571F\u7523\u3060\u3068\u8A00\u3063\u3066\u7B11\u3063\u305F\u3002",
    L"\u663C\u4F11\u307F\u3001\u7A93\u969B\u306E\u5E2D\u3067\u5F01\u5F53\u3092\u5E83\u3052\u306A\u304C\u3089"
    L"\u3001\u5348\u524D\u4E2D\u306B\u66F8\u3044\u305F\u5831\u544A\u66F8\uFF08\u7B2C3\u7248\u3001A4\u3067"
    L"12\u30DA\u30FC\u30B8\uFF09\u3092\u8AAD\u307F\u8FD4\u3057\u305F\u3002\u6570\u5B57\u306E\u9593\u9055"
    L"\u3044\u304C\u4E8C\u304B\u6240\u3001\u8A00\u3044\u56DE\u3057\u306E\u304A\u304B\u3057\u306A\u3068\u3053"
    L"\u308D\u304C\u4E09\u304B\u6240\u3042\u3063\u305F\u3002",
    L"\u5915\u65B9\u3001\u5E30\u308A\u306E\u96FB\u8ECA\u306E\u4E2D\u3067\u3001\u4ECA\u65E5\u4E00\u65E5\u306B"
    L"\u8D77\u304D\u305F\u3053\u3068\u3092\u624B\u5E33\u306B\u66F8\u304D\u7559\u3081\u305F\u3002\u300C\u685C"
    L"\u306E\u3053\u3068\u300D\u300C\u304A\u571F\u7523\u306E\u3053\u3068\u300D\u3001\u3069\u308C\u3082\u5C0F"
    L"\u3055\u306A\u51FA\u6765\u4E8B\u3060\u304C\u3001\u66F8\u3044\u3066\u304A\u304B\u306A\u3051\u308C\u3070"
    L"\u3059\u3050\u306B\u5FD8\u308C\u3066\u3057\u307E\u3046\u3002",
};

// About `megabytes` MB of prose in code page 932, and the same text in UTF-16.
void MakeText(int megabytes, std::string& sjis, std::wstring& utf16) {
  const std::size_t target = static_cast<std::size_t>(megabytes) * 1000 * 1000;
  sjis.clear();
  utf16.clear();
  for (std::size_t i = 0; sjis.size() < target; ++i) {
    std::wstring line = kProse[i % (sizeof kProse / sizeof kProse[0])];
    line += L"\r\n";
    char bytes[1024];
    const int n = ::WideCharToMultiByte(932, 0, line.c_str(), static_cast<int>(line.size()), bytes,
                                        sizeof bytes, nullptr, nullptr);
    sjis.append(bytes, static_cast<std::size_t>(n));
    utf16 += line;
  }
}

bool WriteFileBytes(const std::wstring& path, const void* data, std::size_t size) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = ::WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
  ::CloseHandle(file);
  return ok;
}

std::wstring Folder(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

struct Program {
  PROCESS_INFORMATION process{};
  HWND top = nullptr;
  HWND edit = nullptr;
  HWND status = nullptr;  // Countora only
  HWND lines = nullptr;   // Countora only
  bool sawBlankBox = false;  // Countora only: the painted lines box, blank, was seen
  double countsMs = -1;   // Countora only: when the lines box first showed the text's lines
};

HWND FindDescendant(HWND parent, const wchar_t* className, int id) {
  for (HWND child = ::FindWindowExW(parent, nullptr, nullptr, nullptr); child != nullptr;
       child = ::FindWindowExW(parent, child, nullptr, nullptr)) {
    wchar_t name[64] = {};
    ::GetClassNameW(child, name, 64);
    if (::lstrcmpiW(name, className) == 0 && (id < 0 || ::GetDlgCtrlID(child) == id)) return child;
    if (HWND inner = FindDescendant(child, className, id)) return inner;
  }
  return nullptr;
}

struct FindTop {
  DWORD processId;
  const wchar_t* className;  // any window with an edit window in it when null
  HWND found;
};

BOOL CALLBACK FindTopProc(HWND hwnd, LPARAM lParam) {
  auto* find = reinterpret_cast<FindTop*>(lParam);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  wchar_t name[64] = {};
  ::GetClassNameW(hwnd, name, 64);
  const bool classMatches = find->className != nullptr ? ::lstrcmpW(name, find->className) == 0
                                                       : FindDescendant(hwnd, L"Edit", -1) != nullptr;
  if (pid == find->processId && classMatches) {
    find->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[128] = {};
  ::GetWindowTextW(hwnd, buffer, 128);  // the caption the system keeps; never waits on its thread
  return buffer;
}

// Whether the window's inside shows dark pixels (a box's digits) on the screen, read from the
// display, so that a program busy in its edit window is not asked anything.
bool InkOnScreen(HWND hwnd) {
  RECT r{};
  if (hwnd == nullptr || !::GetWindowRect(hwnd, &r)) return false;
  ::InflateRect(&r, -3, -3);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  win::WindowDC screen(nullptr);
  win::MemoryDC memory(screen.Get());
  std::uint32_t* bits = nullptr;
  win::BitmapOwner bitmap(testing_support::MakeScreenBitmap(memory.Get(), width, height, bits));
  if (!bitmap) return false;
  win::SelectGuard select(memory.Get(), bitmap.Get());
  ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), r.left, r.top, SRCCOPY);
  ::GdiFlush();
  bool ink = false;
  for (int i = 0; i < width * height && !ink; ++i) {
    const std::uint32_t pixel = bits[i];
    ink = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF) < 192;
  }
  return ink;
}

LRESULT AskLength(HWND edit) {
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kDeadlineMs, &length)) return -1;
  return static_cast<LRESULT>(length);
}

// Polls `done` every few milliseconds until it holds; false at the deadline.
template <typename Done>
bool PollUntil(Done done, double startMs) {
  while (!done()) {
    if (bench::NowMs() - startMs > kDeadlineMs) return false;
    ::Sleep(2);
  }
  return true;
}

// Starts the program on the file and returns the milliseconds until its text is in (and, for
// Countora, counted); -1 when it did not get there.
double Open(const std::wstring& exe, const wchar_t* className, const std::wstring& file,
            LRESULT expectedLength, bool countora, Program& program) {
  std::wstring commandLine = L"\"" + exe + L"\" \"" + file + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  const double start = bench::NowMs();
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        Folder(exe).c_str(), &startup, &program.process)) {
    std::fprintf(stderr, "cannot start %ls (%lu)\n", exe.c_str(), ::GetLastError());
    return -1;
  }
  FindTop find{program.process.dwProcessId, className, nullptr};
  const bool ready = PollUntil(
      [&] {
        if (program.top == nullptr) {
          ::EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&find));
          program.top = find.found;
          if (program.top == nullptr) return false;
        }
        if (program.edit == nullptr) {
          if (countora) {
            // The text area is the one multi-line edit window; the result boxes are single-line.
            for (HWND child = ::FindWindowExW(program.top, nullptr, nullptr, nullptr); child != nullptr;
                 child = ::FindWindowExW(program.top, child, nullptr, nullptr)) {
              HWND e = FindDescendant(child, L"Edit", -1);
              if (e != nullptr && (::GetWindowLongW(e, GWL_STYLE) & ES_MULTILINE)) program.edit = e;
            }
            program.status = FindDescendant(program.top, L"Static", kStatusId);
            program.lines = FindDescendant(program.top, L"Edit", kLinesBoxId);
          } else {
            program.edit = FindDescendant(program.top, L"Edit", -1);
          }
          if (program.edit == nullptr) return false;
        }
        if (countora) {
          // The lines box shows digits on the screen: the counts are there. It is blank from
          // the window's first paint until the first count, which is the file's; before that
          // paint the screen may show anything there.
          if (program.countsMs < 0) {
            const bool ink = InkOnScreen(program.lines);
            if (!ink) program.sawBlankBox = true;
            if (ink && program.sawBlankBox) program.countsMs = bench::NowMs() - start;
          }
          if (TextOf(program.status) != kCounted) return false;
        }
        return AskLength(program.edit) == expectedLength;
      },
      start);
  return ready ? bench::NowMs() - start : -1;
}

// One character typed at the end of the text: milliseconds until it is in (and counted).
double TypeAtEnd(Program& program, bool countora, LRESULT length) {
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(program.edit, EM_SETSEL, static_cast<WPARAM>(length), length, SMTO_NORMAL, kDeadlineMs, &ignored);
  if (countora) {
    ::SendMessageTimeoutW(program.status, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_NORMAL,
                          kDeadlineMs, &ignored);
  }
  const double start = bench::NowMs();
  // The key-down is sent: posted, the program's TranslateMessage would make a second character.
  ::SendMessageTimeoutW(program.edit, WM_KEYDOWN, 'A', 0x001E0001, SMTO_NORMAL, kDeadlineMs, &ignored);
  ::PostMessageW(program.edit, WM_CHAR, L'a', 0x001E0001);
  ::PostMessageW(program.edit, WM_KEYUP, 'A', 0xC01E0001);
  const bool ok = PollUntil(
      [&] {
        if (countora && TextOf(program.status) != kCounted) return false;
        return AskLength(program.edit) == length + 1;
      },
      start);
  return ok ? bench::NowMs() - start : -1;
}

void Close(Program& program) {
  if (program.top != nullptr) ::PostMessageW(program.top, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(program.process.hProcess, 60000) != WAIT_OBJECT_0) {
    ::TerminateProcess(program.process.hProcess, 1);
    ::WaitForSingleObject(program.process.hProcess, 10000);
  }
  ::CloseHandle(program.process.hThread);
  ::CloseHandle(program.process.hProcess);
  program = Program{};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::wcstol(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {1, 10, 50};

  wchar_t module[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  const std::wstring countora = Folder(Folder(module)) + L"\\countora.exe";
  wchar_t system[MAX_PATH] = {};
  ::GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring notepad = std::wstring(system) + L"\\notepad.exe";
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);

  std::printf("%-28s %12s %12s %8s %12s %8s\n", "", "Countora ms", "notepad ms", "ratio", "counts ms",
              "ratio");
  double typedCountora = -1, typedNotepad = -1;
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    const int mb = sizes[s];
    std::string sjis;
    std::wstring utf16;
    MakeText(mb, sjis, utf16);
    const std::wstring sjisPath = std::wstring(temp) + L"countora-open-" + std::to_wstring(mb) + L"mb-sjis.txt";
    const std::wstring utf16Path = std::wstring(temp) + L"countora-open-" + std::to_wstring(mb) + L"mb-utf16.txt";
    std::wstring withMark = L"\uFEFF" + utf16;
    if (!WriteFileBytes(sjisPath, sjis.data(), sjis.size()) ||
        !WriteFileBytes(utf16Path, withMark.data(), withMark.size() * sizeof(wchar_t))) {
      std::fprintf(stderr, "cannot write the test files\n");
      return 1;
    }
    const auto length = static_cast<LRESULT>(utf16.size());
    // Small texts are opened three times and the median kept; the biggest once, as it takes a
    // minute or more in each program.
    const int runs = mb >= 50 ? 1 : 3;
    const bool last = s + 1 == sizes.size();
    std::vector<double> countoraMs, notepadMs, countsMs;
    for (int run = 0; run < runs; ++run) {
      // Alternating the programs shares out whatever else the machine is doing.
      Program c;
      countoraMs.push_back(Open(countora, L"Countora.MainWindow", sjisPath, length, true, c));
      countsMs.push_back(c.countsMs);
      if (last && run + 1 == runs && countoraMs.back() >= 0) typedCountora = TypeAtEnd(c, true, length);
      Close(c);
      Program n;
      notepadMs.push_back(Open(notepad, nullptr, utf16Path, length, false, n));
      if (last && run + 1 == runs && notepadMs.back() >= 0) typedNotepad = TypeAtEnd(n, false, length);
      Close(n);
    }
    const double cm = bench::Median(countoraMs);
    const double nm = bench::Median(notepadMs);
    const double counts = bench::Median(countsMs);
    char label[64];
    std::snprintf(label, sizeof label, "open %d MB (%zu units)", mb, utf16.size());
    // The last two columns: Countora's counts on the screen, and how much sooner than notepad
    // shows the text.
    std::printf("%-28s %12.0f %12.0f %8.2f %12.0f %8.1f\n", label, cm, nm, cm > 0 ? nm / cm : 0.0, counts,
                counts > 0 ? nm / counts : 0.0);
    std::fflush(stdout);
    ::DeleteFileW(sjisPath.c_str());
    ::DeleteFileW(utf16Path.c_str());
    if (last) {
      char typed[64];
      std::snprintf(typed, sizeof typed, "type 1 char at end, %d MB", mb);
      std::printf("%-28s %12.1f %12.1f %8.2f\n", typed, typedCountora, typedNotepad,
                  typedCountora > 0 ? typedNotepad / typedCountora : 0.0);
    }
  }
  return 0;
}
