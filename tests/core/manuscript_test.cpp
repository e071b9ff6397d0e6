// Manuscript paper of any format: reading a format, the rows and pages a text fills, and where
// the caret stands, each against the rules read one character at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/manuscript_caret.h"
#include "core/manuscript_format.h"
#include "core/text_details.h"
#include "tests/core/kernel_test_support.h"

namespace core {
namespace {

std::u16string Repeat(std::u16string_view piece, std::size_t times) {
  std::u16string s;
  for (std::size_t i = 0; i < times; ++i) s += piece;
  return s;
}

bool PairAt(std::u16string_view t, std::size_t i) {
  return i + 1 < t.size() && (t[i] & 0xFC00) == 0xD800 && (t[i + 1] & 0xFC00) == 0xDC00;
}
bool BreakAt(std::u16string_view t, std::size_t i) {
  return i + 1 < t.size() && t[i] == u'\r' && t[i + 1] == u'\n';
}

// The rules as they read: each character gets its cell (a hung mark the full row's last), and
// the caret's place at every offset follows from the cells: before a character its cell, at a
// paragraph's end the cell after the last one. Row numbers run through the pages.
struct Reference {
  std::int64_t rows = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> places;  // row and cell, one per offset
};

Reference LayOut(std::u16string_view t, int columns) {
  Reference r;
  r.places.resize(t.size() + 1);
  if (t.empty()) {
    r.places[0] = {1, 1};
    return r;
  }
  std::int64_t row = 1;
  std::int64_t lastCell = 0;  // the cell of the paragraph's last character, 0 for none
  bool hung = false;
  std::size_t i = 0;
  auto paragraphEnd = [&](std::size_t at) {
    r.places[at] = lastCell < columns ? std::make_pair(row, lastCell + 1) : std::make_pair(row + 1, std::int64_t{1});
  };
  while (i < t.size()) {
    if (BreakAt(t, i)) {
      paragraphEnd(i);
      r.places[i + 1] = r.places[i];  // between CR and LF: as before the CR
      ++row;
      lastCell = 0;
      hung = false;
      i += 2;
      continue;
    }
    const bool pair = PairAt(t, i);
    const bool hangs = !pair && HangsAtRowEnd(t[i]);
    if (lastCell < columns && !hung) {
      ++lastCell;
    } else if (hangs && !hung) {
      hung = true;  // lastCell stays the row's last
    } else {
      ++row;
      lastCell = 1;
      hung = false;
    }
    r.places[i] = {row, hung ? columns : lastCell};
    if (pair) r.places[i + 1] = r.places[i];  // inside the pair: as before it
    i += pair ? 2 : 1;
  }
  paragraphEnd(t.size());
  r.rows = row;
  return r;
}

CaretPlace OnPage(std::pair<std::int64_t, std::int64_t> place, const ManuscriptFormat& f) {
  return CaretPlace{(place.first - 1) / f.rows + 1, (place.first - 1) % f.rows + 1, place.second};
}

std::string Show(const CaretPlace& p) {
  return std::to_string(p.page) + "/" + std::to_string(p.row) + "/" + std::to_string(p.cell);
}

const std::u16string kRow = Repeat(u"\u3042", 20);  // a full row of 20x20

TEST(ManuscriptFormat, ParsesColumnsTimesRows) {
  struct Case {
    const char* text;
    bool ok;
    int columns, rows;
  };
  for (const Case& c : {
           Case{"20x20", true, 20, 20}, Case{"42x34", true, 42, 34}, Case{"42X34", true, 42, 34},
           Case{"42\xC3\x97" "34", true, 42, 34}, Case{"1x1", true, 1, 1}, Case{"200x200", true, 200, 200},
           Case{"020x005", true, 20, 5},
           // Out of range, malformed
           Case{"0x0", false, 0, 0}, Case{"201x5", false, 0, 0}, Case{"5x201", false, 0, 0},
           Case{"1000x1", false, 0, 0}, Case{"99999999999x1", false, 0, 0}, Case{"20", false, 0, 0},
           Case{"x20", false, 0, 0}, Case{"20x", false, 0, 0}, Case{"20x20x20", false, 0, 0},
           Case{"-1x5", false, 0, 0}, Case{"+1x5", false, 0, 0}, Case{" 20x20", false, 0, 0},
           Case{"20 x 20", false, 0, 0}, Case{"", false, 0, 0}, Case{"\xC3\x97", false, 0, 0},
           Case{"20\xC3", false, 0, 0},
       }) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseManuscriptFormat(std::string_view(c.text));
    ASSERT_EQ(parsed.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*parsed, (ManuscriptFormat{c.columns, c.rows}));
      EXPECT_EQ(ParseManuscriptFormat(ManuscriptFormatName(*parsed)), parsed);
    }
  }
  EXPECT_EQ(ParseManuscriptFormat(std::u16string_view(u"42\u00D734")), (ManuscriptFormat{42, 34}));
  EXPECT_EQ(ParseManuscriptFormat(std::u16string_view(u"42\uFF58" u"34")), std::nullopt);
  EXPECT_EQ(ManuscriptFormatName(ManuscriptFormat{}), "20x20");
}

// A format made by hand outside 1-200 is laid out as the settings would read it, never with rows
// of no cells (which would never end) or pages of no rows.
TEST(ManuscriptFormat, UnusableFormatIsLaidOutAsTwenty) {
  const std::u16string text = Repeat(u"\u3042", 45) + u"\r\nab";
  for (const auto& [asked, used] : {std::pair{ManuscriptFormat{0, 0}, ManuscriptFormat{20, 20}},
                                    std::pair{ManuscriptFormat{201, 5}, ManuscriptFormat{20, 5}},
                                    std::pair{ManuscriptFormat{-1, 1000}, ManuscriptFormat{20, 20}}}) {
    SCOPED_TRACE(ManuscriptFormatName(asked));
    const TextFigures f = MeasureText(text, asked);
    EXPECT_EQ(f.manuscript.rows, MeasureText(text, used).manuscript.rows);
    EXPECT_EQ(f.manuscript.Pages(), MeasureText(text, used).manuscript.Pages());
    ManuscriptIndex index;
    (void)MeasureCountedText(text, CountText(text), asked, &index);
    EXPECT_EQ(index.Format(), used);
    EXPECT_EQ(Show(LocateCaret(text, 45, asked)), Show(LocateCaret(text, 45, used)));
    EXPECT_EQ(Show(LocateCaret(text, 45, index)), Show(LocateCaret(text, 45, used)));
  }
  EXPECT_EQ((ManuscriptSize{5, 0}.Pages()), 5);
}

TEST(ManuscriptFormat, SettingsOutOfRangeFallBackToTwentyEachSide) {
  EXPECT_EQ(ManuscriptFormatFromSettings(42, 34), (ManuscriptFormat{42, 34}));
  EXPECT_EQ(ManuscriptFormatFromSettings(0, 0), (ManuscriptFormat{20, 20}));
  EXPECT_EQ(ManuscriptFormatFromSettings(201, 5), (ManuscriptFormat{20, 5}));
  EXPECT_EQ(ManuscriptFormatFromSettings(1, -3), (ManuscriptFormat{1, 20}));
  EXPECT_EQ(ManuscriptFormatFromSettings(200, 4294967297LL), (ManuscriptFormat{200, 20}));
}

struct RowCase {
  const char* name;
  ManuscriptFormat format;
  std::u16string text;
  std::int64_t rows;
  std::int64_t pages;
};

TEST(ManuscriptLayout, RowsAndPagesOfEachFormat) {
  const ManuscriptFormat f42{42, 34};
  const ManuscriptFormat f1{1, 1};
  const ManuscriptFormat f200{200, 200};
  for (const RowCase& c : {
           RowCase{"EmptyTextNoRowNoPage", f42, u"", 0, 0},
           RowCase{"FourRowsAreOnePage", ManuscriptFormat{}, u"a\r\nb\r\nc\r\nd", 4, 1},
           RowCase{"FullRowOf42", f42, Repeat(u"\u3042", 42), 1, 1},
           RowCase{"OneMoreStartsARow", f42, Repeat(u"\u3042", 43), 2, 1},
           RowCase{"MarkHangsAtFullRowOf42", f42, Repeat(u"\u3042", 42) + u"\u3002", 1, 1},
           RowCase{"SecondMarkStartsARow", f42, Repeat(u"\u3042", 42) + u"\u3002\u300D", 2, 1},
           RowCase{"ThirtyFourRowsOnePage", f42, Repeat(u"\u3042", 42 * 34), 34, 1},
           RowCase{"ThirtyFiveRowsTwoPages", f42, Repeat(u"\u3042", 42 * 34 + 1), 35, 2},
           RowCase{"PairIsOneCellAndNeverHangs", f42, Repeat(u"\u3042", 41) + u"\U00020BB7\U00020BB7", 2, 1},
           RowCase{"EmptyParagraphsTakeRows", f42, u"\r\n\r\n", 3, 1},
           RowCase{"OneCellRowsEachCharacterAPage", f1, u"abc", 3, 3},
           RowCase{"OneCellRowMarkHangs", f1, u"a\u3002", 1, 1},
           RowCase{"OneCellRowMarksAlternate", f1, Repeat(u"\u3002", 5), 3, 3},
           RowCase{"OneCellRowsOfPairs", f1, u"\U00020BB7\U00020BB7", 2, 2},
           RowCase{"WidestFormat", f200, Repeat(u"a", 200 * 200 + 1), 201, 2},
           RowCase{"LoneCrIsACell", ManuscriptFormat{2, 20}, u"a\rb", 2, 1},
       }) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(LayOut(c.text, c.format.columns).rows, c.rows);  // the table agrees with the rules
    ForEachRunnableKernel([&](Kernel kernel) {
      const TextFigures f = MeasureTextWith(c.text, kernel, c.format);
      EXPECT_EQ(f.manuscript.rows, c.rows);
      EXPECT_EQ(f.manuscript.Pages(), c.pages);
    });
  }
}

// Texts of the characters the rules look at, in formats whose rows end at every phase of the
// vector loop and of the eight-row step.
std::u16string RandomText(std::mt19937& rng, std::size_t length) {
  const char16_t alphabet[] = {u'a', u'\r', u'\n', 0x3042, 0x3002, 0x300D, 0x3001, 0xD842,
                               0xDFB7, 0x201D, u'\t', 0xFF5D};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  std::uniform_int_distribution<int> run(0, 40);
  std::u16string text;
  while (text.size() < length) {
    if (run(rng) < 3) text += Repeat(u"\u3042", static_cast<std::size_t>(run(rng)) * 5);
    text += alphabet[pick(rng)];
  }
  return text;
}

TEST(ManuscriptLayout, AgreesWithTheRulesOnRandomTextInEveryFormat) {
  const unsigned seed = 20261225;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> length(0, 600);
  for (const int columns : {1, 2, 3, 7, 20, 42, 200}) {
    for (int round = 0; round < 300; ++round) {
      const std::u16string text = RandomText(rng, static_cast<std::size_t>(length(rng)));
      SCOPED_TRACE("seed " + std::to_string(seed) + " columns " + std::to_string(columns) + " round " +
                   std::to_string(round));
      ForEachRunnableKernel([&](Kernel kernel) {
        ASSERT_EQ(MeasureTextWith(text, kernel, ManuscriptFormat{columns, 20}).manuscript.rows,
                  LayOut(text, columns).rows);
      });
    }
  }
}

struct CaretCase {
  const char* name;
  ManuscriptFormat format;
  std::u16string text;
  std::size_t caret;
  CaretPlace place;
};

TEST(LocateCaret, FollowsTheRules) {
  const ManuscriptFormat f20;
  const ManuscriptFormat f42{42, 34};
  for (const CaretCase& c : {
           CaretCase{"EmptyText", f20, u"", 0, {1, 1, 1}},
           CaretCase{"BeforeTheFirstCharacter", f20, u"abc", 0, {1, 1, 1}},
           CaretCase{"AtTheEndTheCellAfter", f20, u"abc", 3, {1, 1, 4}},
           CaretCase{"AfterFourHundredFullCells", f20, Repeat(u"\u3042", 400), 400, {2, 1, 1}},
           CaretCase{"BeforeAHungMarkTheRowsLastCell", f20, kRow + u"\u3002", 20, {1, 1, 20}},
           CaretCase{"AfterAHungMarkTheNextRow", f20, kRow + u"\u3002", 21, {1, 2, 1}},
           CaretCase{"BeforeASecondMarkTheNextRow", f20, kRow + u"\u3002\u300D", 21, {1, 2, 1}},
           CaretCase{"FullRowEndNextRow", f20, kRow + u"\r\nx", 20, {1, 2, 1}},
           CaretCase{"BeforeCharacterAfterFullRow", f20, kRow + u"x", 20, {1, 2, 1}},
           CaretCase{"EmptyParagraphCellOne", f20, u"a\r\n\r\nb", 3, {1, 2, 1}},
           CaretCase{"NextParagraphStartsARow", f20, u"a\r\n\r\nb", 5, {1, 3, 1}},
           CaretCase{"BetweenCrAndLfAsBeforeCr", f20, u"ab\r\nc", 3, {1, 1, 3}},
           CaretCase{"InsideAPairAsBeforeIt", f20, u"a\U00020BB7b", 2, {1, 1, 2}},
           CaretCase{"AfterAPairOneCell", f20, u"a\U00020BB7b", 3, {1, 1, 3}},
           CaretCase{"PastTheEndAsAtTheEnd", f20, u"ab", 99, {1, 1, 3}},
           CaretCase{"PageTwoOf42x34", f42, Repeat(u"\u3042", 42 * 34) + u"x", 42 * 34 + 1, {2, 1, 2}},
           CaretCase{"LastCellOfPageOne", f42, Repeat(u"\u3042", 42 * 34), 42 * 34 - 1, {1, 34, 42}},
           CaretCase{"OneCellRowsEachAPage", ManuscriptFormat{1, 1}, u"abc", 2, {3, 1, 1}},
           CaretCase{"OneCellRowHungMark", ManuscriptFormat{1, 1}, u"a\u3002b", 1, {1, 1, 1}},
       }) {
    SCOPED_TRACE(c.name);
    const Reference r = LayOut(c.text, c.format.columns);
    ASSERT_EQ(Show(OnPage(r.places[std::min(c.caret, c.text.size())], c.format)), Show(c.place));
    EXPECT_EQ(Show(LocateCaret(c.text, c.caret, c.format)), Show(c.place));
    ManuscriptIndex index;
    (void)MeasureCountedText(c.text, CountText(c.text), c.format, &index);
    EXPECT_EQ(Show(LocateCaret(c.text, c.caret, index)), Show(c.place));
  }
}

// Every offset of random texts, from the start and from the index; the long texts pass many
// checkpoints, each left by the vector pass of every kernel.
TEST(LocateCaret, AgreesWithTheRulesAtEveryOffset) {
  const unsigned seed = 1225;
  std::mt19937 rng(seed);
  for (const ManuscriptFormat format : {ManuscriptFormat{}, ManuscriptFormat{1, 3}, ManuscriptFormat{42, 34},
                                        ManuscriptFormat{7, 200}}) {
    for (const std::size_t length : {std::size_t{50}, std::size_t{300}, std::size_t{9000}}) {
      const std::u16string text = RandomText(rng, length);
      const Reference r = LayOut(text, format.columns);
      SCOPED_TRACE("seed " + std::to_string(seed) + " format " + ManuscriptFormatName(format) +
                   " length " + std::to_string(length));
      ForEachRunnableKernel([&](Kernel kernel) {
        ManuscriptIndex index;
        (void)MeasureTextWith(text, kernel, format, &index);
        for (std::size_t caret = 0; caret <= text.size(); ++caret) {
          const std::string want = Show(OnPage(r.places[caret], format));
          ASSERT_EQ(Show(LocateCaret(text, caret, index)), want) << "caret " << caret;
          if (length < 1000) {
            ASSERT_EQ(Show(LocateCaret(text, caret, format)), want) << "caret " << caret;
          }
        }
      });
    }
  }
}

TEST(LocateCaret, IndexOfAnotherTextIsNotUsed) {
  const std::u16string text = Repeat(u"\u3042", 10000);
  ManuscriptIndex index;
  (void)MeasureCountedText(text, CountText(text), ManuscriptFormat{}, &index);
  const std::u16string shorter = text.substr(0, 5000) + u"\r\n";
  EXPECT_EQ(Show(LocateCaret(shorter, shorter.size(), index)), Show(CaretPlace{13, 11, 1}));
}

// One paragraph of 25,000,000 units (50 MB): laid out in one pass, the caret at its end placed
// from the index; a caret between two checkpoints reads only the units between.
TEST(LocateCaret, FiftyMegabyteParagraph) {
  const std::u16string text = Repeat(u"\u3042\u3002\u3042\u3042\u3042", 5000000);
  ManuscriptIndex index;
  const TextFigures f = MeasureCountedText(text, CountText(text), ManuscriptFormat{}, &index);
  EXPECT_EQ(f.manuscript.rows, 25000000 / 20);  // a mark never meets a full row's end
  EXPECT_GE(index.Checkpoints().size(), text.size() / ManuscriptIndex::kCheckpointUnits);
  EXPECT_EQ(Show(LocateCaret(text, text.size(), index)), Show(CaretPlace{62501, 1, 1}));
}

std::string Figures(const TextFigures& f) {
  auto stats = [](const TextStats& s) {
    return std::to_string(s.characters) + "," + std::to_string(s.bytes) + "," + std::to_string(s.lines) + "," +
           std::to_string(s.halfWidthSpaces) + "," + std::to_string(s.fullWidthSpaces) + "," +
           std::to_string(s.tabs);
  };
  return stats(f.stats) + " utf8 " + std::to_string(f.utf8Bytes) + " utf16 " + std::to_string(f.utf16Bytes) +
         " full " + std::to_string(f.fullWidth) + " half " + std::to_string(f.halfWidth) + " rows " +
         std::to_string(f.manuscript.rows) + "/" + std::to_string(f.manuscript.rowsPerPage) + " ruby " +
         stats(f.withoutRuby) + " clusters " + std::to_string(f.graphemes.clusters) + "," +
         std::to_string(f.graphemes.lineBreaks) + "," + std::to_string(f.graphemes.halfWidthSpaces) + "," +
         std::to_string(f.graphemes.fullWidthSpaces) + "," + std::to_string(f.graphemes.tabs);
}

// A selection's figures taken from the whole text's pass are those of the selection measured on
// its own: ends inside a CR LF, inside a pair, at block ends and in the middle of a paragraph.
TEST(MeasureSelection, EqualsTheSelectionMeasuredOnItsOwn) {
  const unsigned seed = 77;
  std::mt19937 rng(seed);
  for (const ManuscriptFormat format : {ManuscriptFormat{}, ManuscriptFormat{1, 2}, ManuscriptFormat{42, 34}}) {
    std::u16string text = RandomText(rng, 20000);
    // Lines of ruby notation, whose marks a selection's end may cut.
    const char16_t ruby[] = {u'|', 0xFF5C, 0x300A, 0x300B, 0x5B57, 0x3042, u'\r', u'\n', u' ', 0x3005};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(ruby) - 1);
    for (int k = 0; k < 12000; ++k) text += k % 60 == 59 ? std::u16string(u"\r\n") : std::u16string(1, ruby[pick(rng)]);
    text += u"|\u5B57\u300A\u3058\u300B" + Repeat(u"\u3042", 9000);  // a long last paragraph
    ManuscriptIndex index;
    (void)MeasureCountedText(text, CountText(text), format, &index);
    std::uniform_int_distribution<std::size_t> offset(0, text.size() + 2);
    std::vector<std::pair<std::size_t, std::size_t>> ends = {{0, text.size()}, {0, 0}, {5, 5}, {4095, 4097},
                                                            {4096, 8192}, {text.size() - 3, text.size() + 9}};
    for (int k = 0; k < 300; ++k) {
      const std::size_t a = offset(rng);
      const std::size_t b = offset(rng);
      ends.emplace_back(std::min(a, b), std::max(a, b));
    }
    for (std::size_t k = 1; k + 1 < text.size() && ends.size() < 400; ++k) {
      if (BreakAt(text, k) || PairAt(text, k)) ends.emplace_back(k + 1, text.size() - k / 2);  // starts inside
      if (BreakAt(text, k) || PairAt(text, k)) ends.emplace_back(k / 3, k + 1);                 // ends inside
    }
    for (const auto& [from, to] : ends) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " format " + ManuscriptFormatName(format) + " from " +
                   std::to_string(from) + " to " + std::to_string(to));
      const std::size_t end = std::min(to, text.size());
      const std::size_t start = std::min(from, end);
      ASSERT_EQ(Figures(MeasureSelection(text, from, to, index)),
                Figures(MeasureText(std::u16string_view(text).substr(start, end - start), format)));
    }
  }
  // Without an index of this text, measured on its own.
  const std::u16string text = u"ab\r\ncd";
  EXPECT_EQ(Figures(MeasureSelection(text, 1, 6, ManuscriptIndex())), Figures(MeasureText(u"b\r\ncd")));
}

}  // namespace
}  // namespace core
