// The save dialog's completion of the extension and its overwrite question.
#include "core/save_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

// Checks how a save name gets its extension from a filter list and how the overwrite prompt is
// worded. The completion rows share two filter strings built by WithNuls and pick a pair by an
// index that starts at 1. An index with no complete pair must give an empty optional, not a
// default extension.
TEST(GetExtension, TakesWhatFollowsTheLastDot) {
  // The search takes no notice of path separators, so a dot in a folder name counts:
  // "C:\dir.d\memo" gives "d\memo".
  const struct {
    std::u16string text;
    std::u16string extension;
  } rows[] = {
      {u"*.txt", u"txt"},       {u"*.*", u"*"},        {u"a.tar.gz", u"gz"},
      {u"memo", u""},           {u"", u""},            {u"memo.", u""},
      {u".profile", u"profile"}, {u"C:\\dir.d\\memo", u"d\\memo"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.text.begin(), row.text.end()));
    EXPECT_EQ(fGetExtension(row.text), row.extension);
  }
}

// A literal with its NULs: the filter lists are NUL-separated and end in two NULs.
template <std::size_t N>
std::u16string WithNuls(const char16_t (&text)[N]) {
  // The explicit length keeps the inner NULs, where a plain pointer would stop at the first. N - 1
  // leaves out the NUL the compiler appends to the literal.
  return std::u16string(text, N - 1);
}

const std::u16string kTextFilter =
    WithNuls(u"\u30C6\u30AD\u30B9\u30C8\u30D5\u30A1\u30A4\u30EB(*.txt)\0*.txt\0\0");
const std::u16string kTwoPairs = WithNuls(u"Text\0*.txt\0All\0*.*\0\0");

struct CompletionRow {
  const char* name;
  std::u16string path;
  const std::u16string* filter;
  int index;
  std::u16string extension;
  // True when the extension has to be appended; result then differs from path.
  bool needed;
  std::u16string result;
};

TEST(CompleteSaveName, CompletesEachRow) {
  const std::vector<CompletionRow> rows = {
      {"MissingExtensionAdded", u"C:\\d\\memo", &kTextFilter, 1, u".txt", true, u"C:\\d\\memo.txt"},
      {"ExtensionPresent", u"C:\\d\\memo.txt", &kTextFilter, 1, u".txt", false, u"C:\\d\\memo.txt"},
      {"SuffixTestIsCaseSensitive", u"C:\\d\\memo.TXT", &kTextFilter, 1, u".txt", true,
       u"C:\\d\\memo.TXT.txt"},
      {"OtherExtensionGetsTxtToo", u"memo.csv", &kTextFilter, 1, u".txt", true, u"memo.csv.txt"},
      {"AllFilesNeverCompletes", u"memo", &kTwoPairs, 2, u".*", false, u"memo"},
      {"SecondPairTxt", u"memo", &kTwoPairs, 1, u".txt", true, u"memo.txt"},
      {"DotTxtAloneIsComplete", u".txt", &kTextFilter, 1, u".txt", false, u".txt"},
  };
  for (const CompletionRow& row : rows) {
    SCOPED_TRACE(row.name);
    const auto completion = CompleteSaveName(row.path, *row.filter, row.index);
    // An assertion rather than an expectation, since the lines below dereference the optional.
    ASSERT_TRUE(completion.has_value());
    EXPECT_EQ(completion->extension, row.extension);
    EXPECT_EQ(completion->needed, row.needed);
    EXPECT_EQ(completion->path, row.result);
  }
}

TEST(CompleteSaveName, IndexOutsideTheListGivesNothing) {
  EXPECT_FALSE(CompleteSaveName(u"memo", kTwoPairs, 0).has_value());
  EXPECT_FALSE(CompleteSaveName(u"memo", kTwoPairs, -1).has_value());
  // A description with no pattern after it is not a pair.
  EXPECT_FALSE(CompleteSaveName(u"memo", u"Text", 1).has_value());
  EXPECT_FALSE(CompleteSaveName(u"memo", kTwoPairs, 99).has_value());
}

// The closing NULs end the list: they hold no further pair, even an empty one.
TEST(CompleteSaveName, ClosingNulsAreNoPair) {
  EXPECT_FALSE(CompleteSaveName(u"memo", WithNuls(u"Text\0*.txt\0\0"), 2).has_value());
  EXPECT_FALSE(CompleteSaveName(u"memo", kTwoPairs, 3).has_value());
  // The empty string after "Text" ends the list, so the "*.txt" behind it is never reached.
  EXPECT_FALSE(CompleteSaveName(u"memo", WithNuls(u"Text\0\0*.txt\0\0"), 1).has_value());
  EXPECT_FALSE(CompleteSaveName(u"memo", WithNuls(u"Text\0"), 1).has_value());
  // The closing NULs may be absent: a pattern that runs to the end of the string still completes
  // its pair.
  const auto last = CompleteSaveName(u"memo", WithNuls(u"Text\0*.txt"), 1);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->path, u"memo.txt");
}

TEST(OverwriteQuestion, TextAndCaption) {
  // The extension is passed with its dot, and name and extension are joined unchanged.
  EXPECT_EQ(OverwriteQuestionText(u"memo", u".txt"),
            u"memo.txt \u306F\u65E2\u306B\u5B58\u5728\u3057\u307E\u3059\u3002\r\n"
            u"\u4E0A\u66F8\u304D\u3057\u307E\u3059\u304B?");
  EXPECT_EQ(OverwriteQuestionCaption(u"\u540D\u524D\u3092\u4ED8\u3051\u3066\u4FDD\u5B58"),
            u"\u540D\u524D\u3092\u4ED8\u3051\u3066\u4FDD\u5B58\u306E\u78BA\u8A8D");
}

}  // namespace
}  // namespace core
