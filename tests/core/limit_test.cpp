// Limits: what reads as a number, and when a count is over its limit.
#include "core/limit.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

// Checks ParseDecimal, which gives a number only when the whole text is one apart from blanks
// around it, and then CheckLimit, which takes a count and its limit as text and gives a verdict.
TEST(ParseDecimal, AcceptsAndRejects) {
  struct Row {
    const char* name;
    std::u16string text;
    std::optional<double> value;
  };
  const std::vector<Row> rows = {
      {"Digits", u"100", 100},
      {"Zero", u"0", 0},
      {"Blanks", u"  42\t", 42},
      {"Sign", u"+7", 7},
      {"Negative", u"-3", -3},
      {"Fraction", u"2.5", 2.5},
      {"TrailingDot", u"12.", 12},
      {"LeadingDot", u".5", 0.5},
      {"Empty", u"", std::nullopt},
      {"OnlyBlanks", u"   ", std::nullopt},
      {"Letters", u"abc", std::nullopt},
      {"DigitsThenLetters", u"12a", std::nullopt},
      {"TwoSigns", u"+-1", std::nullopt},
      {"InnerBlank", u"1 2", std::nullopt},
      {"OnlyDot", u".", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // An empty optional differs from 0, so text that is no number cannot pass as zero. The
    // fractions in the table are exact in binary, so plain equality holds.
    EXPECT_EQ(ParseDecimal(row.text), row.value);
  }
}

TEST(CheckLimit, StrictlyGreaterIsOver) {
  EXPECT_EQ(CheckLimit(u"100", u"100"), LimitVerdict::Normal);
  EXPECT_EQ(CheckLimit(u"101", u"100"), LimitVerdict::Over);
  EXPECT_EQ(CheckLimit(u"0", u"0"), LimitVerdict::Normal);
  EXPECT_EQ(CheckLimit(u"1", u"0"), LimitVerdict::Over);
  // An empty limit sets no limit, while an empty count, as in the last check, is not a number.
  EXPECT_EQ(CheckLimit(u"999999", u""), LimitVerdict::Normal);
  EXPECT_EQ(CheckLimit(u"2", u"1.5"), LimitVerdict::Over);
  EXPECT_EQ(CheckLimit(u"5", u"abc"), LimitVerdict::NotANumber);
  EXPECT_EQ(CheckLimit(u"", u"10"), LimitVerdict::NotANumber);
}

}  // namespace
}  // namespace core
