// Soak tests: the main window put through the same change thousands of times. Each ends with
// the process's GDI and USER objects and its private bytes where they were after a warm-up.
// COUNTORA_SOAK=full runs the full counts (scripts/soak.sh); otherwise a short run of each.
#include <windows.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_test_support.h"
#include "main_window_fixture.h"
#include "process_resources.h"

namespace countora_test {
namespace {

using testing_support::PumpUntil;
using testing_support::ProcessResources;

// The full count when COUNTORA_SOAK is "full", otherwise the short one.
int Rounds(int full, int quick) {
  const char* soak = std::getenv("COUNTORA_SOAK");
  return soak != nullptr && std::string(soak) == "full" ? full : quick;
}

// 1,000,000 units of Japanese and ASCII text in lines of 50 (48 characters and CR LF).
std::wstring MillionUnits() {
  const std::wstring line = L"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0 ASCII \uFF76\uFF85\u3000\t"
                            L"\u3072\u3089\u304C\u306A\u30AB\u30BF\u30AB\u30CA text 0123456789";
  std::wstring text;
  text.reserve(1000000);
  while (text.size() + 50 <= 1000000) text += line.substr(0, 48) + L"\r\n";
  text.resize(1000000, L'x');
  return text;
}

class SoakTest : public MainWindowTest {
 protected:
  // Runs `round` a tenth of `rounds` times (1 to 100) to warm up, takes the resources, runs it
  // `rounds` times, takes them again and checks that nothing grew.
  template <typename Round>
  void Soak(const char* what, int rounds, Round&& round) {
    const DWORD begin = ::GetTickCount();
    for (int i = 0; i < std::clamp(rounds / 10, 1, 100); ++i) {
      round(i);
      if (HasFatalFailure()) return;
    }
    const ProcessResources before = ProcessResources::Now();
    const DWORD measured = ::GetTickCount();
    for (int i = 0; i < rounds; ++i) {
      round(i);
      if (HasFatalFailure()) return;
    }
    const DWORD end = ::GetTickCount();
    const ProcessResources after = ProcessResources::Now();
    std::printf("%s: %d rounds in %lu ms (warm-up %lu ms); %s\n", what, rounds,
                static_cast<unsigned long>(end - measured), static_cast<unsigned long>(measured - begin),
                ProcessResources::Describe(before, after).c_str());
    ExpectFlat(before, after);
  }

  static void ExpectFlat(const ProcessResources& before, const ProcessResources& after) {
    // Wine reports no object counts (0); the rounds then check each replaced object themselves.
    if (before.gdiObjects != 0) {
      EXPECT_LE(after.gdiObjects, before.gdiObjects);
    }
    if (before.userObjects != 0) {
      EXPECT_LE(after.userObjects, before.userObjects);
    }
    // The heap may keep a few free blocks of the last rounds. A leaked text of a round is well
    // over this: the rebuilds' text is 58 KB, the files' 1 MiB, the recounts' 2 MB.
    constexpr SIZE_T kSlackBytes = SIZE_T{2} << 20;
    EXPECT_LE(after.privateBytes, before.privateBytes + kSlackBytes)
        << "private bytes grew by " << (after.privateBytes - before.privateBytes);
  }
};

TEST_F(SoakTest, FontSizeChangesLeaveOnlyTheNewestFonts) {
  SetTextAndCount(L"abc\r\ndef\r\n\u65E5\u672C\u8A9E");
  auto& control = window_.txtW();
  // The surface keeps the font before its current one too (the ruler switches to 9 points and
  // back), so a surface font may live one round after it is replaced, never two. Handles are
  // checked within a round or two: the system reuses a freed handle's value after a few hundred
  // more objects.
  HGDIOBJ surfaceBefore[2] = {nullptr, control.DrawingSurface().Font()};
  Soak("FontSize changes", Rounds(10000, 1000), [&](int i) {
    const HGDIOBJ oldEdit = control.EditFont();
    control.SetFontSize(8.0f + static_cast<float>(i % 17));
    ::RedrawWindow(window_.Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HGDIOBJ edit = control.EditFont();
    const HGDIOBJ surface = control.DrawingSurface().Font();
    ASSERT_EQ(::GetObjectType(edit), static_cast<DWORD>(OBJ_FONT));
    ASSERT_EQ(::GetObjectType(surface), static_cast<DWORD>(OBJ_FONT));
    ASSERT_NE(edit, oldEdit);
    ASSERT_EQ(::GetObjectType(oldEdit), 0u) << "round " << i;
    const HGDIOBJ replaced = surfaceBefore[0];
    if (replaced != nullptr && replaced != surface && replaced != surfaceBefore[1]) {
      ASSERT_EQ(::GetObjectType(replaced), 0u) << "round " << i;
    }
    surfaceBefore[0] = surfaceBefore[1];
    surfaceBefore[1] = surface;
  });
}

TEST_F(SoakTest, EditWindowRebuildsLeaveOnlyTheNewestWindow) {
  std::wstring text;
  for (int i = 0; i < 2000; ++i) text += L"line " + std::to_wstring(i) + L" \u65E5\u672C\u8A9E\r\n";
  SetTextAndCount(text);
  auto& control = window_.txtW();
  Soak("edit window rebuilds", Rounds(1000, 100), [&](int i) {
    const HWND oldEdit = control.hText();
    const HGDIOBJ oldFont = control.EditFont();
    control.SetWordWrap(i % 2 == 0);
    ASSERT_NE(control.hText(), oldEdit);
    ASSERT_FALSE(::IsWindow(oldEdit)) << "round " << i;
    ASSERT_EQ(::GetObjectType(oldFont), 0u) << "round " << i;
    ASSERT_TRUE(control.IsSubclassed());
    ASSERT_TRUE(control.TextEquals(text)) << "round " << i;
  });
}

TEST_F(SoakTest, OpeningAMegabyteFileAgainAndAgain) {
  const std::wstring folder = testing_support::MakeTempFolder();
  // Two files of 1 MiB in Shift_JIS and UTF-8, a paragraph a line, opened by turns so each
  // open replaces the text.
  std::string sjisLine, utf8Line;
  for (int i = 0; i < 12; ++i) {
    sjisLine += "\x93\xFA\x96{\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD text. ";
    utf8Line += "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E text. ";
  }
  std::string sjis, utf8;
  while (sjis.size() < (1u << 20)) sjis += sjisLine + "\r\n";
  while (utf8.size() < (1u << 20)) utf8 += utf8Line + "\n";
  sjis.resize(1u << 20, 'a');
  utf8.resize(1u << 20, 'a');
  const std::wstring paths[] = {folder + L"\\sjis.txt", folder + L"\\utf8.txt"};
  ASSERT_TRUE(file_testing::WriteBytes(paths[0], sjis));
  ASSERT_TRUE(file_testing::WriteBytes(paths[1], utf8));
  window_.sReadText(paths[0]);
  const int sjisLength = window_.txtW().TextLength();
  window_.sReadText(paths[1]);
  const int utf8Length = window_.txtW().TextLength();
  ASSERT_NE(sjisLength, utf8Length);
  Soak("opens of a 1 MiB file", Rounds(1000, 10), [&](int i) {
    window_.Panel().SetStatus(L"");
    window_.sReadText(paths[i % 2]);
    ASSERT_EQ(window_.txtW().TextLength(), i % 2 == 0 ? sjisLength : utf8Length) << "round " << i;
    ASSERT_EQ(Status(), kCounted) << "round " << i;
  });
  file_testing::RemoveFolder(folder);
}

TEST_F(SoakTest, RecountingAMillionUnits) {
  const std::wstring text = MillionUnits();
  SetTextAndCount(text);
  ASSERT_EQ(window_.txtW().TextLength(), 1000000);
  const std::wstring firstCount = Box(0);
  const int firstCheck = window_.CheckValue(0);
  const HWND lineBreaks = window_.Panel().Check(0);
  // Each click on the line-break box recounts; the characters box shows each count.
  Soak("recounts of 1,000,000 units", Rounds(10000, 1000), [&](int i) {
    ::SendMessageW(lineBreaks, BM_CLICK, 0, 0);
    ASSERT_EQ(Box(0) == firstCount, window_.CheckValue(0) == firstCheck) << "round " << i;
    ASSERT_EQ(Status(), kCounted) << "round " << i;
  });
}

}  // namespace
}  // namespace countora_test
