// The mixed Japanese text the core benchmarks run on: runs of kanji, kana, ASCII, half-width
// katakana, both spaces and tabs and hanging punctuation, in lines of 40-80 units, from a fixed
// seed so that every run measures the same text.
#pragma once

#include <cstddef>
#include <iterator>
#include <random>
#include <string>

namespace bench_support {

// `units` long. With `missingChars`, now and then a wave dash U+301C or a minus sign U+2212,
// which code page 932 cannot hold.
inline std::u16string MakeMixedText(std::size_t units, bool missingChars) {
  const std::u16string pieces[] = {
      u"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0", u"\u3072\u3089\u304C\u306A", u"\u30AB\u30BF\u30AB\u30CA",
      u"ASCII text 123", u"\uFF76\uFF80\uFF76\uFF85", u" ", u"\u3000", u"\t", u"\u3001", u"\u3002"};
  std::mt19937 rng(12345);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> lineLength(40, 80);
  std::uniform_int_distribution<int> rare(0, 999);
  std::u16string t;
  t.reserve(units + 128);
  int untilBreak = lineLength(rng);
  while (t.size() < units) {
    const auto& p = pieces[pick(rng)];
    t += p;
    if (missingChars) {
      const int r = rare(rng);
      if (r == 0) t += u'\u301C';
      if (r == 1) t += u'\u2212';
    }
    untilBreak -= static_cast<int>(p.size());
    if (untilBreak <= 0) {
      t += u"\r\n";
      untilBreak = lineLength(rng);
    }
  }
  t.resize(units);
  return t;
}

}  // namespace bench_support
