// Lone CR and LF to CR LF.
#include "core/line_breaks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace core {
namespace {

// The plain oracle: one unit at a time into a new string.
std::u16string ReferenceNormalize(const std::u16string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      out += u"\r\n";
      ++i;
    } else if (text[i] == u'\r' || text[i] == u'\n') {
      out += u"\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Runs the text through both ways the function can take: a buffer with room (widened in
// place) and one of just the text's size (widened into a copy).
void ExpectNormalized(const std::u16string& text, const std::u16string& expected) {
  std::u16string roomy;
  roomy.reserve(2 * text.size() + 16);
  roomy = text;
  EXPECT_EQ(NormalizeLineBreaks(roomy), expected) << "widened in place";
  std::u16string tight(text);
  tight.shrink_to_fit();
  EXPECT_EQ(NormalizeLineBreaks(tight), expected) << "widened into a copy";
}

TEST(NormalizeLineBreaks, NormalizesEachRow) {
  const struct {
    const char* name;
    std::u16string text;
    std::u16string expected;
  } rows[] = {
      {"Empty", u"", u""},
      {"NoBreaks", u"abc", u"abc"},
      {"CrLfStays", u"a\r\nb\r\n", u"a\r\nb\r\n"},
      {"LoneLf", u"a\nb", u"a\r\nb"},
      {"LoneCr", u"a\rb", u"a\r\nb"},
      {"LfCrIsTwoBreaks", u"a\n\rb", u"a\r\n\r\nb"},
      {"CrCrLf", u"\r\r\n", u"\r\n\r\n"},
      {"CrLfLf", u"\r\n\n", u"\r\n\r\n"},
      {"TrailingCr", u"a\r", u"a\r\n"},
      {"LeadingLf", u"\na", u"\r\na"},
      {"OnlyLfs", u"\n\n\n", u"\r\n\r\n\r\n"},
      {"OtherControlsUntouched", u"\t\v\f\x0B\x0E", u"\t\v\f\x0B\x0E"},
      {"NonAsciiAround", u"\u65E5\n\u672C", u"\u65E5\r\n\u672C"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Padding in front moves the breaks past the short-string buffer into heap buffers.
    for (std::size_t pad : {0, 1, 7, 8, 31}) {
      SCOPED_TRACE(pad);
      const std::u16string padding(pad, u'x');
      ExpectNormalized(padding + row.text, padding + row.expected);
      ExpectNormalized(row.text + padding, row.expected + padding);
    }
  }
}

TEST(NormalizeLineBreaks, AgreesWithReferenceOnRandomText) {
  const unsigned seed = 20240601;
  std::mt19937 random(seed);
  const char16_t alphabet[] = {u'a', u'\r', u'\n', u'\u3042'};
  for (int round = 0; round < 2000; ++round) {
    std::u16string text(random() % 300, u' ');
    for (char16_t& c : text) c = alphabet[random() % 4];
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
    ExpectNormalized(text, ReferenceNormalize(text));
  }
}

}  // namespace
}  // namespace core
