// The byte count equals what the old round trip through a code page 932 text box gave: every
// "?" made "1", the text converted to code page 932 and back, every "?" that came back (a
// character without a code page 932 form) made "あ", and the bytes of that counted. The system's
// own converter is the reference here, asked without best-fit substitution.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/text_stats.h"
#include "win/wide.h"

namespace {

std::int32_t RoundTripByteCount(std::wstring text) {
  std::replace(text.begin(), text.end(), L'?', L'1');
  auto toAnsi = [](const std::wstring& s) {
    const int n = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, s.data(), static_cast<int>(s.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, s.data(), static_cast<int>(s.size()), bytes.data(), n,
                          nullptr, nullptr);
    return bytes;
  };
  const std::string ansi = toAnsi(text);
  const int back = ::MultiByteToWideChar(932, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring returned(static_cast<std::size_t>(back), L'\0');
  ::MultiByteToWideChar(932, 0, ansi.data(), static_cast<int>(ansi.size()), returned.data(), back);
  std::replace(returned.begin(), returned.end(), L'?', L'\u3042');
  return static_cast<std::int32_t>(toAnsi(returned).size());
}

TEST(ByteCount, EqualsTheCodePage932RoundTrip) {
  // Kanji, kana, ASCII, half-width katakana, genuine question marks, Hangul and a pair outside
  // the BMP (no code page 932 form), symbols, line breaks; short texts and texts over 20000.
  const wchar_t* pieces[] = {L"\u65E5\u672C\u8A9E", L"\u3072\u3089\u304C\u306A", L"\u30AB\u30BF\u30AB\u30CA",
                             L"ASCII ", L"\uFF76\uFF85", L"?", L"\uD55C\uAE00", L"\U0001F600", L"\u2460\u2200",
                             L"\u3000", L"\t", L"\r\n", L"\uFF5E\u301C", L"\u00E9"};
  const unsigned seed = 932;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (std::size_t target : {std::size_t{1}, std::size_t{100}, std::size_t{20000}, std::size_t{20001},
                             std::size_t{65537}}) {
    std::wstring text;
    while (text.size() < target) text += pieces[pick(rng)];
    SCOPED_TRACE("seed " + std::to_string(seed) + " length " + std::to_string(text.size()));
    EXPECT_EQ(core::CountText(win::AsU16(text)).bytes, RoundTripByteCount(text));
  }
}

TEST(ByteCount, EdgeCharacters) {
  struct Row {
    const char* name;
    std::wstring text;
  };
  const Row rows[] = {
      {"QuestionMark", L"?"},           {"Hangul", L"\uD55C"},
      {"FullWidthSpace", L"\u3000"},    {"HalfWidthKatakana", L"\uFF71"},
      {"YenSignNoBestFit", L"\u00A5"},  {"WaveDash", L"\u301C"},
      {"FullWidthTilde", L"\uFF5E"},    {"NecCircledOne", L"\u2460"},
      {"Backslash", L"\\"},             {"SurrogatePair", L"\U0001F600"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(core::CountText(win::AsU16(row.text)).bytes, RoundTripByteCount(row.text));
  }
}

}  // namespace
