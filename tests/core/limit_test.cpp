// Limits: what reads as a number, and when a count is over its limit.
#include "core/limit.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

// The whole text has to be a number once the blanks around it are dropped, so "12a" gives nothing
// rather than 12. A dot needs a digit on at least one side.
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
    // Comparing optionals keeps a rejected text apart from a real zero: "" must give nothing, "0"
    // must give 0.
    EXPECT_EQ(ParseDecimal(row.text), row.value);
  }
}

TEST(CheckLimit, StrictlyGreaterIsOver) {
  EXPECT_EQ(CheckLimit(u"100", u"100"), LimitVerdict::Normal);
  EXPECT_EQ(CheckLimit(u"101", u"100"), LimitVerdict::Over);
  EXPECT_EQ(CheckLimit(u"0", u"0"), LimitVerdict::Normal);
  EXPECT_EQ(CheckLimit(u"1", u"0"), LimitVerdict::Over);
  // An empty limit means no limit, though an empty text is no number to ParseDecimal; an empty
  // count, below, gets no such exception.
  EXPECT_EQ(CheckLimit(u"999999", u""), LimitVerdict::Normal);
  EXPECT_EQ(CheckLimit(u"2", u"1.5"), LimitVerdict::Over);
  EXPECT_EQ(CheckLimit(u"5", u"abc"), LimitVerdict::NotANumber);
  EXPECT_EQ(CheckLimit(u"", u"10"), LimitVerdict::NotANumber);
}

TEST(OverLimitBy, SaysTheLimitAndTheExcess) {
  struct Row {
    const char* name;
    std::u16string count, limit;
    // Fill both or neither: the loop tests only excess before it reads limitText too. The limit is
    // expected as a rewritten number, so " +1.0 " becomes "1", and a count of 3 exceeds it by "2".
    std::optional<std::u16string> limitText, excess;  // nothing when not over
  };
  const std::vector<Row> rows = {
      {"Over", u"112", u"100", u"100", u"12"},
      {"OneOver", u"101", u"100", u"100", u"1"},
      {"At", u"100", u"100", std::nullopt, std::nullopt},
      {"Under", u"99", u"100", std::nullopt, std::nullopt},
      {"NoLimit", u"5", u"", std::nullopt, std::nullopt},
      {"NotANumber", u"5", u"abc", std::nullopt, std::nullopt},
      {"LimitWrittenLong", u"3", u" +1.0 ", u"1", u"2"},
      {"FractionalLimit", u"3", u"2.5", u"2.5", u"0.5"},
      {"ZeroLimit", u"1", u"0", u"0", u"1"},
      {"NegativeLimit", u"0", u"-2", u"-2", u"2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto by = OverLimitBy(row.count, row.limit);
    // ASSERT ends the test on a mismatch, so the dereferences below never meet an empty optional.
    ASSERT_EQ(by.has_value(), row.excess.has_value());
    if (!by) continue;
    EXPECT_EQ(by->limit, *row.limitText);
    EXPECT_EQ(by->excess, *row.excess);
  }
}

}  // namespace
}  // namespace core
