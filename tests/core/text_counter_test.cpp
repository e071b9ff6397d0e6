// Counting a text in pieces gives the count of the whole, past 2^31 too.
#include "core/text_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace core {
namespace {

TextStats CountInPieces(std::u16string_view text, std::size_t pieceSize) {
  TextCounter counter;
  for (std::size_t at = 0; at < text.size(); at += pieceSize) counter.Add(text.substr(at, pieceSize));
  return counter.Total();
}

// Every split in two, and pieces of every size, so a CR LF pair is cut at each place.
TEST(TextCounter, PiecesAddUpToTheWhole) {
  const unsigned seed = 1222;
  std::mt19937 rng(seed);
  const char16_t alphabet[] = {u'a', u' ', u'\t', u'\r', u'\n', u'\u3000', u'\uFF61', u'\u3042', u'\0'};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  for (std::size_t size : {0, 1, 2, 7, 40, 300}) {
    std::u16string text(size, u'a');
    for (auto& u : text) u = alphabet[pick(rng)];
    const TextStats whole = CountText(text);
    SCOPED_TRACE("seed " + std::to_string(seed) + " size " + std::to_string(size));
    for (std::size_t split = 0; split <= size; ++split) {
      TextCounter counter;
      counter.Add(std::u16string_view(text).substr(0, split));
      counter.Add(std::u16string_view(text).substr(split));
      ASSERT_EQ(counter.Total(), whole) << "split " << split;
    }
    for (std::size_t piece = 1; piece <= size; ++piece) {
      ASSERT_EQ(CountInPieces(text, piece), whole) << "piece " << piece;
    }
  }
  EXPECT_EQ(CountInPieces(u"\r\r\n\n\r", 1), CountText(u"\r\r\n\n\r"));
}

// A count past 2^31 (and bytes past 2^32) from one block of 2^20 units added 2049 times: no
// gigabytes are held, and nothing wraps. The block starts with LF and ends with CR, so each
// join makes one more CR LF pair.
TEST(TextCounter, CountsPastTwoToTheThirtyOne) {
  constexpr std::int64_t kBlockUnits = std::int64_t{1} << 20;
  constexpr std::int64_t kBlocks = 2049;
  std::u16string block(static_cast<std::size_t>(kBlockUnits), u'\u0080');
  block.front() = u'\n';
  block.back() = u'\r';
  block[1] = u' ';
  TextCounter counter;
  for (std::int64_t k = 0; k < kBlocks; ++k) counter.Add(block);
  const TextStats total = counter.Total();
  constexpr std::int64_t kUnits = kBlockUnits * kBlocks;
  constexpr std::int64_t kPairs = kBlocks - 1;
  EXPECT_GT(kUnits, std::int64_t{INT32_MAX});
  EXPECT_EQ(total.characters, kUnits - kPairs);
  EXPECT_EQ(total.bytes, 2 * kUnits - 3 * kBlocks);  // LF, CR and the space are one byte each
  EXPECT_EQ(total.lines, kPairs + 1);
  EXPECT_EQ(total.halfWidthSpaces, kBlocks);

  const TextStats adjusted = ApplyCountOptions(total, {false, false, true, true});
  EXPECT_EQ(adjusted.characters, kUnits - 2 * kPairs - kBlocks);
  EXPECT_EQ(adjusted.bytes, 2 * kUnits - 3 * kBlocks - 2 * kPairs - kBlocks);
}

}  // namespace
}  // namespace core
