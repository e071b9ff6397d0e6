// Ruby notation as web-novel sites write it (|base《reading》, kanji《reading》, 《《emphasis》》)
// and the count of a text with that notation taken out, as those sites count it.
#pragma once

#include <string>
#include <string_view>

#include "core/simd.h"
#include "core/text_stats.h"

namespace core {

// The kanji a reading may follow without a bar: U+4E00-9FFF, U+3400-4DBF, U+20000-3134F,
// U+F900-FAFF, U+2F800-2FA1F and U+3005 U+3006 U+3007 U+30F5 U+30F6.
[[nodiscard]] bool IsRubyKanji(char32_t c);

// The text's figures (every kind counted, as CountText) with ruby notation taken out, line by
// line; CR and LF end a line, so no mark spans one:
//   1. <<<<X>>>> with X not empty: the marks go, X stays. X is everything up to the first >>>>
//      on the line, marks and all.
//   2. a bar (U+007C or U+FF5C) directly before <<: the bar goes, the << stays as text.
//   3. a bar, a base of one or more characters with no bar or << in it, then <<RUBY>> with
//      RUBY not empty and free of << and >>: the bar and <<RUBY>> go, the base stays.
//   4. <<RUBY>> directly after a kanji (IsRubyKanji): <<RUBY>> goes.
//   5. anything else counts as it stands.
// (<< and >> stand for U+300A and U+300B.) `counted` is CountText(text), known already.
[[nodiscard]] TextStats CountWithoutRuby(std::u16string_view text, const TextStats& counted);
[[nodiscard]] TextStats CountWithoutRuby(std::u16string_view text);
// With a chosen kernel, one of RunnableKernels(), so tests reach every path.
[[nodiscard]] TextStats CountWithoutRubyWith(std::u16string_view text, Kernel kernel);
[[nodiscard]] TextStats CountWithoutRubyWith(std::u16string_view text, const TextStats& counted, Kernel kernel);

// The text as those rules leave it: what the tests compare the count with.
[[nodiscard]] std::u16string StripRubyNotation(std::u16string_view text);

}  // namespace core
