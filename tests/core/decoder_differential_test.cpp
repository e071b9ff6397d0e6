// Every code of the decoding tables against glibc iconv, asked now rather than read from the
// generated tables, so that a slip in the generator or in how the tables are packed cannot
// hide: bytes to code point with iconv's CP932 and EUC-JP-MS, and that code point back to
// bytes. The codes that cannot make the round trip and our wanted differences are listed
// below; any other difference fails.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/decode.h"
#include "tests/core/decoder_test_support.h"
#include "tests/core/iconv_reference.h"

namespace core {
namespace {

// Where we differ from glibc on purpose, each with its reason. Nothing else may differ.
struct WantedDifference {
  const char* reference;
  const char* bytes;
  char16_t ours;
  const char* reason;
};

const WantedDifference kWantedDifferences[] = {
    {"CP932", "\x80", 0x0080, "Windows maps the single byte 0x80 to U+0080; glibc rejects it"},
    {"CP932", "\xA0", 0xF8F0, "Windows maps the single byte 0xA0 to U+F8F0; glibc rejects it"},
    {"CP932", "\xFD", 0xF8F1, "Windows maps the single byte 0xFD to U+F8F1; glibc rejects it"},
    {"CP932", "\xFE", 0xF8F2, "Windows maps the single byte 0xFE to U+F8F2; glibc rejects it"},
    {"CP932", "\xFF", 0xF8F3, "Windows maps the single byte 0xFF to U+F8F3; glibc rejects it"},
};

const WantedDifference* FindWantedDifference(const char* reference, const std::string& bytes) {
  for (const WantedDifference& difference : kWantedDifferences) {
    if (std::string(difference.reference) == reference && bytes == difference.bytes) {
      return &difference;
    }
  }
  return nullptr;
}

// Codes whose code point has another code that the encoder prefers (duplicates such as the
// NEC-selected IBM extensions), as runs: count codes from first map back to as many codes
// from back, both counted in table order. Codes are their bytes as one number.
struct OneWayRun {
  unsigned first;
  unsigned back;
  unsigned count;
};

const OneWayRun kCp932OneWay[] = {
    // NEC special characters that are also in JIS X 0208 row 2
    {0x8790, 0x81E0, 1},
    {0x8791, 0x81DF, 1},
    {0x8792, 0x81E7, 1},
    {0x8795, 0x81E3, 1},
    {0x8796, 0x81DB, 1},
    {0x8797, 0x81DA, 1},
    {0x879A, 0x81E6, 1},
    {0x879B, 0x81BF, 1},
    {0x879C, 0x81BE, 1},
    // NEC-selected IBM extensions: the IBM codes are preferred
    {0xED40, 0xFA5C, 360},
    {0xEEEF, 0xFA40, 10},
    {0xEEF9, 0x81CA, 1},
    {0xEEFA, 0xFA55, 3},
    // IBM extensions that are also NEC special characters or in row 2
    {0xFA4A, 0x8754, 10},
    {0xFA54, 0x81CA, 1},
    {0xFA58, 0x878A, 1},
    {0xFA59, 0x8782, 1},
    {0xFA5A, 0x8784, 1},
    {0xFA5B, 0x81E6, 1},
};

const OneWayRun kEucJpOneWay[] = {
    // NEC special characters (row 13) that are also in row 2
    {0xADF0, 0xA2E2, 1},
    {0xADF1, 0xA2E1, 1},
    {0xADF2, 0xA2E9, 1},
    {0xADF5, 0xA2E5, 1},
    {0xADF6, 0xA2DD, 1},
    {0xADF7, 0xA2DC, 1},
    {0xADFA, 0xA2E8, 1},
    {0xADFB, 0xA2C1, 1},
    {0xADFC, 0xA2C0, 1},
    // JIS X 0212 symbols that JIS X 0208 has under code page 932's mapping
    {0x8FA2B7, 0xA1C1, 1},
    {0x8FA2F1, 0xADE2, 1},
    // IBM extensions that are also NEC special characters
    {0x8FF3FD, 0xADB5, 10},
    {0x8FF4AB, 0xADEA, 1},
    {0x8FF4AC, 0xADE2, 1},
    {0x8FF4AD, 0xADE4, 1},
};

std::string CodeBytes(unsigned code) {
  std::string bytes;
  for (int shift = 16; shift >= 0; shift -= 8) {
    if ((code >> shift) != 0) bytes += static_cast<char>((code >> shift) & 0xFF);
  }
  return bytes;
}

// The next Shift_JIS double-byte code in table order (trail bytes 0x40-0xFC without 0x7F).
unsigned NextShiftJis(unsigned code) {
  unsigned lead = code >> 8;
  unsigned trail = (code & 0xFF) + 1;
  if (trail == 0x7F) ++trail;
  if (trail > 0xFC) {
    trail = 0x40;
    lead = lead == 0x9F ? 0xE0 : lead + 1;
  }
  return lead << 8 | trail;
}

// The next EUC-JP code in table order: cell, then row, each 0xA1-0xFE, any 0x8F kept.
unsigned NextEucJp(unsigned code) {
  unsigned cell = (code & 0xFF) + 1;
  unsigned rest = code >> 8;
  if (cell > 0xFE) {
    cell = 0xA1;
    ++rest;
  }
  return rest << 8 | cell;
}

template <std::size_t N>
std::map<std::string, std::string> ExpandRuns(const OneWayRun (&runs)[N],
                                              unsigned (*next)(unsigned)) {
  std::map<std::string, std::string> oneWay;
  for (const OneWayRun& run : runs) {
    unsigned code = run.first;
    unsigned back = run.back;
    for (unsigned i = 0; i < run.count; ++i, code = next(code), back = next(back)) {
      oneWay[CodeBytes(code)] = CodeBytes(back);
    }
  }
  return oneWay;
}

// Checks one code both ways against the reference. mapped counts the codes the reference
// maps; oneWaySeen those of them that are listed as one-way.
class DifferentialCheck {
 public:
  DifferentialCheck(const char* reference, DecodeFunction decode,
                    std::map<std::string, std::string> oneWay)
      : reference_(reference),
        decode_(decode),
        oneWay_(std::move(oneWay)),
        toUnicode_("UTF-16LE", reference),
        fromUnicode_(reference, "UTF-16LE") {}

  bool IsOpen() const { return toUnicode_.IsOpen() && fromUnicode_.IsOpen(); }

  void Check(const std::string& bytes) {
    const DecodeResult ours = DecodeExact(decode_, bytes);
    const auto theirs = toUnicode_.Convert(bytes);
    if (const WantedDifference* wanted = FindWantedDifference(reference_, bytes)) {
      EXPECT_FALSE(theirs.has_value()) << Bytes(bytes) << "is no longer a difference";
      EXPECT_EQ(Units(ours.text), Units(std::u16string(1, wanted->ours))) << Bytes(bytes);
      return;
    }
    if (!theirs) {
      // Unmapped or incomplete: one U+FFFD for it (an ASCII trail byte may follow).
      EXPECT_TRUE(!ours.text.empty() && ours.text[0] == kReplacementChar &&
                  ours.firstErrorOffset == 0)
          << Bytes(bytes) << "is not mapped by " << reference_ << " but decodes to "
          << Units(ours.text);
      return;
    }
    ++mapped_;
    EXPECT_EQ(Units(ours.text), Units(FromUtf16Le(*theirs))) << Bytes(bytes);
    EXPECT_EQ(ours.firstErrorOffset, kNoDecodeError) << Bytes(bytes);
    const auto back = fromUnicode_.Convert(ToUtf16Le(ours.text));
    const auto listed = oneWay_.find(bytes);
    if (listed != oneWay_.end()) ++oneWaySeen_;
    const std::string& expectedBack = listed != oneWay_.end() ? listed->second : bytes;
    EXPECT_EQ(Bytes(back.value_or("(none)")), Bytes(expectedBack))
        << Units(ours.text) << "from " << Bytes(bytes) << "does not map back";
  }

  // Every listed one-way code was met, so the list holds nothing stale.
  void ExpectListComplete() const {
    EXPECT_GT(mapped_, 0u);
    EXPECT_EQ(oneWaySeen_, oneWay_.size());
  }

 private:
  const char* reference_;
  DecodeFunction decode_;
  std::map<std::string, std::string> oneWay_;
  IconvReference toUnicode_;
  IconvReference fromUnicode_;
  std::size_t mapped_ = 0;
  std::size_t oneWaySeen_ = 0;
};

std::string Pair(unsigned first, unsigned second) {
  return std::string{static_cast<char>(first), static_cast<char>(second)};
}

TEST(ShiftJisDecoder, MatchesIconvCp932BothWays) {
  DifferentialCheck check("CP932", DecodeShiftJis, ExpandRuns(kCp932OneWay, NextShiftJis));
  ASSERT_TRUE(check.IsOpen()) << "glibc iconv has no CP932";
  for (unsigned byte = 0; byte <= 0xFF; ++byte)
    check.Check(std::string(1, static_cast<char>(byte)));
  for (unsigned code = 0x8140; code <= 0xFCFC; code = NextShiftJis(code)) {
    check.Check(Pair(code >> 8, code & 0xFF));
  }
  check.ExpectListComplete();
}

TEST(EucJpDecoder, MatchesIconvEucJpMsBothWays) {
  DifferentialCheck check("EUC-JP-MS", DecodeEucJp, ExpandRuns(kEucJpOneWay, NextEucJp));
  ASSERT_TRUE(check.IsOpen()) << "glibc iconv has no EUC-JP-MS";
  for (unsigned byte = 0; byte <= 0xFF; ++byte)
    check.Check(std::string(1, static_cast<char>(byte)));
  for (unsigned second = 0xA1; second <= 0xFE; ++second) check.Check(Pair(0x8E, second));
  for (unsigned lead = 0xA1; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      check.Check(Pair(lead, trail));
      check.Check("\x8F" + Pair(lead, trail));
    }
  }
  check.ExpectListComplete();
}

// ISO-2022-JP reads JIS X 0208 as code page 932 does (each JIS code is the Shift_JIS code of
// the same row and cell), and JIS X 0212 and half-width katakana as EUC-JP does.
TEST(Iso2022JpDecoder, MatchesIconvForEveryCode) {
  const IconvReference cp932("UTF-16LE", "CP932");
  const IconvReference eucJp("UTF-16LE", "EUC-JP-MS");
  ASSERT_TRUE(cp932.IsOpen() && eucJp.IsOpen());
  auto expect = [](const std::string& iso, const std::optional<std::string>& reference) {
    const DecodeResult ours = DecodeExact(DecodeIso2022Jp, iso);
    const std::u16string expected =
        reference ? FromUtf16Le(*reference) : std::u16string(1, kReplacementChar);
    EXPECT_EQ(Units(ours.text), Units(expected)) << Bytes(iso);
  };
  for (unsigned row = 0; row < 94; ++row) {
    for (unsigned cell = 0; cell < 94; ++cell) {
      const std::string jis = Pair(0x21 + row, 0x21 + cell);
      const unsigned lead = row / 2 + (row < 62 ? 0x81 : 0xC1);
      const unsigned trail = row % 2 == 0 ? cell + (cell < 63 ? 0x40 : 0x41) : cell + 0x9F;
      expect("\x1B$B" + jis + "\x1B(B", cp932.Convert(Pair(lead, trail)));
      expect("\x1B$(D" + jis + "\x1B(B", eucJp.Convert("\x8F" + Pair(0xA1 + row, 0xA1 + cell)));
    }
  }
  for (unsigned byte = 0x21; byte <= 0x5F; ++byte) {
    expect("\x1B(I" + std::string(1, static_cast<char>(byte)) + "\x1B(B",
           eucJp.Convert(Pair(0x8E, byte | 0x80)));
  }
}

}  // namespace
}  // namespace core
