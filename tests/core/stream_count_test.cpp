// Decoding and counting in blocks give what decoding and counting the whole file give: every
// sample file and every edge case, with blocks shrunk to a few bytes so each sequence, escape,
// UTF-7 run and CR LF pair is cut somewhere.
#include "core/stream_count.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/decode.h"
#include "core/stream_decoder.h"
#include "core/text_open.h"

namespace core {
namespace {

const Encoding kEncodings[] = {Encoding::ShiftJis, Encoding::EucJp, Encoding::Jis,
                               Encoding::Utf8,     Encoding::Utf7,  Encoding::Utf16Le};

struct Sample {
  std::string name;
  std::string bytes;
};

// Each file under tests/data/, and inputs made to sit on the edges.
std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(COUNTORA_TEST_DATA_DIR)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    samples.push_back({entry.path().filename().string(),
                       std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())});
  }
  const std::string ascii(1200, 'a');
  const std::vector<Sample> edges = {
      {"Empty", ""},
      {"LoneCrAtTheEnd", "ab\r"},
      {"CrLfAndLoneBreaks", "a\r\nb\rc\nd\n\r\r\n"},
      {"NulBytes", std::string("a\0b\0\0", 5)},
      {"ShiftJisLeadsEverywhere", "\x93\xFA\x96\x7B\x8C\xEA\x81\x40\x81\n\x82\xA0\x82\x41\x82"},
      {"EucJpThreeByteAndCut", "\xA4\xA2\x8F\xB0\xA1\x8E\xB1\x8F\xB0\r\n\xA4"},
      {"JisEscapesAndSo", "a\x1B$B$\"$$\x1B(B\r\nb\x1B(I12\x0E" "3\x0F\x1B$(DB!\x1B&@\x1B$B0!\x1B(J\\~\x1B$"},
      {"Utf7RunsAndPlusMinus", "a+MEIwRA-b+-c+2D3eAA-d+ZeVnLIqe x+AAA-+"},
      {"Utf8WithBomAndSplitCharacters", "\xEF\xBB\xBF\xE6\x97\xA5\xF0\x9F\x98\x80\xEF\xBB\xBF\r\n\xE6"},
      {"Utf16WithPairsAndMarks", std::string("\xFF\xFE" "a\0\x3D\xD8\x00\xDE\xFF\xFE\r\0\n\0\x3D\xD8", 16)},
      {"AsciiThenUtf8IsUtf8", ascii + "\xE6\x97\xA5\xE6\x9C\xAC\r\n"},
      {"AsciiThenBadUtf8StaysShiftJis", ascii + "\xE6\x97\xA5\x93\xFA"},
      {"AsciiThenEucJp", ascii + "\xA4\xA2\xA4\xA4"},
      {"AsciiOnlyStaysShiftJis", ascii + "\r\n"},
      // Detection reads 1000 bytes and looks 5 past them: an escape there is cut by the head.
      {"EscapeAtByte999", std::string(999, 'a') + "\x1B$B$\"$$\x1B(B\r\n"},
      {"EscapeAtByte1003", std::string(1003, 'a') + "\x1B$B$\"\x1B(B"},
  };
  samples.insert(samples.end(), edges.begin(), edges.end());
  return samples;
}

StreamedCount CountStreamed(const std::string& bytes, Encoding encoding, std::size_t blockBytes,
                            std::size_t addBytes) {
  StreamCounter counter(encoding, blockBytes);
  for (std::size_t at = 0; at < bytes.size(); at += addBytes) {
    counter.Add(std::string_view(bytes).substr(at, addBytes));
  }
  return counter.Finish();
}

void ExpectSameCount(const std::string& bytes, Encoding encoding) {
  const OpenedText opened =
      encoding == Encoding::None ? DecodeOpenedBuffer(bytes) : DecodeOpenedBufferAs(bytes, encoding);
  const TextStats whole = CountText(opened.text);
  for (std::size_t block : {1, 2, 3, 5, 7, 64, 4096}) {
    for (std::size_t add : {std::size_t{1}, std::size_t{13}, bytes.size() + 1}) {
      SCOPED_TRACE(testing::Message() << "block " << block << " add " << add);
      const StreamedCount streamed = CountStreamed(bytes, encoding, block, add);
      ASSERT_EQ(streamed.detected, opened.detected);
      ASSERT_EQ(streamed.used, opened.used);
      ASSERT_EQ(streamed.stats, whole);
    }
  }
}

TEST(StreamCounter, CountsLikeTheWholeFile) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    ExpectSameCount(sample.bytes, Encoding::None);
  }
}

TEST(StreamCounter, ChosenEncodingCountsLikeTheWholeFile) {
  for (const Sample& sample : Samples()) {
    for (Encoding encoding : kEncodings) {
      SCOPED_TRACE(sample.name + " as " + std::string(EncodingCode(encoding)));
      ExpectSameCount(sample.bytes, encoding);
    }
  }
}

// Bytes of the kinds that matter to each decoder, at sizes around the detection's 1005 bytes.
TEST(StreamCounter, RandomBytesCountLikeTheWholeFile) {
  const unsigned seed = 20261222;
  std::mt19937 rng(seed);
  const char alphabet[] = {'a', ' ', '\t', '\r', '\n', '\0', '+', '-', 'A', '/', '\x1B', '$', '(',
                           'B', '\x0E', '\x0F', '\x81', '\x82', '\xA0', '\xA4', '\x8E', '\x8F',
                           '\xE6', '\x97', '\xBB', '\xBF', '\xEF', '\xFF', '\xFE', '\xD8', '\xDC'};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
  for (std::size_t size : {10, 1004, 1005, 1006, 3000}) {
    for (int round = 0; round < 4; ++round) {
      std::string bytes(size, 'a');
      // Round 0 keeps the first 1005 bytes ASCII, so the UTF-8 rule is tried on the rest.
      for (std::size_t i = round == 0 ? std::min<std::size_t>(size, 1005) : 0; i < size; ++i) {
        bytes[i] = alphabet[pick(rng)];
      }
      SCOPED_TRACE(testing::Message() << "seed " << seed << " size " << size << " round " << round);
      ExpectSameCount(bytes, Encoding::None);
      for (Encoding encoding : kEncodings) ExpectSameCount(bytes, encoding);
    }
  }
}

// The decoder alone, every sample cut in two at every byte.
TEST(StreamDecoder, EverySplitInTwoDecodesLikeTheWhole) {
  for (const Sample& sample : Samples()) {
    const std::string& bytes = sample.bytes;
    if (bytes.size() > 600) continue;
    for (Encoding encoding : kEncodings) {
      SCOPED_TRACE(sample.name + " as " + std::string(EncodingCode(encoding)));
      const std::u16string whole = Decode(encoding, bytes).text;
      for (std::size_t split = 0; split <= bytes.size(); ++split) {
        StreamDecoder decoder(encoding);
        std::u16string text;
        (void)decoder.Decode(std::string_view(bytes).substr(0, split), false, text);
        (void)decoder.Decode(std::string_view(bytes).substr(split), true, text);
        ASSERT_EQ(text, whole) << "split " << split;
      }
    }
  }
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// A file cut into ranges after LF bytes, each range counted on its own and the counts joined,
// gives the streamed count: cut after every LF, after every third, and with empty ranges.
TEST(RangeCounter, JoinedRangesCountLikeTheStream) {
  std::vector<Sample> samples = Samples();
  std::mt19937 rng(20261225);
  const char alphabet[] = {'a', ' ', '\n', '\r', '\0', '\x81', '\x82', '\xA0', '\xA4', '\x8E',
                           '\x8F', '\xE6', '\x97', '\xBB', '\xEF', '\xFF'};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
  for (std::size_t size : {1006, 5000}) {
    for (int round = 0; round < 6; ++round) {
      std::string bytes(size, 'a');
      for (std::size_t i = round % 2 == 0 ? 1005 : 0; i < size; ++i) bytes[i] = alphabet[pick(rng)];
      samples.push_back({"random " + std::to_string(size) + "/" + std::to_string(round), bytes});
    }
  }
  for (const Sample& sample : samples) {
    for (Encoding forced : {Encoding::None, Encoding::ShiftJis, Encoding::EucJp, Encoding::Utf8}) {
      const std::optional<RangePlan> plan = PlanRanges(sample.bytes, forced);
      if (!plan) continue;
      SCOPED_TRACE(sample.name + " as " + std::string(EncodingCode(forced)));
      const StreamedCount streamed = CountStreamed(sample.bytes, forced, kStreamBlockBytes, 4096);
      if (streamed.used == Encoding::None) continue;  // no bytes
      for (std::size_t every : {1, 3}) {
        std::vector<std::size_t> cuts{0};
        std::size_t seen = 0;
        for (std::size_t i = 0; i < sample.bytes.size(); ++i) {
          if (sample.bytes[i] == '\n' && ++seen % every == 0) cuts.push_back(i + 1);
        }
        cuts.push_back(sample.bytes.size());
        cuts.push_back(sample.bytes.size());  // an empty last range
        RangeCounter whole(*plan, true);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
          RangeCounter range(*plan, k == 0);
          const std::string_view part =
              std::string_view(sample.bytes).substr(cuts[k], cuts[k + 1] - cuts[k]);
          range.Add(part.substr(0, part.size() / 2), false);
          range.Add(part.substr(part.size() / 2), true);
          if (k == 0) {
            whole = range;
          } else {
            whole.Join(range);
          }
        }
        const StreamedCount joined = whole.Finish(*plan);
        ASSERT_EQ(joined.detected, streamed.detected);
        ASSERT_EQ(joined.used, streamed.used) << "every " << every;
        ASSERT_EQ(joined.stats, streamed.stats) << "every " << every;
      }
    }
  }
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// A piece after the first that starts with a byte-order mark keeps it as text (the decoder is
// given a mark in front to drop); the first error's offset is still the stream's.
TEST(StreamDecoder, ErrorAfterAMarkInsideTheStreamKeepsItsOffset) {
  const struct {
    Encoding encoding;
    std::string first;
    std::string second;
    std::size_t offset;
  } cases[] = {
      {Encoding::Utf8, "a", "\xEF\xBB\xBF\x80", 4},
      {Encoding::Utf16Le, std::string("a\0", 2), std::string("\xFF\xFE\x00\xDC", 4), 4},
      {Encoding::ShiftJis, "ab", "c\x85\x40", 3},
      {Encoding::EucJp, "ab", "c\xA9\xA1", 3},
      {Encoding::Jis, "ab", "\x1B$B\x7F!\x1B(B", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EncodingCode(c.encoding)));
    StreamDecoder decoder(c.encoding);
    std::u16string text;
    (void)decoder.Decode(c.first, false, text);
    (void)decoder.Decode(c.second, true, text);
    EXPECT_EQ(decoder.firstErrorOffset(), c.offset);
    EXPECT_EQ(decoder.firstErrorOffset(), Decode(c.encoding, c.first + c.second).firstErrorOffset);
  }
}

}  // namespace
}  // namespace core
