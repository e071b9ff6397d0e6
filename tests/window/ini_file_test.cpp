// The INI helpers on real files through the Windows INI service: hand-edited files still read,
// writes change only their own key, and long values are cut, not refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "file_test_support.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_steps.h"
#include "settings/settings_target.h"
#include "window_test_support.h"

namespace countora_test {
namespace {

using settings::fGetIniInt;
using settings::fGetIniStr;
using settings::sWriteIni;

// Gives each test a temporary folder of its own and a path for one INI file in it. The path is
// only a name: no file exists there until a test or one of the writers makes it, and
// MissingFileGivesTheDefaults depends on that.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::MakeTempFolder();
    path_ = folder_ + L"\\setting.ini";
  }
  // Runs even when an ASSERT has ended the test body early, so a failed row leaves no folder
  // behind.
  void TearDown() override { file_testing::RemoveFolder(folder_); }

  // Reads the file directly, not through the INI helpers, so that key order, line breaks and the
  // spelling of names can be compared as they are on disk. A failed read is recorded as a failure,
  // but the test goes on.
  std::string FileBytes() {
    std::string bytes;
    EXPECT_TRUE(file_testing::ReadBytes(path_, bytes));
    return bytes;
  }

  std::wstring folder_;
  std::wstring path_;
};

TEST_F(IniFileTest, HandEditedFilesStillRead) {
  struct Row {
    const char* name;
    std::string file;
    const wchar_t* key;
    // 77 can only come from the default, so it tells a key that was not found from one that was
    // found without a number: a missing key gives 77, while "AlertM=" and "W=wide" give 0.
    std::int32_t expectedInt;   // fGetIniInt with the default 77
    std::wstring expectedText;  // fGetIniStr with an empty default
  };
  // The lengths are passed because the bytes contain NULs, at which a plain C string would end.
  // The literal is split before each digit since "\0" followed directly by "5" would be read as
  // the single octal escape "\05".
  const std::string utf16 = std::string("\xFF\xFE", 2) +
                            std::string("[\0C\0o\0u\0n\0t\0o\0r\0a\0]\0\r\0\n\0W\0=\0""5\0""0\0""0\0\r\0\n\0", 36);
  // Each row reads the same key both ways, as the two helpers differ on odd values. The integer
  // stops at the first character that is no digit and at the 32-bit maximum, so 6675.6 gives 6675
  // and 99999999999 gives 2147483647; the text comes back whole in both cases.
  const std::vector<Row> rows = {
      {"Plain", "[Countora]\r\nW=6675\r\n", L"W", 6675, L"6675"},
      {"MissingKey", "[Countora]\r\nW=6675\r\n", L"H", 77, L""},
      {"EmptyValue", "[Countora]\r\nAlertM=\r\n", L"AlertM", 0, L""},
      {"OtherSectionOnly", "[Other]\r\nW=1\r\n", L"W", 77, L""},
      {"KeyInAnotherSectionToo", "[Other]\r\nW=1\r\n[Countora]\r\nW=2\r\n[Third]\r\nW=3\r\n", L"W", 2, L"2"},
      {"NamesAnyCase", "[COUNTORA]\r\nfontsize=12\r\n", L"FontSize", 12, L"12"},
      {"BlanksAroundEquals", "[Countora]\r\n  CrLf  =  2  \r\n", L"CrLf", 2, L"2"},
      {"CommentsAndBlankLines", "; my settings\r\n\r\n[Countora]\r\n; the width\r\n\r\nW=300\r\n\r\n", L"W", 300,
       L"300"},
      {"UnixLineBreaks", "[Countora]\nX=-1500\nY=10\n", L"X", -1500, L"-1500"},
      {"DuplicateKeyFirstWins", "[Countora]\r\nTab=0\r\nTab=1\r\n", L"Tab", 0, L"0"},
      {"Fraction", "[Countora]\r\nW=6675.6\r\n", L"W", 6675, L"6675.6"},
      {"Garbage", "[Countora]\r\nW=wide\r\n", L"W", 0, L"wide"},
      {"Overflow", "[Countora]\r\nW=99999999999\r\n", L"W", 2147483647, L"99999999999"},
      {"Utf16WithByteOrderMark", utf16, L"W", 500, L"500"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Stops the test when the write fails, since the checks below would otherwise read the file of
    // the row before.
    ASSERT_TRUE(file_testing::WriteBytes(path_, row.file));
    EXPECT_EQ(fGetIniInt(L"Countora", row.key, 77, path_), row.expectedInt);
    EXPECT_EQ(fGetIniStr(L"Countora", row.key, path_, L""), row.expectedText);
  }
}

TEST_F(IniFileTest, MissingFileGivesTheDefaults) {
  EXPECT_EQ(fGetIniInt(L"Countora", L"LSp", 1, path_), 1);
  EXPECT_EQ(fGetIniInt(L"Countora", L"X", -5, path_), -5);
  EXPECT_EQ(fGetIniStr(L"Countora", L"AlertM", path_, L""), L"");
  EXPECT_EQ(fGetIniStr(L"Countora", L"AlertM", path_, L"none"), L"none");
  EXPECT_TRUE(file_testing::FolderEntries(folder_).empty());  // reading creates nothing
}

// Goes through three starting states in turn: no file, a file that already has the section, and a
// file with only another section.
TEST_F(IniFileTest, WritesCreateTheFileAndChangeOnlyTheirKey) {
  sWriteIni(L"Countora", L"CrLf", L"0", path_);
  sWriteIni(L"Countora", L"LSp", L"1", path_);
  EXPECT_EQ(FileBytes(), "[Countora]\r\nCrLf=0\r\nLSp=1\r\n");

  // The section lies between two others, so a key added in the wrong place would show. Its name
  // and the key x are in lower case while the writes use "Countora" and "X"; the file's own
  // spelling has to survive.
  ASSERT_TRUE(file_testing::WriteBytes(
      path_, "; kept\r\n[Before]\r\nA=1\r\n[countora]\r\nx=5\r\nKeep=yes\r\n[After]\r\nB=2\r\n"));
  sWriteIni(L"Countora", L"X", L"-1500", path_);  // in place, whatever the case of the name
  sWriteIni(L"Countora", L"AlertM", L"400", path_);  // new: at the end of its section
  sWriteIni(L"Countora", L"AlertB", L"", path_);  // an empty value is a key all the same
  const std::string bytes = FileBytes();
  EXPECT_NE(bytes.find("; kept"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("[Before]\r\nA=1\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("x=-1500\r\nKeep=yes\r\nAlertM=400\r\nAlertB=\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("[After]\r\nB=2\r\n"), std::string::npos) << bytes;
  EXPECT_EQ(fGetIniInt(L"Countora", L"X", 0, path_), -1500);
  // The default "missing" would come back if the key were absent, so an empty result proves that
  // "AlertB=" was found.
  EXPECT_EQ(fGetIniStr(L"Countora", L"AlertB", path_, L"missing"), L"");

  // A section missing from an existing file goes at its end.
  ASSERT_TRUE(file_testing::WriteBytes(path_, "[Other]\r\nA=1\r\n"));
  sWriteIni(L"Countora", L"Top", L"-1", path_);
  const std::string added = FileBytes();
  EXPECT_NE(added.find("[Other]\r\nA=1\r\n"), std::string::npos) << added;
  EXPECT_GT(added.find("[Countora]\r\nTop=-1\r\n"), added.find("A=1")) << added;
}

TEST_F(IniFileTest, LongValuesAreCutToTheLimit) {
  // The lengths lie around the limit of 32766 characters: 32765 and 32766 come back whole, 32767
  // loses one character and 100000 loses 67234.
  for (std::size_t length : {32765u, 32766u, 32767u, 100000u}) {
    SCOPED_TRACE(length);
    ASSERT_TRUE(file_testing::WriteBytes(path_, "[Countora]\r\nAlertM=" + std::string(length, '7') + "\r\nTop=1\r\n"));
    const std::wstring text = fGetIniStr(L"Countora", L"AlertM", path_, L"");
    EXPECT_EQ(text, std::wstring(std::min<std::size_t>(length, 32766), L'7'));
    EXPECT_EQ(fGetIniInt(L"Countora", L"Top", 0, path_), 1);  // the keys after it still read
    EXPECT_EQ(fGetIniInt(L"Countora", L"AlertM", 0, path_), 2147483647);
  }
}

// The key table's readers on hand-edited files: each key's default when it is missing, and
// what its range makes of values outside it.
TEST_F(IniFileTest, TableKeysReadTheirDefaultsAndRanges) {
  namespace keys = settings::keys;
  struct Row {
    const char* name;
    std::string line;  // empty: the key is missing
    const settings::Key& key;
    // Empty means that the reader gives no value at all, which is different from giving the key's
    // default.
    std::optional<std::int32_t> expected;
  };
  // Keys treat a value outside their range in one of three ways: PageCols=201 falls back to the
  // default 20, FontSize=100000 is brought down to 72, and WinState=3 yields nothing.
  const std::vector<Row> rows = {
      {"PageColsMissing", "", keys::kPageCols, 20},
      {"PageColsInRange", "PageCols=40", keys::kPageCols, 40},
      {"PageColsTopEnd", "PageCols=200", keys::kPageCols, 200},
      {"PageColsTooManyFallsBack", "PageCols=201", keys::kPageCols, 20},
      {"PageColsZeroFallsBack", "PageCols=0", keys::kPageCols, 20},
      {"PageRowsNotANumberFallsBack", "PageRows=many", keys::kPageRows, 20},
      {"PageRowsOne", "PageRows=1", keys::kPageRows, 1},
      {"WinStateOutOfRangeSkipped", "WinState=3", keys::kWinState, std::nullopt},
      {"FontSizeHugeBroughtDown", "FontSize=100000", keys::kFontSize, 72},
      {"FontSizeZeroSkipped", "FontSize=0", keys::kFontSize, std::nullopt},
      {"CheckGrayed", "CrLf=2", keys::kChecks[0], 2},
      {"CheckMissingIsChecked", "", keys::kChecks[3], 1},
      {"DetailXMissing", "", keys::kDetailX, std::nullopt},
      {"DetailXNegative", "DetailX=-1500", keys::kDetailX, -1500},
      {"DetailWZeroIsNoPlacement", "DetailW=0", keys::kDetailW, std::nullopt},
      {"SectionGoodMissing", "", keys::kSectionGood, 90},
      {"SectionGoodTopEnd", "SectionGood=100", keys::kSectionGood, 100},
      {"SectionGoodOverAHundredFallsBack", "SectionGood=101", keys::kSectionGood, 90},
      {"SectionLowZeroFallsBack", "SectionLow=0", keys::kSectionLow, 80},
      {"SectionLowNotANumberFallsBack", "SectionLow=half", keys::kSectionLow, 80},
      {"SectionLowOne", "SectionLow=1", keys::kSectionLow, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // An empty line still leaves the section in place, so these rows test a missing key, not a
    // missing section.
    ASSERT_TRUE(file_testing::WriteBytes(path_, "[Countora]\r\n" + row.line + "\r\n"));
    EXPECT_EQ(settings::ReadInt(row.key, path_), row.expected);
  }

  // On/off keys: KeepText is on until it is switched off.
  struct OnOffRow {
    const char* name;
    std::string line;
    const settings::Key& key;
    bool expected;
  };
  const std::vector<OnOffRow> onOffRows = {
      {"KeepTextMissingIsOn", "", keys::kKeepText, true},
      {"KeepTextOff", "KeepText=0", keys::kKeepText, false},
      {"TopMissingIsOff", "", keys::kTop, false},
      {"DetailAnyNonZeroIsOn", "Detail=1", keys::kDetail, true},
  };
  for (const OnOffRow& row : onOffRows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(file_testing::WriteBytes(path_, "[Countora]\r\n" + row.line + "\r\n"));
    EXPECT_EQ(settings::ReadOnOff(row.key, path_), row.expected);
  }

  // Writers: on as -1, off as 0, integers and texts as they are.
  ::DeleteFileW(path_.c_str());
  // The file was deleted just before, so the exact comparison below sees these four writes alone,
  // in the order they were made.
  settings::WriteOnOff(keys::kKeepText, false, path_);
  settings::WriteOnOff(keys::kDetail, true, path_);
  settings::WriteInt(keys::kPageCols, 40, path_);
  settings::WriteText(keys::kLimits[settings::kLimitBytes], L"1.5e3", path_);
  EXPECT_EQ(FileBytes(), "[Countora]\r\nKeepText=0\r\nDetail=-1\r\nPageCols=40\r\nAlertB=1.5e3\r\n");
}

// The 設問 window's thresholds: a low one above the good one would leave no answer やや不足.
TEST_F(IniFileTest, SectionThresholdsKeepLowAtOrBelowGood) {
  struct Row {
    const char* name;
    std::string lines;
    int good;
    int low;
  };
  // The range check comes before the comparison. With good 0 and low 85, good first becomes 90 and
  // low may stay 85; comparing with the raw 0 would have pulled low down as well. With 60 and 85
  // both are in range, so low is lowered to 60.
  const Row rows[] = {
      {"Defaults", "", 90, 80},
      {"BothSet", "SectionGood=95\r\nSectionLow=70", 95, 70},
      {"LowAboveGoodIsGood", "SectionGood=60\r\nSectionLow=85", 60, 60},
      {"GoodOutOfRangeFallsBackFirst", "SectionGood=0\r\nSectionLow=85", 90, 85},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(file_testing::WriteBytes(path_, "[Countora]\r\n" + row.lines + "\r\n"));
    const settings::SectionsSettings read = settings::LoadSectionsSettings(path_);
    EXPECT_EQ(read.thresholds.good, row.good);
    EXPECT_EQ(read.thresholds.low, row.low);
    // The rows set nothing but the two thresholds, so bounds has to stay unset.
    EXPECT_FALSE(read.bounds);
  }
}

// The widest line, in halves: what is not a whole number from 0 to 2000 is none, never the
// leading digits of something else (1e9 is not 1).
TEST_F(IniFileTest, LineWidthLimitReadsWholeHalvesOrNone) {
  const struct {
    const char* name;
    std::string lines;
    // Counted in half columns, so 27 means 13.5; 0 means no limit.
    int halves;
  } rows[] = {
      {"Missing", "", 0},
      {"ThirteenAndAHalf", "LineWidthLimit=27", 27},
      {"TopEnd", "LineWidthLimit=2000", 2000},
      {"Negative", "LineWidthLimit=-1", 0},
      {"PastTheTop", "LineWidthLimit=2001", 0},
      {"Exponent", "LineWidthLimit=1e9", 0},
      {"Fraction", "LineWidthLimit=13.5", 0},
      {"Text", "LineWidthLimit=wide", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(file_testing::WriteBytes(path_, "[Countora]\r\n" + row.lines + "\r\n"));
    EXPECT_EQ(settings::LoadDetailsSettings(path_).lineWidthLimitHalves, row.halves);
  }
  settings::DetailsSettings kept;
  // The file still holds "LineWidthLimit=wide" from the last row, so the save has to replace an
  // existing value. No row uses 31, so a leftover value cannot pass for it.
  kept.lineWidthLimitHalves = 31;
  settings::SaveDetailsSettings(kept, path_);
  EXPECT_EQ(settings::LoadDetailsSettings(path_).lineWidthLimitHalves, 31);
}

}  // namespace
}  // namespace countora_test
