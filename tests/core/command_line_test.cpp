// The start-up split of the command line into paths.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

// Each row pairs a raw argument string with the exact pieces expected from it, and one loop runs
// them all. A leading quote selects the quoted split; otherwise every space cuts.
struct SplitRow {
  const char* name;
  std::u16string args;
  // Order and empty pieces count: {} means no path at all, while a lone space must give two empty
  // pieces.
  std::vector<std::u16string> pieces;
};

TEST(SplitCmdLine, SplitsEachRow) {
  const std::vector<SplitRow> rows = {
      // Nothing to open.
      {"Empty", u"", {}},
      {"LoneQuoteHasEmptyRest", u"\"", {}},
      {"TwoQuotesHaveEmptyRest", u"\"\"", {}},
      // Quoted paths.
      {"QuotedPathWithSpace", u"\"C:\\My Files\\memo.txt\"", {u"C:\\My Files\\memo.txt"}},
      {"TwoQuotedPathsOneSpace", u"\"C:\\a b.txt\" \"D:\\c d.txt\"", {u"C:\\a b.txt", u"D:\\c d.txt"}},
      {"TwoQuotedPathsTwoSpaces", u"\"C:\\a b.txt\"  \"D:\\c d.txt\"", {u"C:\\a b.txt", u"D:\\c d.txt"}},
      {"TwoSpaceSplitWinsOverOneSpace", u"\"a\" \"b\"  \"c\"", {u"a\" \"b", u"c"}},
      {"QuotedThenUnquotedKeepsTheQuote", u"\"a b\" x", {u"a b\" "}},
      // Unquoted: every single space splits.
      {"UnquotedPath", u"C:\\memo.txt", {u"C:\\memo.txt"}},
      {"UnquotedPathCutAtSpace", u"C:\\My Files\\memo.txt", {u"C:\\My", u"Files\\memo.txt"}},
      {"UnquotedDoubleSpaceKeepsEmptyPiece", u"a  b", {u"a", u"", u"b"}},
      {"LeadingSpaceGivesEmptyFirstPiece", u" a", {u"", u"a"}},
      {"LoneSpace", u" ", {u"", u""}},
      {"QuoteNotFirstIsOrdinary", u"a\"b c\"", {u"a\"b", u"c\""}},
  };
  for (const SplitRow& row : rows) {
    // EXPECT_EQ lets later rows run after a mismatch, so the trace is what ties a failure to its
    // row.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SplitCmdLine(row.args), row.pieces);
  }
}

}  // namespace
}  // namespace core
