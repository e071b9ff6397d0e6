// The UTF-8 decoder's fast paths against a plain reference decoder on random mixes of good and
// bad sequences, and the whole-buffer check IsMultibyteUtf8.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/decode.h"
#include "tests/core/decoder_test_support.h"

namespace core {
namespace {

// The WHATWG Encoding Standard's UTF-8 decoder, step by step as it is written there, with the
// offset of the first error. A leading BOM is dropped as DecodeUtf8 does.
DecodeResult ReferenceUtf8(std::string_view input) {
  DecodeResult result;
  std::size_t i = input.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  unsigned codePoint = 0, bytesSeen = 0, bytesNeeded = 0, lower = 0x80, upper = 0xBF;
  std::size_t sequenceStart = i;
  auto error = [&](std::size_t at) {
    if (result.firstErrorOffset == kNoDecodeError) result.firstErrorOffset = at;
    result.text += kReplacementChar;
  };
  auto emit = [&](unsigned value) {
    if (value >= 0x10000) {
      result.text += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
      result.text += static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
    } else {
      result.text += static_cast<char16_t>(value);
    }
  };
  while (i <= input.size()) {
    if (i == input.size()) {
      if (bytesNeeded != 0) error(sequenceStart);
      break;
    }
    const auto byte = static_cast<unsigned char>(input[i]);
    if (bytesNeeded == 0) {
      sequenceStart = i;
      if (byte <= 0x7F) {
        emit(byte);
      } else if (byte >= 0xC2 && byte <= 0xDF) {
        bytesNeeded = 1;
        codePoint = byte & 0x1F;
      } else if (byte >= 0xE0 && byte <= 0xEF) {
        if (byte == 0xE0) lower = 0xA0;
        if (byte == 0xED) upper = 0x9F;
        bytesNeeded = 2;
        codePoint = byte & 0xF;
      } else if (byte >= 0xF0 && byte <= 0xF4) {
        if (byte == 0xF0) lower = 0x90;
        if (byte == 0xF4) upper = 0x8F;
        bytesNeeded = 3;
        codePoint = byte & 0x7;
      } else {
        error(i);
      }
      ++i;
      continue;
    }
    if (byte < lower || byte > upper) {
      codePoint = bytesNeeded = bytesSeen = 0;
      lower = 0x80;
      upper = 0xBF;
      error(sequenceStart);
      continue;  // the byte is read again
    }
    lower = 0x80;
    upper = 0xBF;
    codePoint = (codePoint << 6) | (byte & 0x3F);
    ++bytesSeen;
    ++i;
    if (bytesSeen != bytesNeeded) continue;
    emit(codePoint);
    codePoint = bytesNeeded = bytesSeen = 0;
  }
  return result;
}

// Random texts made of pieces that Japanese text, broken files and the edges of the format
// give, weighted towards Japanese prose, against the reference, with every kernel this
// processor runs. Lengths run up to a few hundred bytes and across the block boundary.
TEST(Utf8Decoder, AgreesWithTheReferenceOnRandomText) {
  const std::vector<std::string> pieces = {
      "a",
      "Z",
      " ",
      "\r\n",
      "\n",
      "0123456789",
      "ASCII words ",
      "\t",
      "\xE3\x81\x82",
      "\xE3\x82\xA2",
      "\xE6\x97\xA5",
      "\xE8\xAA\x9E",
      "\xE3\x80\x82",
      "\xEF\xBD\xB1",
      "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88",
      "\xC3\xA9",
      "\xDF\xBF",
      "\xE0\xA0\x80",
      "\xEF\xBF\xBF",
      "\xED\x9F\xBF",
      "\xEE\x80\x80",
      "\xF0\x9F\x98\x80",
      "\xF4\x8F\xBF\xBF",
      // broken
      "\x80",
      "\xBF",
      "\xC0\x80",
      "\xC1",
      "\xE3\x81",
      "\xE0\x80\x80",
      "\xED\xA0\x80",
      "\xF0\x9F\x98",
      "\xF4\x90\x80\x80",
      "\xF5",
      "\xFF",
      "\xC3",
  };
  std::vector<unsigned> weights(pieces.size(), 1);
  for (std::size_t i = 0; i < 15; ++i) weights[i] = 12;  // mostly good text
  const unsigned seed = 20240601;
  std::mt19937 random(seed);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  const std::vector<Utf8Variant> variants = Utf8Variants();
  for (int round = 0; round < 3000; ++round) {
    const std::size_t target = round % 100 == 99 ? kDecodeBlockBytes + round % 64 : round % 400;
    std::string input;
    while (input.size() < target) input += pieces[pick(random)];
    const DecodeResult expected = ReferenceUtf8(input);
    for (const Utf8Variant& variant : variants) {
      const DecodeResult actual = DecodeExact(variant.decode, input);
      ASSERT_EQ(Units(actual.text), Units(expected.text))
          << variant.name << ", seed " << seed << ", round " << round << ": " << Bytes(input);
      ASSERT_EQ(actual.firstErrorOffset, expected.firstErrorOffset)
          << variant.name << ", seed " << seed << ", round " << round << ": " << Bytes(input);
    }
  }
}

TEST(IsMultibyteUtf8, TellsWholeValidMultibyteUtf8) {
  const std::string longAscii(100, 'x');
  const struct {
    const char* name;
    std::string bytes;
    bool expected;
  } rows[] = {
      // ASCII only
      {"Empty", "", false},
      {"AsciiOnly", "plain text\r\n", false},
      {"LongAsciiOnly", longAscii, false},
      // valid with a multi-byte sequence
      {"ThreeBytes", "\xE3\x81\x82", true},
      {"AsciiThenTwoBytes", "caf\xC3\xA9", true},
      {"FourBytes", "\xF0\x9F\x98\x80", true},
      {"BomOnly", "\xEF\xBB\xBF", true},
      {"LongAsciiThenKana", longAscii + "\xE3\x81\x82", true},
      // invalid anywhere
      {"LoneContinuation", "abc\x80", false},
      {"TruncatedAtEnd", "\xE3\x81\x82\xE3\x81", false},
      {"Overlong", "\xC0\xAF", false},
      {"Surrogate", "\xED\xA0\x80", false},
      {"AboveU10FFFF", "\xF4\x90\x80\x80", false},
      {"ShiftJisKana", "\x82\xA0", false},
      {"ValidThenInvalidFarAway", "\xE3\x81\x82" + longAscii + "\xFF", false},
      {"InvalidInTheMiddleOfAscii", longAscii + "\xFE" + longAscii, false},
  };
  for (const auto& row : rows) {
    // In front, 0 to 31 ASCII bytes move the sequences across the vector lanes.
    for (std::size_t pad = 0; pad < 32; ++pad) {
      SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(pad) + " in front");
      const std::string bytes = std::string(pad, 'p') + row.bytes;
      if (pad > 0 && row.bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) continue;
      std::unique_ptr<char[]> exact(new char[bytes.size()]);
      if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
      EXPECT_EQ(IsMultibyteUtf8(std::string_view(exact.get(), bytes.size())), row.expected);
    }
  }
}

}  // namespace
}  // namespace core
