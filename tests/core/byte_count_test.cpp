// The byte count against the decode path: for every sample file, the decoder tests' rows, and
// seeded random and adversarial bytes, counting the bytes in pieces of 1 byte to 64 KB with
// each kernel gives what decoding them whole, opening the text and counting it gives.
#include "core/byte_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/decode.h"
#include "core/text_open.h"
#include "core/text_stats.h"
#include "tests/core/decoder_rows.h"
#include "tests/core/kernel_test_support.h"

namespace core {

namespace {

const Encoding kByteEncodings[] = {Encoding::ShiftJis, Encoding::EucJp, Encoding::Utf8, Encoding::Utf16Le};

struct Sample {
  std::string name;
  std::string bytes;
};

std::string Repeat(const std::string& unit, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += unit;
  return out;
}

// Every two-byte combination, each followed by an ASCII byte that no lead takes as its trail,
// and then without it, so that every byte is both a sequence's start and its middle.
std::string EveryPair() {
  std::string spaced;
  std::string packed;
  for (int lead = 0x80; lead < 0x100; ++lead) {
    for (int trail = 0; trail < 0x100; ++trail) {
      spaced += static_cast<char>(lead);
      spaced += static_cast<char>(trail);
      spaced += ' ';
      packed += static_cast<char>(lead);
      packed += static_cast<char>(trail);
    }
  }
  return spaced + packed;
}

// Bytes drawn from what matters to the three decoders: leads, trails, the rows with holes,
// the three-byte forms, line breaks and NULs.
std::string RandomBytes(std::mt19937& rng, std::size_t size) {
  static const unsigned char kAlphabet[] = {
      'a', ' ', '\t', '\r', '\n', '\0', '@', '\x7F', 0x40, 0x7E, 0x80, 0x81, 0x82, 0x84, 0x85,
      0x86, 0x87, 0x88, 0x8E, 0x8F, 0x9F, 0xA0, 0xA1, 0xA4, 0xA9, 0xAD, 0xB0, 0xBD, 0xBE, 0xBF,
      0xC2, 0xDF, 0xE0, 0xE3, 0xE6, 0xEA, 0xEB, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF9, 0xFC, 0xFD,
      0xFE, 0xFF};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
  std::uniform_int_distribution<int> any(0, 255);
  std::uniform_int_distribution<int> mode(0, 3);
  std::string bytes(size, '\0');
  const int how = mode(rng);  // one in four inputs is uniform bytes
  for (char& b : bytes) b = static_cast<char>(how == 0 ? any(rng) : kAlphabet[pick(rng)]);
  return bytes;
}

std::string Utf8Of(char32_t c) {
  std::string out;
  auto put = [&out](unsigned v) { out += static_cast<char>(v); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return out;
}

// Well-formed UTF-8 of code points drawn from the ranges whose bytes the vector loop treats
// apart: ASCII and breaks, two-byte, the leads E0, ED, F0 and F4 at both ends of their narrow
// second bytes, the one-byte katakana and their neighbours, U+3000 and U+2000. With rareOneIn
// above 1, the rest come from code points whose bytes are none of those (the blocks that the
// widest loop counts on its fast path), and one in rareOneIn from the list.
std::string RandomUtf8(std::mt19937& rng, std::size_t size, unsigned rareOneIn = 1) {
  static const char32_t kEdges[] = {
      U'a', U' ', U'\t', U'\r', U'\n', U'\0', 0x7F, 0x80, 0x7FF, 0x800, 0xFFF, 0x1000, 0xCFFF,
      0xD000, 0xD7FF, 0xE000, 0xFF60, 0xFF61, 0xFF9F, 0xFFA0, 0xFFFF, 0x3000, 0x3001, 0x2000,
      0x3042, 0x65E5, 0x10000, 0x3FFFF, 0x40000, 0xFFFFF, 0x100000, 0x10FFFF, 0x1F600};
  static const char32_t kPlain[] = {U'a', U' ', U'\r', U'\n', 0x7F, 0xE9, 0x7FF, 0x1000, 0x3001, 0x3042, 0x65E5, 0xCFFF};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kEdges / sizeof kEdges[0] - 1);
  std::uniform_int_distribution<std::size_t> pickPlain(0, sizeof kPlain / sizeof kPlain[0] - 1);
  std::uniform_int_distribution<unsigned> rare(1, rareOneIn);
  std::string bytes;
  while (bytes.size() < size) bytes += Utf8Of(rare(rng) == 1 ? kEdges[pick(rng)] : kPlain[pickPlain(rng)]);
  return bytes;
}

std::string Utf16LeOf(std::u16string_view units) {
  std::string bytes;
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

// UTF-16LE of the units the figures tell apart: breaks, spaces, NULs, the ends of ASCII and of
// the one-byte katakana, surrogates alone and paired, the byte-order mark's unit, and a unit
// made of a CR byte and an LF byte.
std::string RandomUtf16(std::mt19937& rng, std::size_t units) {
  static const char16_t kUnits[] = {u'a', u' ', u'\t', u'\r', u'\n', u'\0', 0x7F, 0x80, 0x3000, 0x3042,
                                    0xFF60, 0xFF61, 0xFF9F, 0xFFA0, 0xD800, 0xDBFF, 0xDC00, 0xDFFF,
                                    0xFEFF, 0x0A0D, 0x0D0A, 0x0A00, 0xFFFD};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kUnits / sizeof kUnits[0] - 1);
  std::u16string text;
  for (std::size_t i = 0; i < units; ++i) text += kUnits[pick(rng)];
  return Utf16LeOf(text);
}

std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(COUNTORA_TEST_DATA_DIR)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    samples.push_back({entry.path().filename().string(),
                       std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())});
  }
  for (auto rows : {ShiftJisRows(), EucJpRows(), Utf8Rows()}) {
    for (const DecodeRow& row : rows) {
      samples.push_back({row.name, row.bytes});
      // Behind ASCII, so that the row crosses the vector blocks' ends.
      samples.push_back({std::string(row.name) + " behind 31 bytes", std::string(31, 'x') + row.bytes});
    }
  }
  const std::vector<Sample> edges = {
      {"Empty", ""},
      {"OnlyBreaks", "\r\n\r\r\n\n\r"},
      {"CrAtTheEnd", "a\r"},
      {"Nuls", std::string("\0a\0\r\0\n\0", 7)},
      {"FullWidthSpaces", "\x81\x40\xA1\xA1\xE3\x80\x80"},
      {"HalfWidthKatakanaInEach", "\xB1\x8E\xB1\xEF\xBD\xB1\xEF\xBE\x9F"},
      {"UtfBomAlone", "\xEF\xBB\xBF"},
      {"UtfBomCut", "\xEF\xBB"},
      {"UtfTwoBoms", "\xEF\xBB\xBF\xEF\xBB\xBF\r\n"},
      {"FourByteUtf8", "\xF0\x9F\x98\x80\xF0\x9F\x98"},
      // CR LF pairs and cut sequences at every offset around the 16- and 32-byte blocks
      {"CrLfAroundBlockEnds", Repeat("abcdefghijklmn\r\n\x82\xA0\r", 300)},
      // one space, tab, NUL, CR LF at the same place of every 32 bytes, for 300 blocks: the
      // vector loops' lane counters must be summed before they wrap
      // a CR that the walk takes last before the vector loop goes on, with the LF after it
      {"CrLfAcrossPieces", std::string(999, 'a') + "\r\n" + std::string(200, 'b')},
      {"CrLfAfterWalkedBlock", std::string("\x8F\xB0\xA1\xFF") + std::string(59, 'a') + "\r\n" + std::string(100, 'b')},
      {"SpecialsInEveryLane", Repeat(Repeat("\x93\xFA\x96\x7B \t", 3) + std::string(1, '\0') + "\r\n\xE3\x81\x82\xA4\xA2\x8C\xEA\r\nab", 600)},
      // and the same for valid UTF-8 with none of the bytes that the widest loop leaves to its
      // exact pass, for 600 blocks
      {"Utf8PlainInEveryLane", Repeat(Repeat("\xE6\x97\xA5\xE6\x9C\xAC ", 2) + "\r\n\xE3\x81\x82\r\nabcdefghijk", 1200)},
      {"Utf8SpecialsInEveryLane", Repeat(Repeat("\xE6\x97\xA5\xE6\x9C\xAC \t", 2) + std::string(1, '\0') + "\r\n\xE3\x81\x82\r\nabcdefgh", 600)},
      {"LeadsAtBlockEnds", Repeat(std::string(31, 'a') + "\x93", 5) + Repeat(std::string(15, ' ') + "\x8F\xB0", 5)},
      {"MixedRun", Repeat("\x93\xFA\x96\x7B\x8C\xEA\r\n\xA4\xA2\xE6\x97\xA5 \t\x81\x40", 40)},
      {"EveryPair", EveryPair()},
      // valid UTF-8 with its one-byte katakana, U+3000 and breaks at every offset of the blocks
      {"Utf8KanaAndSpaces", Repeat("\xEF\xBD\xA1\xE3\x80\x80\r\n\xE6\x97\xA5\xEF\xBE\x9F a\xC3\xA9\xEF\xBD\xBF\xEF\xBE\x80\t", 50)},
      {"Utf8KanaAndSpacesShifted", "ab" + Repeat("\xEF\xBD\xA1\xE3\x80\x80\r\n\xE6\x97\xA5\xEF\xBE\x9F\xEF\xBE\xA0\xEF\xBD\xA0 ", 50)},
      // Half-width katakana and the other EF sequences beside them with no other rare byte, the
      // loop of plain blocks' own case: one-byte ones and their neighbours at every offset.
      {"Utf8EfSequencesAlone", Repeat("\xEF\xBD\xA1\xEF\xBE\x9F a\xEF\xBD\xA0\xEF\xBE\xA0\xEF\xBC\x81\xEF\xBF\xBD\xEF\xBD\xBF"
                                      "\xE6\x97\xA5\xEF\xBE\x80\r\n",
                                      70)},
      {"Utf8KanaRun", Repeat("\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBE\x9D ", 300) + "a" + Repeat("\xEF\xBE\x8A", 200)},
      {"Utf8LeadsAtBlockEnds", Repeat(std::string(62, 'a') + "\xE3\x81\x82", 6) + Repeat(std::string(61, 'a') + "\xC3\xA9\xE3\x81", 4)},
  };
  samples.insert(samples.end(), edges.begin(), edges.end());
  // UTF-16LE: a mark cut or not at the start, pairs and CR LF at every offset of the vectors,
  // an odd final byte.
  const std::u16string line = u"\u65E5\u672C a\tb\u3000\uFF71\U0001F600\r\n\r\n\n\r";
  std::u16string lines;
  for (int i = 0; i < 40; ++i) lines += line;
  for (const std::string& head : {std::string(), std::string("\xFF\xFE"), std::string("\xFF")}) {
    for (std::size_t shift : {0, 1, 7}) {
      const std::string body = head + Utf16LeOf(std::u16string(shift, u'x') + lines);
      samples.push_back({"Utf16Lines " + std::to_string(head.size()) + "+" + std::to_string(shift), body});
      samples.push_back({"Utf16LinesOdd " + std::to_string(head.size()) + "+" + std::to_string(shift), body + "\r"});
    }
  }
  std::mt19937 units(20270104);
  for (int round = 0; round < 6; ++round) {
    samples.push_back({"Utf16Random " + std::to_string(round), RandomUtf16(units, 300 + 517 * static_cast<std::size_t>(round))});
  }
  std::mt19937 rng(20261225);
  for (std::size_t size : {1, 2, 3, 17, 33, 64, 65, 1000, 4099, 70000}) {
    for (int round = 0; round < 3; ++round) {
      samples.push_back({"random " + std::to_string(size) + "/" + std::to_string(round),
                         RandomBytes(rng, size)});
    }
  }
  // Tabs as the only special bytes of valid UTF-8, and a one-byte katakana and U+3000 begun in
  // one block and ended in the next.
  samples.push_back({"Utf8TabsAlone", Repeat("\xE6\x97\xA5\t abc\r\n", 100)});
  for (const char* sequence : {"\xEF\xBD\xA1", "\xEF\xBE\x9F", "\xE3\x80\x80"}) {
    for (std::size_t at : {62, 63}) {
      samples.push_back({"three bytes at " + std::to_string(at),
                         std::string(at, 'a') + sequence + std::string(100, 'b')});
    }
  }
  // A lead with a narrow range of second bytes as a block's last byte, its second byte just
  // inside and just outside the range in the next block.
  for (const char* sequence : {"\xE0\xA0\x80", "\xE0\x9F\xBF", "\xED\x9F\xBF", "\xED\xA0\x80",
                               "\xF0\x90\x80\x80", "\xF0\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF",
                               "\xF4\x90\x80\x80"}) {
    for (std::size_t at : {31, 63}) {
      samples.push_back({"narrow lead at " + std::to_string(at),
                         std::string(at, 'a') + sequence + std::string(100, 'b')});
    }
  }
  // Valid UTF-8, whole and with one byte spoilt (a lead's narrow range missed by one, a
  // continuation byte too many or too few, a byte that is never UTF-8) at every offset of a
  // block.
  static const unsigned char kSpoilers[] = {0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xE0, 0xED, 0xF0, 0xF4, 0xF5, 0xFF, 'a'};
  for (int round = 0; round < 24; ++round) {
    std::string valid = RandomUtf8(rng, 200 + 37 * static_cast<std::size_t>(round));
    samples.push_back({"utf8 " + std::to_string(round), valid});
    valid[64 + round * 3] = static_cast<char>(kSpoilers[round % sizeof kSpoilers]);
    samples.push_back({"utf8 spoilt " + std::to_string(round), valid});
    // Mostly plain, so that the fast path meets the rare and spoilt bytes at every offset.
    std::string plain = RandomUtf8(rng, 1500 + 611 * static_cast<std::size_t>(round), 150);
    samples.push_back({"utf8 mostly plain " + std::to_string(round), plain});
    for (std::size_t at = 100 + static_cast<std::size_t>(round); at < plain.size(); at += 701) {
      plain[at] = static_cast<char>(kSpoilers[(at + static_cast<std::size_t>(round)) % sizeof kSpoilers]);
    }
    samples.push_back({"utf8 mostly plain, spoilt " + std::to_string(round), plain});
  }
  return samples;
}

TextStats CountInPieces(Encoding encoding, const std::string& bytes, std::size_t pieceBytes,
                        Kernel kernel, bool* nonAscii = nullptr) {
  ByteCounter counter(encoding, kernel);
  std::size_t at = 0;
  do {
    const std::size_t take = std::min(pieceBytes, bytes.size() - at);
    // Each piece in a buffer of its own size, so that a read past it is caught.
    const std::string piece = bytes.substr(at, take);
    at += take;
    counter.Add(piece, at == bytes.size());
  } while (at < bytes.size());
  if (nonAscii != nullptr) *nonAscii = counter.nonAscii();
  return counter.Total();
}

TEST(ByteCount, CountsAsTheOpenedTextIsCounted) {
  const std::vector<Sample> samples = Samples();
  ForEachRunnableKernel([&](Kernel kernel) {
    for (const Sample& sample : samples) {
      for (Encoding encoding : kByteEncodings) {
        SCOPED_TRACE(sample.name + " as " + std::string(EncodingCode(encoding)));
        const TextStats opened = CountText(DecodeOpenedBufferAs(sample.bytes, encoding).text);
        ASSERT_EQ(CountBytes(encoding, sample.bytes, kernel), opened);
        const bool high = std::any_of(sample.bytes.begin(), sample.bytes.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        for (std::size_t piece : {1, 2, 3, 5, 16, 31, 32, 33, 1000, 4096, 65536}) {
          if (piece > 2 * sample.bytes.size() && piece > 64) continue;
          SCOPED_TRACE(testing::Message() << "pieces of " << piece);
          bool nonAscii = false;
          ASSERT_EQ(CountInPieces(encoding, sample.bytes, piece, kernel, &nonAscii), opened);
          if (encoding != Encoding::Utf16Le) {
            ASSERT_EQ(nonAscii, high);  // whichever loop settled the bytes
          }
        }
      }
    }
  });
}

// The check beside a Shift_JIS or EUC-JP file: it stops at the first bad sequence, and it
// finds one exactly where the UTF-8 decoder does.
TEST(ByteCount, Utf8CheckFailsWhereTheDecoderDoes) {
  const std::vector<Sample> samples = Samples();
  ForEachRunnableKernel([&](Kernel kernel) {
    for (const Sample& sample : samples) {
      SCOPED_TRACE(sample.name);
      const bool malformed = DecodeUtf8(sample.bytes).firstErrorOffset != kNoDecodeError;
      for (std::size_t piece : {1, 7, 64, 65536}) {
        ByteCounter check(Encoding::Utf8, kernel, true);
        for (std::size_t at = 0; at < sample.bytes.size(); at += piece) {
          check.Add(std::string_view(sample.bytes).substr(at, piece), false);
        }
        check.Add(std::string_view(), true);
        ASSERT_EQ(check.malformed(), malformed) << "pieces of " << piece;
        if (!malformed) {
          ASSERT_EQ(check.nonAscii(), IsMultibyteUtf8(sample.bytes));
        }
      }
    }
  });
}

// The corner the byte count rests on: no mapped double-byte code is a space, tab, NUL or line
// break, or a unit of one byte, and only the first is U+3000 (which the walk counts by place).
TEST(ByteCount, DoubleByteCodesAreWhatTheWalkAssumes) {
  for (Encoding encoding : {Encoding::ShiftJis, Encoding::EucJp}) {
    const int first = encoding == Encoding::ShiftJis ? 0x81 : 0xA1;
    for (int lead = first; lead < 0x100; ++lead) {
      for (int trail = 0x40; trail < 0x100; ++trail) {
        const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
        const DecodeResult decoded = Decode(encoding, pair);
        if (decoded.firstErrorOffset != kNoDecodeError || decoded.text.size() != 1) continue;
        const char16_t unit = decoded.text[0];
        if (unit == u'\u3000') {
          EXPECT_TRUE((lead == 0x81 && trail == 0x40) || (lead == 0xA1 && trail == 0xA1));
        }
        if (lead == 0x8E && encoding == Encoding::EucJp) continue;  // half-width katakana
        if ((unit - 0xFF61u) < 0x3Fu && encoding == Encoding::ShiftJis && lead >= 0xA1 && lead <= 0xDF) {
          continue;  // two one-byte katakana
        }
        EXPECT_GE(unit, 0x80) << std::hex << lead << " " << trail;
        EXPECT_FALSE((unit - 0xFF61u) < 0x3Fu) << std::hex << lead << " " << trail;
      }
    }
  }
}

// The vector loop checks the ASCII-trail codes of these Shift_JIS leads one by one and takes
// every other lead's ASCII trail as mapped: the list must be exactly the leads whose row lacks
// one of those codes.
TEST(ByteCount, HoleyRowsAreTheListedOnes) {
  const std::vector<int> listed = {0x82, 0x84, 0x85, 0x86, 0x87, 0x88, 0x98, 0xEB, 0xEC, 0xEF, 0xFC};
  std::vector<int> holey;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0x7E; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      if (DecodeShiftJis(pair).firstErrorOffset != kNoDecodeError) {
        holey.push_back(lead);
        break;
      }
    }
  }
  EXPECT_EQ(holey, listed);
}

}  // namespace
}  // namespace core
