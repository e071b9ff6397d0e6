// The surrogate tests at the edges of their ranges, for units and for code points: a code point
// past U+FFFF whose low bits look like a surrogate's is none.
#include "core/utf16.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(Utf16, SurrogateEdges) {
  struct Case {
    char32_t c;
    bool high, low, surrogate;
  };
  const Case cases[] = {
      {0xD7FF, false, false, false}, {0xD800, true, false, true},   {0xDBFF, true, false, true},
      {0xDC00, false, true, true},   {0xDFFF, false, true, true},   {0xE000, false, false, false},
      {0x1D800, false, false, false}, {0x1DC00, false, false, false}, {0x10DFFF, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    EXPECT_EQ(IsHighSurrogate(c.c), c.high);
    EXPECT_EQ(IsLowSurrogate(c.c), c.low);
    EXPECT_EQ(IsSurrogate(c.c), c.surrogate);
    EXPECT_EQ(ReplaceLoneSurrogate(c.c), c.surrogate ? U'\uFFFD' : c.c);
  }
  EXPECT_EQ(PairCodePoint(0xD800, 0xDC00), U'\U00010000');
  EXPECT_EQ(PairCodePoint(0xDBFF, 0xDFFF), U'\U0010FFFF');
  const std::u16string_view text = u"\xD83D\xDE00\xDE00\xD83D";
  EXPECT_TRUE(IsPairAt(text, 0));
  EXPECT_FALSE(IsPairAt(text, 1));
  EXPECT_FALSE(IsPairAt(text, 2));
  EXPECT_FALSE(IsPairAt(text, 3));  // a high surrogate at the end
}

}  // namespace
}  // namespace core
