// Lone CR and LF to CR LF, and for an opened file's text NUL to U+FFFD as well.
#include "core/line_breaks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace core {
namespace {

// The plain oracle: one unit at a time into a new string.
std::u16string ReferenceNormalize(const std::u16string& text, bool replaceNuls = false) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (replaceNuls && text[i] == u'\0') {
      out += u'\uFFFD';
      continue;
    }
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

// Runs the text through both ways each function can take: a buffer with room (widened in
// place) and one of just the text's size (widened into a copy). NormalizeOpenedText is
// expected to give the same with every NUL replaced.
void ExpectNormalized(const std::u16string& text, const std::u16string& expected) {
  std::u16string expectedOpened = expected;
  for (char16_t& c : expectedOpened) c = c == u'\0' ? u'\uFFFD' : c;
  for (auto* normalize : {&NormalizeLineBreaks, &NormalizeOpenedText}) {
    const std::u16string& want = normalize == &NormalizeLineBreaks ? expected : expectedOpened;
    // Moved in: a copy would get a buffer of its own, of just its size.
    std::u16string roomy;
    roomy.reserve(2 * text.size() + 16);
    roomy = text;
    EXPECT_EQ(normalize(std::move(roomy)), want) << "widened in place";
    std::u16string tight(text);
    tight.shrink_to_fit();
    EXPECT_EQ(normalize(std::move(tight)), want) << "widened into a copy";
  }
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
      {"NulBesideBreaks", std::u16string(u"\0\n\0\r\0", 5), std::u16string(u"\0\r\n\0\r\n\0", 7)},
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

// Breaks dense and sparse, so that both the unit-by-unit path and the eight-unit skips run,
// with tabs and NULs that look like breaks to the skip test but are none.
TEST(NormalizeLineBreaks, AgreesWithReferenceOnRandomText) {
  const unsigned seed = 20240601;
  std::mt19937 random(seed);
  const char16_t breaks[] = {u'\r', u'\n', u'\t', u'\0'};
  const char16_t letters[] = {u'a', u'\u3042', u'\u000E', u'\uFFFF'};
  for (int round = 0; round < 3000; ++round) {
    const unsigned density = std::vector<unsigned>{2, 20, 200}[round % 3];
    std::u16string text(random() % 300, u' ');
    for (char16_t& c : text) c = random() % density == 0 ? breaks[random() % 4] : letters[random() % 4];
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
    ExpectNormalized(text, ReferenceNormalize(text));
  }
}

// A break in every eight-unit block, for long enough that the per-lane counts are added up
// part way through.
TEST(NormalizeLineBreaks, LongTextWithABreakInEveryBlock) {
  std::u16string text;
  for (int k = 0; k < 150000; ++k) text += (k % 3 == 0) ? u"ab\r\n" : u"ab\n\0";
  ExpectNormalized(text, ReferenceNormalize(text));
  // An LF in the same lane of every block: that lane's counter fills fastest.
  std::u16string sameLane;
  for (int k = 0; k < 70000; ++k) sameLane += u"abcdefg\n";
  ExpectNormalized(sameLane, ReferenceNormalize(sameLane));
}

// The byte version: the same answers, in blocks of sixteen.
std::string ReferenceNormalizeBytes(const std::string& bytes) {
  const std::u16string wide(bytes.begin(), bytes.end());
  const std::u16string normalized = ReferenceNormalize(wide);
  return std::string(normalized.begin(), normalized.end());
}

void ExpectBytesNormalized(const std::string& bytes) {
  const std::string expected = ReferenceNormalizeBytes(bytes);
  std::string roomy;
  roomy.reserve(2 * bytes.size() + 32);
  roomy = bytes;
  EXPECT_EQ(NormalizeLineBreakBytes(std::move(roomy)), expected) << "widened in place";
  std::string tight(bytes);
  tight.shrink_to_fit();
  EXPECT_EQ(NormalizeLineBreakBytes(std::move(tight)), expected) << "widened into a copy";
}

TEST(NormalizeLineBreakBytes, AgreesWithReferenceOnRandomBytes) {
  const unsigned seed = 20240602;
  std::mt19937 random(seed);
  const char breaks[] = {'\r', '\n', '\t', '\0'};
  const char letters[] = {'a', '\x82', '\xA0', '\x0E'};
  for (int round = 0; round < 3000; ++round) {
    const unsigned density = std::vector<unsigned>{2, 20, 200}[round % 3];
    std::string bytes(random() % 400, ' ');
    for (char& c : bytes) c = random() % density == 0 ? breaks[random() % 4] : letters[random() % 4];
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
    ExpectBytesNormalized(bytes);
  }
}

// More blocks with breaks than an 8-bit lane counts before it is added up.
TEST(NormalizeLineBreakBytes, LongTextWithBreaksInEveryBlock) {
  std::string bytes;
  for (int k = 0; k < 20000; ++k) bytes += (k % 4 == 0) ? "x\r\n" : "x\n";
  ExpectBytesNormalized(bytes);
  // An LF in the same lane of every block: that lane's counter fills fastest.
  std::string sameLane;
  for (int k = 0; k < 600; ++k) sameLane += "abcdefghijklmno\n";
  ExpectBytesNormalized(sameLane);
}

}  // namespace
}  // namespace core
