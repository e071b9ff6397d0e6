// Hostile files opened in the main window: binary, the largest file the text area takes and
// one byte more, multi-byte sequences and escapes cut at the end, lone surrogates, NUL bytes, a
// file that shrinks while it is read. Each opens or is refused with the notice; afterwards the
// window still takes a typed character, and nothing but the text and its counts has changed.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "core/text_open.h"
#include "file_test_support.h"
#include "fileio/file_reader.h"
#include "main_window_fixture.h"
#include "win/handle.h"
#include "win/wide.h"

namespace countora_test {
namespace {

using namespace std::string_literals;
using file_testing::AnswerMessage;
using file_testing::ModalDriver;

// The first line of the notice of a file that cannot be read, and the words "too large".
const std::wstring kCannotRead =
    L"\u30D5\u30A1\u30A4\u30EB\u3092\u8AAD\u307F\u8FBC\u3081\u307E\u305B\u3093\u3067\u3057\u305F\u3002";
const std::wstring kTooLarge = L"\u5927\u304D\u3059\u304E";

// "日本語の文章" in each encoding, and as the text shows it.
const std::string kShiftJis = "\x93\xFA\x96{\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD";
const std::string kEucJp = "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xCA\xB8\xBE\xCF";
const std::string kUtf8 = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0";
const std::wstring kSentence = L"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0";
const std::wstring kBad = L"\uFFFD";

// The largest file the text area takes, as a sparse file of NUL bytes: the full size in a soak
// run (COUNTORA_SOAK=full, minutes under Wine), a smaller one otherwise.
std::uint64_t LargeFileBytes() {
  const char* soak = std::getenv("COUNTORA_SOAK");
  const bool full = soak != nullptr && std::string(soak) == "full";
  return full ? fileio::kMaxFileBytes - (std::uint64_t{1} << 20) : std::uint64_t{16} << 20;
}

std::string RandomBytes(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

enum class Outcome { Opens, Refused };

struct HostileRow {
  const char* name;
  Outcome outcome;
  std::string bytes;               // the file
  std::wstring text;               // what the text area shows after it opens
  std::uint64_t sparseBytes = 0;   // instead of `bytes`: a sparse file of this many NUL bytes
  std::size_t shrinkTo = 0;        // with `shrinks`: the size the file has once its read begins
  bool shrinks = false;
  bool textAsDecoded = false;      // `text` is the opener's decoding of `bytes`
  std::wstring reason = {};        // for a refusal: what the notice says of it
};

class HostileFileTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    folder_ = testing_support::MakeTempFolder();
  }
  void TearDown() override {
    fileio::SetReadChunkHook(nullptr);
    file_testing::RemoveFolder(folder_);
  }

  std::wstring Write(const HostileRow& row) {
    const std::string_view name = row.name;
    const std::wstring path = folder_ + L"\\" + std::wstring(name.begin(), name.end()) + L".txt";
    if (row.sparseBytes == 0) {
      EXPECT_TRUE(file_testing::WriteBytes(path, row.bytes));
      return path;
    }
    const win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_TRUE(file.IsValid());
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(row.sparseBytes);
    EXPECT_TRUE(::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    EXPECT_TRUE(::SetEndOfFile(file.Get()));
    return path;
  }

  // Cuts the file to `size` bytes through a handle of its own, as another program would.
  static void Shrink(const std::wstring& path, std::size_t size) {
    const win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file.IsValid());
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    EXPECT_TRUE(::SetEndOfFile(file.Get()));
  }

  // Everything of the window that opening a file must leave alone.
  std::wstring Surroundings() {
    std::wostringstream out;
    RECT frame{};
    ::GetWindowRect(window_.Hwnd(), &frame);
    out << L"caption \"" << testing_support::WindowText(window_.Hwnd()) << L"\", frame " << frame.left << L","
        << frame.top << L"," << frame.right << L"," << frame.bottom << L", checks";
    for (int n = 0; n < 4; ++n) {
      out << L" " << window_.CheckValue(n) << (::IsWindowEnabled(window_.Panel().Check(n)) ? L"" : L" disabled");
    }
    out << L", limits \"" << window_.Limit(0) << L"\" \"" << window_.Limit(1) << L"\" \"" << window_.Limit(2)
        << L"\", font " << window_.txtW().FontSize() << L", edit window " << window_.txtW().hText()
        << (window_.txtW().IsSubclassed() ? L" subclassed" : L" not subclassed")
        << (window_.txtW().WordWrap() ? L", wraps" : L"");
    return out.str();
  }

  // A character typed at the start of the text is counted: the window still answers its user.
  // Returns the milliseconds it took.
  DWORD ExpectResponsive(DWORD deadlineMs) {
    const DWORD start = ::GetTickCount();
    const long before = std::wcstol(Box(app::kSlotCharacters).c_str(), nullptr, 10);
    ::SendMessageW(Edit(), EM_SETSEL, 0, 0);
    testing_support::TypeText(Edit(), L"x");
    EXPECT_TRUE(testing_support::WaitFor(
        [&] { return std::wcstol(Box(app::kSlotCharacters).c_str(), nullptr, 10) == before + 1; },
        "the count of a character typed after the open", deadlineMs));
    // The count has finished; words about a passed limit may follow.
    EXPECT_EQ(Status().substr(0, kCounted.size()), kCounted) << testing::PrintToString(Status());
    return ::GetTickCount() - start;
  }

  std::wstring folder_;
};

TEST_F(HostileFileTest, EachOpensOrIsRefusedAndTheWindowGoesOn) {
  const std::uint64_t large = LargeFileBytes();
  const std::string random = RandomBytes(64 << 10, 20261222);
  const std::string sjisLines = kShiftJis + "\r\n" + kShiftJis + "\r\n" + kShiftJis + "\r\n" + kShiftJis;
  const HostileRow rows[] = {
      // Binary: any bytes open as their decoding, NUL bytes included (U+FFFD, never a cut text).
      {"RandomBytes", Outcome::Opens, random, L"", 0, 0, false, true},
      {"NulBytes", Outcome::Opens, std::string(1000, '\0'), std::wstring(500, L'\uFFFD')},
      {"LargestFileTheTextAreaTakes", Outcome::Opens, "", std::wstring(), large},
      {"OneByteOverTheLargestIsRefused", Outcome::Refused, "", std::wstring(), fileio::kMaxFileBytes + 1, 0,
       false, false, kTooLarge},
      // A multi-byte sequence cut by the end of the file becomes one U+FFFD.
      {"ShiftJisEndsInALeadByte", Outcome::Opens, kShiftJis + "\x93", kSentence + kBad},
      {"EucJpEndsInALeadByte", Outcome::Opens, kEucJp + "\xC6", kSentence + kBad},
      {"EucJpEndsInsideJisX0212", Outcome::Opens, kEucJp + "\x8F\xB0", kSentence + kBad},
      {"EucJpEndsAfterTheKatakanaShift", Outcome::Opens, kEucJp + "\x8E", kSentence + kBad},
      {"Utf8EndsInsideAThreeByteCharacter", Outcome::Opens, kUtf8 + "\xE6\x97", kSentence + kBad},
      {"Utf8EndsInsideAFourByteCharacter", Outcome::Opens, kUtf8 + "\xF0\x9F\x98", kSentence + kBad},
      {"Utf16EndsInHalfAUnit", Outcome::Opens, "\xFF\xFE\xE5\x65\x2C\x67\x9E\x8A\x30"s,
       L"\u65E5\u672C\u8A9E" + kBad},
      {"Utf16EndsInAHighSurrogate", Outcome::Opens, "\xFF\xFE\xE5\x65\x2C\x67\x9E\x8A\x3D\xD8"s,
       L"\u65E5\u672C\u8A9E" + kBad},
      {"Utf7EndsInsideABase64Run", Outcome::Opens, "+ZeVnLIqe- +MMYwrTC5MMg-\r\n\t+ToyITHbuMAAwZz",
       L"\u65E5\u672C\u8A9E \u30C6\u30AD\u30B9\u30C8\r\n\t\u4E8C\u884C\u76EE\u3000\u3067" + kBad},
      {"Iso2022JpEndsInsideACharacter", Outcome::Opens, "\x1B$BF|K\\8l$NJ8>O\x1B(B abc \x1B$BF|K",
       kSentence + L" abc \u65E5" + kBad},
      // An escape sequence cut in the middle keeps what follows its ESC as text.
      {"Iso2022JpEndsInsideAnEscape", Outcome::Opens, "\x1B$BF|K\\8l\x1B(B abc \x1B$",
       L"\u65E5\u672C\u8A9E abc " + kBad + L"$"},
      {"Iso2022JpEndsInsideAFourByteEscape", Outcome::Opens, "\x1B$BF|K\\8l\x1B(B abc \x1B$(",
       L"\u65E5\u672C\u8A9E abc " + kBad + L"$("},
      {"Iso2022JpNeverShiftsBack", Outcome::Opens, "\x1B$BF|K\\8l", L"\u65E5\u672C\u8A9E"},
      // Lone and reversed surrogates; a high one before a low one is a pair.
      {"Utf16OfLoneSurrogates", Outcome::Opens,
       "\xFF\xFE\x00\xDC\x00\xD8\x41\x00\x00\xD8\x00\xD8\x00\xDC\x00\xDC\x00\xD8"s,
       kBad + kBad + L"A" + kBad + L"\U00010000" + kBad + kBad},
      // The file is cut inside a character after its size was taken: the bytes still there open.
      {"ShrinksWhileItIsRead", Outcome::Opens, sjisLines, kSentence + L"\r\n" + kSentence + L"\r\n" + kSentence +
       L"\r\n\u65E5\u672C" + kBad, 0, 3 * 14 + 5, true},
      {"ShrinksToNothingWhileItIsRead", Outcome::Opens, sjisLines, L"", 0, 0, true},
  };

  window_.SetCheckValue(1, BST_UNCHECKED);
  window_.SetLimit(0, L"5");
  window_.txtW().SetFontSize(14.0f);
  for (const HostileRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::wstring path = Write(row);
    if (row.shrinks) {
      fileio::SetReadChunkHook([&](std::size_t bytesRead) {
        if (bytesRead == 0) Shrink(path, row.shrinkTo);
      });
    }
    SetTextAndCount(L"my work");
    const std::wstring countsBefore = Counts();
    const std::wstring surroundings = Surroundings();

    std::wstring notice;
    {
      ModalDriver driver(row.outcome == Outcome::Refused
                             ? std::vector<ModalDriver::Step>{AnswerMessage(L"Countora", IDOK, &notice)}
                             : std::vector<ModalDriver::Step>{});
      const DWORD start = ::GetTickCount();
      window_.sReadText(path);
      if (row.sparseBytes != 0 && row.outcome == Outcome::Opens) {
        std::printf("%s: %llu bytes opened in %lu ms\n", row.name, static_cast<unsigned long long>(row.sparseBytes),
                    static_cast<unsigned long>(::GetTickCount() - start));
      }
      EXPECT_TRUE(driver.Done());
      EXPECT_TRUE(driver.Unexpected().empty()) << testing::PrintToString(driver.Unexpected());
    }
    fileio::SetReadChunkHook(nullptr);

    if (row.outcome == Outcome::Refused) {
      EXPECT_EQ(notice.find(kCannotRead), 0u) << testing::PrintToString(notice);
      EXPECT_NE(notice.find(path), std::wstring::npos);
      EXPECT_NE(notice.find(row.reason), std::wstring::npos) << testing::PrintToString(notice);
      EXPECT_EQ(window_.txtW().Text(), L"my work");
      EXPECT_EQ(Counts(), countsBefore);
    } else if (row.sparseBytes != 0) {
      // NUL bytes pair into UTF-16 units, each shown as U+FFFD.
      const auto units = static_cast<int>(row.sparseBytes / 2);
      ASSERT_EQ(window_.txtW().TextLength(), units);
      EXPECT_TRUE(window_.txtW().TextEquals(std::wstring(static_cast<std::size_t>(units), L'\uFFFD')));
      EXPECT_EQ(Box(app::kSlotLines), L"1");
      EXPECT_EQ(Box(app::kSlotBytes), std::to_wstring(2ull * static_cast<unsigned>(units)));
    } else {
      const std::wstring expected =
          row.textAsDecoded ? std::wstring(win::AsWide(core::DecodeOpenedFile(row.bytes).text)) : row.text;
      EXPECT_TRUE(window_.txtW().TextEquals(expected))
          << testing::PrintToString(window_.txtW().Text().substr(0, 200));
    }
    EXPECT_EQ(Status().substr(0, kCounted.size()), kCounted) << testing::PrintToString(Status());
    EXPECT_EQ(Surroundings(), surroundings);
    // A large text takes its time to take one more character under Wine: one second a MiB.
    const DWORD typed =
        ExpectResponsive(testing_support::kWaitDeadlineMs + static_cast<DWORD>(row.sparseBytes >> 20) * 1000);
    if (row.sparseBytes != 0 && row.outcome == Outcome::Opens) {
      std::printf("%s: a typed character counted in %lu ms\n", row.name, typed);
    }
    ::DeleteFileW(path.c_str());
  }
}

}  // namespace
}  // namespace countora_test
