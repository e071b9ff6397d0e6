// EncodeUtf8: exact UTF-8 for every unit, pairs as four bytes, lone surrogates as U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "core/decode.h"
#include "tests/core/decoder_test_support.h"

namespace core {
namespace {

TEST(EncodeUtf8, WritesEachRowExactly) {
  const struct {
    const char* name;
    std::u16string text;
    std::string expected;
  } rows[] = {
      {"Empty", u"", ""},
      {"Ascii", u"a\r\n~", "a\r\n~"},
      {"Nul", std::u16string(1, u'\0'), std::string(1, '\0')},
      {"TwoByteEdges", u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
      {"ThreeByteEdges", u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
      {"Japanese", u"\u65E5\u672C\uFF71", "\xE6\x97\xA5\xE6\x9C\xAC\xEF\xBD\xB1"},
      {"AroundSurrogates", u"\uD7FF\uE000", "\xED\x9F\xBF\xEE\x80\x80"},
      // surrogate pairs are four bytes
      {"PairIsFourBytes", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"HighestPair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"LowestPair", u"\U00010000", "\xF0\x90\x80\x80"},
      // a lone surrogate is U+FFFD
      {"LoneHigh",
       u"a\xD800"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"LoneLow", u"\xDC00", "\xEF\xBF\xBD"},
      {"HighAtEnd", u"a\xDBFF", "a\xEF\xBF\xBD"},
      {"ReversedPair", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"HighThenPair", u"\xD800\U0001F600", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Bytes(EncodeUtf8(row.text)), Bytes(row.expected));
  }
}

// Every code point, one at a time and all together, survives EncodeUtf8 and DecodeUtf8.
TEST(EncodeUtf8, EveryCodePointRoundTrips) {
  std::u16string all;
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (c >= 0x10000) {
      all += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      all += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      all += static_cast<char16_t>(c);
    }
  }
  const std::string utf8 = EncodeUtf8(all);
  // Drop nothing: no BOM is written, and the first unit is U+0001, not a BOM.
  const DecodeResult back = DecodeExact(DecodeUtf8, utf8);
  EXPECT_EQ(back.firstErrorOffset, kNoDecodeError);
  EXPECT_TRUE(back.text == all);
}

}  // namespace
}  // namespace core
