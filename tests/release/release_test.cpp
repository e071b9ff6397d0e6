// The release as a user gets it, under Wine in a fresh prefix. scripts/release-test.sh runs one
// suite per step: Install (an older version, then this one over it while the older one runs),
// Installed and InstallAsked (Program Files made read-only, as it is to a user), Uninstall and
// UninstallAsked, Portable (the zip unpacked into a writable and into a read-only folder).
// Japanese text is written with \u escapes.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/build_settings.h"
#include "tests/release/release_test_support.h"
#include "tests/window/window_test_support.h"
#include "win/gdi.h"

namespace {

using namespace release_testing;
using testing_support::WaitFor;

const std::wstring kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Countora";
constexpr wchar_t kOlderVersion[] = L"0.9.0";  // what the script builds the older installer as

std::wstring Widen(const char* text) {
  std::wstring wide;
  for (; *text != '\0'; ++text) wide += static_cast<wchar_t>(*text);
  return wide;
}
const std::wstring kVersion = Widen(COUNTORA_VERSION_TEXT);

std::wstring InstallFolder() { return KnownFolder(FOLDERID_ProgramFiles) + L"\\Countora"; }
std::wstring Shortcut() { return KnownFolder(FOLDERID_CommonPrograms) + L"\\Countora.lnk"; }
std::wstring AppDataFolder() { return KnownFolder(FOLDERID_RoamingAppData) + L"\\Countora"; }

std::string Utf8(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
  return bytes;
}

bool Checked(HWND checkBox) { return ::SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A user's session with the program at `program`: types a text and sees it counted, switches
// on the line-break box (line breaks counted), closes, starts it again and finds it still on. The settings
// file must be at `settingsFile` and nowhere at `notThere`.
void CountChangeSettingAndRestart(const std::wstring& program, const std::wstring& settingsFile,
                                  const std::wstring& notThere) {
  ASSERT_TRUE(RemoveTree(AppDataFolder()));
  ::DeleteFileW(notThere.c_str());
  ::DeleteFileW(settingsFile.c_str());
  {
    RunningCountora countora(program);
    ASSERT_NE(countora.Main(), nullptr);
    const HWND text = countora.TextArea();
    ASSERT_NE(text, nullptr);
    // Three kanji, a space and "ab": 6 characters, 9 bytes in Shift_JIS.
    testing_support::TypeText(text, L"\u65e5\u672c\u8a9e ab");
    EXPECT_TRUE(WaitFor([&] { return TextOf(countora.ResultBox(0)) == L"6"; }, "6 characters counted"))
        << "characters: " << testing::PrintToString(TextOf(countora.ResultBox(0)));
    EXPECT_EQ(TextOf(countora.ResultBox(2)), L"9");
    const HWND lineBreaks = countora.CheckBox(0);
    ASSERT_NE(lineBreaks, nullptr);
    ASSERT_FALSE(Checked(lineBreaks));
    ::SendMessageW(lineBreaks, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return Checked(lineBreaks); }, "the line-break box checked"));
    const std::optional<DWORD> exitCode = countora.Close();
    ASSERT_TRUE(exitCode.has_value()) << "countora.exe did not end when asked to close";
    EXPECT_EQ(*exitCode, 0u);
  }
  EXPECT_TRUE(Exists(settingsFile)) << testing::PrintToString(settingsFile);
  EXPECT_EQ(::GetPrivateProfileIntW(L"Countora", L"CrLf", -9, settingsFile.c_str()), 1);
  EXPECT_FALSE(Exists(notThere)) << testing::PrintToString(notThere);

  RunningCountora again(program);
  ASSERT_NE(again.Main(), nullptr);
  EXPECT_TRUE(WaitFor([&] { return Checked(again.CheckBox(0)); }, "the line-break box still checked"));
  EXPECT_TRUE(again.Close().has_value());
}

// --- Install: an older version first, then this one over it while the older one runs.

TEST(Install, OverAnOlderRunningVersionClosesItAndUpgradesInPlace) {
  ASSERT_EQ(RunProgram(ScriptSetting(L"COUNTORA_OLD_SETUP"), L"/S").exitCode, 0);
  ASSERT_EQ(MachineString(kUninstallKey, L"DisplayVersion").value_or(L"none"), kOlderVersion);

  RunningCountora older(InstallFolder() + L"\\countora.exe");
  ASSERT_NE(older.Main(), nullptr);
  ASSERT_EQ(RunProgram(ScriptSetting(L"COUNTORA_SETUP"), L"/S").exitCode, 0);
  // The installer asked it to close, as its close box would: it ended by itself, not killed.
  const std::optional<DWORD> olderExit = older.WaitForEnd(0);
  ASSERT_TRUE(olderExit.has_value()) << "the older Countora still runs after the upgrade";
  EXPECT_EQ(*olderExit, 0u);

  EXPECT_EQ(MachineString(kUninstallKey, L"DisplayVersion").value_or(L"none"), kVersion);
  EXPECT_EQ(MachineString(kUninstallKey, L"InstallLocation").value_or(L"none"), InstallFolder());
  const std::optional<VersionResource> installed = ReadVersionResource(InstallFolder() + L"\\countora.exe");
  ASSERT_TRUE(installed.has_value());
  EXPECT_EQ(installed->Text(L"FileVersion"), kVersion);
  // Under Wine the older version could write its settings into Program Files when it closed;
  // a user on Windows cannot, and the next step must not find them there.
  ::DeleteFileW((InstallFolder() + L"\\setting.ini").c_str());
}

TEST(Install, PutsFilesShortcutAndAppsAndFeaturesEntry) {
  const std::wstring folder = InstallFolder();
  for (const wchar_t* file : {L"countora.exe", L"countora-cli.exe", L"ReadMe.txt", L"LICENSE.txt",
                              L"THIRD-PARTY-NOTICES.txt", L"uninstall.exe"}) {
    EXPECT_TRUE(Exists(folder + L"\\" + file)) << testing::PrintToString(std::wstring(file));
  }
  EXPECT_TRUE(Exists(Shortcut()));
  EXPECT_EQ(MachineString(kUninstallKey, L"DisplayName").value_or(L""), L"Countora");
  EXPECT_EQ(MachineString(kUninstallKey, L"Publisher").value_or(L""), L"The Countora developers");
  EXPECT_EQ(MachineString(kUninstallKey, L"DisplayIcon").value_or(L""), folder + L"\\countora.exe,0");
  EXPECT_EQ(MachineString(kUninstallKey, L"UninstallString").value_or(L""), L"\"" + folder + L"\\uninstall.exe\"");
  // In KB: the two programs alone are well over 1 MB.
  EXPECT_GT(MachineDword(kUninstallKey, L"EstimatedSize").value_or(0), 1000u);
  EXPECT_NE(ReadUtf8File(folder + L"\\LICENSE.txt").find(L"MIT License"), std::wstring::npos);
  const std::wstring notices = ReadUtf8File(folder + L"\\THIRD-PARTY-NOTICES.txt");
  for (const wchar_t* library : {L"CLI11", L"nlohmann-json", L"MinGW-w64", L"libstdc++",
                                 L"GCC RUNTIME LIBRARY EXCEPTION"}) {
    EXPECT_NE(notices.find(library), std::wstring::npos) << testing::PrintToString(std::wstring(library));
  }
}

TEST(Install, BothProgramsCarryTheVersionResource) {
  struct Row {
    const wchar_t* file;
    const wchar_t* description;
  };
  for (const Row& row : {Row{L"countora.exe", L"Countora character counter"},
                         Row{L"countora-cli.exe", L"Countora command-line counter"}}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.file)));
    const std::optional<VersionResource> resource = ReadVersionResource(InstallFolder() + L"\\" + row.file);
    ASSERT_TRUE(resource.has_value());
    EXPECT_EQ(resource->fixedFileVersion, kVersion + L".0");
    EXPECT_EQ(resource->Text(L"FileVersion"), kVersion);
    EXPECT_EQ(resource->Text(L"ProductVersion"), kVersion);
    EXPECT_EQ(resource->Text(L"ProductName"), L"Countora");
    EXPECT_EQ(resource->Text(L"FileDescription"), row.description);
    EXPECT_EQ(resource->Text(L"OriginalFilename"), row.file);
    EXPECT_NE(resource->Text(L"LegalCopyright").find(L"The Countora developers"), std::wstring::npos);
  }
}

// --- Installed: Program Files is read-only here, as it is to a user on Windows.

TEST(Installed, CountsTypedTextAndKeepsASettingInAppDataAcrossARestart) {
  CountChangeSettingAndRestart(InstallFolder() + L"\\countora.exe", AppDataFolder() + L"\\setting.ini",
                               InstallFolder() + L"\\setting.ini");
}

TEST(Installed, CliCountsAJapaneseNameALongPathAndStandardInput) {
  const std::wstring cli = InstallFolder() + L"\\countora-cli.exe";
  wchar_t temp[MAX_PATH] = {};
  ASSERT_NE(::GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring folder = std::wstring(temp) + L"countora-release-cli";
  ASSERT_TRUE(RemoveTree(folder));
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
  const std::string sjis = "\x93\xFA\x96\x7B\x8C\xEA";  // three kanji in Shift_JIS: 3 characters, 6 bytes
  auto write = [&](const std::wstring& path) {
    win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    return file.IsValid() && ::WriteFile(file.Get(), sjis.data(), 6, &written, nullptr) && written == 6;
  };
  // A file name of kanji, hiragana and katakana ("Japanese memo").
  const std::wstring japanese = folder + L"\\\u65e5\u672c\u8a9e\u306e\u30e1\u30e2.txt";
  ASSERT_TRUE(write(japanese));
  // Three folders of 100 characters: the file's path is over 300, past MAX_PATH (260).
  std::wstring deep = folder;
  for (wchar_t c : {L'a', L'b', L'c'}) {
    deep += L"\\" + std::wstring(100, c);
    ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr)) << ::GetLastError();
  }
  const std::wstring longPath = deep + L"\\memo.txt";
  ASSERT_GT(longPath.size(), 300u);
  ASSERT_TRUE(write(L"\\\\?\\" + longPath));

  const std::string counted = "\"characters\":3,\"bytes\":6,\"lines\":1";
  struct Row {
    const char* name;
    std::wstring arguments;
    std::string input;
    std::string file;  // what the output names
  };
  for (const Row& row : {Row{"JapaneseName", L"--json \"" + japanese + L"\"", "", Utf8(japanese)},
                         Row{"LongPath", L"--json \"" + longPath + L"\"", "", Utf8(longPath)},
                         Row{"StandardInput", L"--json -", sjis, "-"}}) {
    SCOPED_TRACE(row.name);
    const RunResult run = RunProgram(cli, row.arguments, row.input);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find(counted), std::string::npos) << run.out;
    std::string escaped;  // the name as JSON writes it: each backslash doubled
    for (char c : row.file) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    EXPECT_NE(run.out.find("\"file\":\"" + escaped + "\""), std::string::npos) << run.out;
  }
  RemoveTree(L"\\\\?\\" + folder);
}

// --- Uninstall: silent, so the user's files stay, in %APPDATA% and beside the program.

// Every file the program writes in its settings folder: the settings, the kept text, a kept
// text put aside as unreadable, and a temporary of a kept-text write that was stopped.
const wchar_t* const kUserFiles[] = {L"setting.ini", L"text.kept", L"text.kept.bad", L"text.kept.0123ABCD.tmp"};

// Writes every one of kUserFiles into `folder`.
void WriteUserFiles(const std::wstring& folder) {
  ::CreateDirectoryW(folder.c_str(), nullptr);
  for (const wchar_t* name : kUserFiles) {
    ASSERT_TRUE(WriteSmallFile(folder + L"\\" + name, "[Countora]\r\nCrLf=1\r\n")) << testing::PrintToString(name);
  }
}

// Which of kUserFiles are in `folder`, by name: "" when none is.
std::wstring UserFilesIn(const std::wstring& folder) {
  std::wstring present;
  for (const wchar_t* name : kUserFiles) {
    if (Exists(folder + L"\\" + name)) present += std::wstring(present.empty() ? L"" : L" ") + name;
  }
  return present;
}
const std::wstring kAllUserFiles = L"setting.ini text.kept text.kept.bad text.kept.0123ABCD.tmp";

TEST(Uninstall, SilentRemovesTheProgramAndKeepsTheUsersFilesWhereverTheyAre) {
  const std::wstring folder = InstallFolder();
  WriteUserFiles(AppDataFolder());
  // A copy that could write its own folder kept its files there.
  WriteUserFiles(folder);
  ASSERT_EQ(RunProgram(folder + L"\\uninstall.exe", L"/S").exitCode, 0);
  // The uninstaller hands over to a copy of itself outside the folder it removes.
  EXPECT_TRUE(WaitFor([&] { return !Exists(folder + L"\\countora.exe") && !Exists(folder + L"\\uninstall.exe") &&
                                   !MachineKeyExists(kUninstallKey) && !Exists(Shortcut()); },
                      "the program, its uninstaller, its entry and its shortcut gone", 30000))
      << "program " << Exists(folder + L"\\countora.exe") << ", key " << MachineKeyExists(kUninstallKey)
      << ", shortcut " << Exists(Shortcut());
  EXPECT_EQ(UserFilesIn(AppDataFolder()), kAllUserFiles);
  EXPECT_EQ(UserFilesIn(folder), kAllUserFiles);
  EXPECT_EQ(::GetPrivateProfileIntW(L"Countora", L"CrLf", -9, (folder + L"\\setting.ini").c_str()), 1);
}

// --- Uninstall with its questions: installed again over the files the silent uninstall kept,
// then uninstalled as a user does it, who answers yes when asked whether to remove them.

namespace {

struct DialogSearch {
  const wchar_t* text;  // a dialog holding a control with this text; null: any dialog
  HWND found = nullptr;
};

BOOL CALLBACK HasText(HWND child, LPARAM lParam) {
  auto* search = reinterpret_cast<DialogSearch*>(lParam);
  if (TextOf(child).find(search->text) != std::wstring::npos) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

// The uninstaller's windows are dialogs ("#32770"): its pages and its message box.
std::vector<HWND> VisibleDialogs() {
  std::vector<HWND> dialogs;
  ::EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        wchar_t className[16] = {};
        ::GetClassNameW(hwnd, className, 16);
        if (std::wstring(className) == L"#32770" && ::IsWindowVisible(hwnd)) {
          reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}

}  // namespace

// How many pixels of a control's text do not fit in it, in the installer's font (the face and
// size of its Japanese pages) with `margin` pixels round the text: 0 when all of it shows.
int ClippedPixels(HWND control, int margin) {
  const win::WindowDC dc(nullptr);
  const win::FontOwner font(::CreateFontW(-::MulDiv(9, ::GetDeviceCaps(dc.Get(), LOGPIXELSY), 72), 0, 0, 0,
                                          FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                          L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af"));  // ＭＳ Ｐゴシック
  const win::SelectGuard select(dc.Get(), font.Get());
  std::wstring text = TextOf(control);
  RECT needed{};
  ::DrawTextW(dc.Get(), text.data(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
  RECT client{};
  ::GetClientRect(control, &client);
  return std::max(0, static_cast<int>(needed.right - needed.left) + 2 * margin - static_cast<int>(client.right));
}
// Buttons draw their text inside a frame and a focus rectangle.
constexpr int kButtonMargin = 4;

// Presses Return in a window of another process, as a user does: on the window that has the
// keyboard focus in that window's thread.
void PressReturn(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const HWND target = ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus != nullptr
                          ? info.hwndFocus
                          : window;
  const UINT scan = ::MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC);
  ::PostMessageW(target, WM_KEYDOWN, VK_RETURN, 1 | (scan << 16));
  ::PostMessageW(target, WM_KEYUP, VK_RETURN, 1 | (scan << 16) | 0xC0000000u);
}

TEST(UninstallAsked, AsksWithNoAsTheDefaultAndRemovesEveryUserFileOnlyOnYes) {
  struct Row {
    const char* answer;
    bool yes;  // Yes pressed; else Return, which keeps the files
  };
  for (const Row& row : {Row{"Return", false}, Row{"Yes", true}}) {
    SCOPED_TRACE(row.answer);
    ASSERT_EQ(RunProgram(ScriptSetting(L"COUNTORA_SETUP"), L"/S").exitCode, 0);
    const std::wstring folder = InstallFolder();
    WriteUserFiles(AppDataFolder());
    WriteUserFiles(folder);

    // The first process hands over to a copy of itself outside the folder and ends.
    ASSERT_EQ(RunWithoutPipes(folder + L"\\uninstall.exe", L""), 0);
    std::wstring question;        // what the question said
    int fromClipped = -1;         // pixels of 「アンインストール元:」 cut off
    bool noLooksDefault = false;  // the No button drawn as the default
    std::wstring pressed;         // the caption of the page button pressed last: each is pressed once
    // Each round presses what the uninstaller shows: its page's main button (Uninstall, then
    // Close once the files are gone; greyed while it works), or the row's answer to its question.
    EXPECT_TRUE(WaitFor(
        [&] {
          for (HWND dialog : VisibleDialogs()) {
            DialogSearch from{L"\u30a2\u30f3\u30a4\u30f3\u30b9\u30c8\u30fc\u30eb\u5143"};  // アンインストール元
            ::EnumChildWindows(dialog, &HasText, reinterpret_cast<LPARAM>(&from));
            if (from.found != nullptr) fromClipped = ClippedPixels(from.found, 0);
            DialogSearch asks{L"\u524a\u9664\u3057\u307e\u3059\u304b"};  // "... remove?"
            ::EnumChildWindows(dialog, &HasText, reinterpret_cast<LPARAM>(&asks));
            if (asks.found != nullptr) {
              if (!question.empty()) continue;  // answered once; it is going
              question = TextOf(asks.found);
              const HWND no = ::GetDlgItem(dialog, IDNO);
              noLooksDefault = no != nullptr && (::GetWindowLongW(no, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
              if (row.yes) {
                ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDYES)));
              } else {
                PressReturn(dialog);
              }
              continue;
            }
            const HWND next = ::GetDlgItem(dialog, IDOK);
            if (next != nullptr && ::IsWindowEnabled(next) && ::IsWindowVisible(next) && TextOf(next) != pressed) {
              pressed = TextOf(next);
              ::PostMessageW(next, BM_CLICK, 0, 0);
            }
          }
          return !question.empty() && !Exists(folder + L"\\uninstall.exe") && VisibleDialogs().empty();
        },
        "the uninstaller done, its question answered", 60000))
        << "question " << testing::PrintToString(question);
    EXPECT_EQ(fromClipped, 0) << "the label of the folder is cut off";
    // Both places the files are in, named in the question.
    EXPECT_NE(question.find(AppDataFolder()), std::wstring::npos) << testing::PrintToString(question);
    EXPECT_NE(question.find(folder), std::wstring::npos) << testing::PrintToString(question);
    // Keeping a user's text is the safe answer: Return gives it.
    EXPECT_TRUE(noLooksDefault) << "the No button is not drawn as the default";
    EXPECT_FALSE(MachineKeyExists(kUninstallKey));
    if (row.yes) {
      EXPECT_FALSE(Exists(folder)) << "left in the program folder: " << testing::PrintToString(UserFilesIn(folder));
      EXPECT_FALSE(Exists(AppDataFolder()));
    } else {
      EXPECT_EQ(UserFilesIn(folder), kAllUserFiles);
      EXPECT_EQ(UserFilesIn(AppDataFolder()), kAllUserFiles);
      EXPECT_FALSE(Exists(folder + L"\\countora.exe"));
    }
  }
}

// --- Install with its pages, as a user runs it, over the installed version while it runs: it is
// asked to close first. The finish page then starts Countora as the user, not as the installer.
// Program Files is read-only here, as it is to a user: a copy that kept its files there would
// have the installer's rights. Wine gives every process the same full rights, so the rights
// themselves cannot be seen here; who started the program and where its files go can.

// The finish page's picture: the one bitmap control among the page's children.
HWND FinishPicture(HWND dialog) {
  HWND found = nullptr;
  ::EnumChildWindows(
      dialog,
      [](HWND child, LPARAM lParam) -> BOOL {
        wchar_t className[16] = {};
        ::GetClassNameW(child, className, 16);
        if (_wcsicmp(className, L"Static") == 0 && (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP &&
            ::IsWindowVisible(child)) {
          *reinterpret_cast<HWND*>(lParam) = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}
// The mean difference of the colour channels (0-255) below which two pictures are the same:
// room for the rounding of a stretch, far below another picture's.
constexpr double kSamePicture = 8;

TEST(InstallAsked, ClosesARunningCountoraFirstAndTheFinishPageStartsItAsTheUser) {
  RunningCountora running(InstallFolder() + L"\\countora.exe");
  ASSERT_NE(running.Main(), nullptr);
  const win::Handle setup = StartProgram(ScriptSetting(L"COUNTORA_SETUP"), L"");
  ASSERT_TRUE(setup.IsValid());
  const DWORD setupId = ::GetProcessId(setup.Get());
  bool asked = false, stillRanWhenAsked = false, runBoxChecked = false;
  std::wstring pressed, licenceText;
  const std::wstring finishPicture = ScriptSetting(L"COUNTORA_FINISH_PICTURE");
  DWORD finishSeenAt = 0;
  int installClipped = -1;  // pixels of 「インストール(I)」 cut off
  double pictureDifference = 255;
  // The question comes before the first page; then the pages' main buttons (Agree, Install,
  // Finish), each pressed once, with the finish page's run box as it comes.
  EXPECT_TRUE(WaitFor(
      [&] {
        for (HWND dialog : VisibleDialogs()) {
          DialogSearch question{L"\u8d77\u52d5\u3057\u3066\u3044\u307e\u3059"};  // "... is running"
          ::EnumChildWindows(dialog, &HasText, reinterpret_cast<LPARAM>(&question));
          if (question.found != nullptr) {
            if (!asked) stillRanWhenAsked = ::IsWindow(running.Main()) != FALSE;
            asked = true;
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
            continue;
          }
          DialogSearch run{L"\u3092\u5b9f\u884c"};  // "Run ..." on the finish page
          ::EnumChildWindows(dialog, &HasText, reinterpret_cast<LPARAM>(&run));
          DialogSearch licence{L"Permission is hereby granted"};
          ::EnumChildWindows(dialog, &HasText, reinterpret_cast<LPARAM>(&licence));
          if (licence.found != nullptr) licenceText = TextOf(licence.found);
          const HWND next = ::GetDlgItem(dialog, IDOK);
          if (next != nullptr && ::IsWindowEnabled(next) && ::IsWindowVisible(next) && TextOf(next) != pressed) {
            // Finish (its caption says 完了) waits for the page's run box, made after it, and
            // notes the box as it is pressed.
            if (TextOf(next).find(L"\u30a4\u30f3\u30b9\u30c8\u30fc\u30eb") == 0) {  // インストール(I)
              installClipped = ClippedPixels(next, kButtonMargin);
            }
            if (TextOf(next).find(L"\u5b8c\u4e86") != std::wstring::npos) {
              if (run.found == nullptr) continue;
              runBoxChecked = ::SendMessageW(run.found, BM_GETCHECK, 0, 0) == BST_CHECKED;
              // The picture beside the page, once the screen shows Countora's own (or 5 s on,
              // to fail with what it shows).
              if (finishSeenAt == 0) finishSeenAt = ::GetTickCount();
              const HWND picture = FinishPicture(dialog);
              pictureDifference = picture != nullptr ? ScreenDifferenceFromPicture(picture, finishPicture) : 255;
              if (pictureDifference > kSamePicture && ::GetTickCount() - finishSeenAt < 5000) continue;
            }
            pressed = TextOf(next);
            ::PostMessageW(next, BM_CLICK, 0, 0);
          }
        }
        return ::WaitForSingleObject(setup.Get(), 0) == WAIT_OBJECT_0;
      },
      "the installer through its pages", 60000));
  EXPECT_TRUE(asked) << "the installer did not ask to close Countora";
  EXPECT_TRUE(stillRanWhenAsked) << "Countora was gone before the question";
  const std::optional<DWORD> exitCode = running.WaitForEnd(0);
  ASSERT_TRUE(exitCode.has_value()) << "the running Countora was not closed";
  EXPECT_EQ(*exitCode, 0u);
  EXPECT_EQ(MachineString(kUninstallKey, L"DisplayVersion").value_or(L"none"), kVersion);
  // The licence box wraps its lines itself: each paragraph comes whole, or every line would break
  // twice.
  EXPECT_NE(licenceText.find(L"obtaining a copy of this software and associated documentation files"),
            std::wstring::npos)
      << testing::PrintToString(licenceText);
  EXPECT_EQ(installClipped, 0) << "the install button's caption is cut off";
  EXPECT_LE(pictureDifference, kSamePicture) << "the finish page does not show Countora's own picture";
  ASSERT_TRUE(runBoxChecked) << "the finish page's run box was not checked";

  // The copy the finish page started: not the installer's child, and its settings under
  // %APPDATA%, where every later start from the Start menu finds them.
  ASSERT_TRUE(RemoveTree(AppDataFolder()));
  RunningCountora started{RunningCountora::StartedElsewhere{}};
  ASSERT_NE(started.Main(), nullptr);
  EXPECT_NE(ParentProcessId(started.ProcessId()), setupId) << "the installer started Countora itself";
  const HWND lineBreaks = started.CheckBox(0);
  ASSERT_NE(lineBreaks, nullptr);
  const bool wasChecked = Checked(lineBreaks);
  ::SendMessageW(lineBreaks, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return Checked(lineBreaks) != wasChecked; }, "the line-break box clicked"));
  ASSERT_TRUE(started.Close().has_value()) << "the started Countora did not end when asked to close";
  if (ScriptSetting(L"COUNTORA_PROGRAM_FILES_READ_ONLY") != L"1") {
    GTEST_SKIP() << "Program Files could not be made read-only: where the files go is not shown";
  }
  const std::wstring settings = AppDataFolder() + L"\\setting.ini";
  EXPECT_EQ(::GetPrivateProfileIntW(L"Countora", L"CrLf", -9, settings.c_str()), wasChecked ? 0 : 1)
      << testing::PrintToString(settings);
  EXPECT_FALSE(Exists(InstallFolder() + L"\\setting.ini"));
}

// --- Portable: the zip unpacked.

TEST(Portable, ReadOnlyFolderKeepsItsSettingsInAppData) {
  const std::wstring folder = ScriptSetting(L"COUNTORA_PORTABLE_RO");
  CountChangeSettingAndRestart(folder + L"\\countora.exe", AppDataFolder() + L"\\setting.ini",
                               folder + L"\\setting.ini");
}

TEST(Portable, WritableFolderKeepsItsSettingsBesideTheProgram) {
  const std::wstring folder = ScriptSetting(L"COUNTORA_PORTABLE_RW");
  CountChangeSettingAndRestart(folder + L"\\countora.exe", folder + L"\\setting.ini",
                               AppDataFolder() + L"\\setting.ini");
}

}  // namespace
