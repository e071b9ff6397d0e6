// The kept-text file: CRC-32 against a bitwise reference, texts there and back with their
// place, and a table of bad files (empty, torn in the header or the text, a wrong CRC, a
// length past the end, other programs' files, 300 MB files) each refused after bounded reads.
#include "core/kept_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/crc32.h"

namespace core {
namespace {

// Builds kept-text files in memory or on disk, damages some of them, and checks the verdict, text
// and place that ReadKeptFile or ParseKeptFile gives back. The read callbacks keep their position
// or byte count in captured locals, so each test can hand out bytes in file order and see how many
// were asked for. Helpers that change one header column keep its width, so everything after it
// stays where it was. The bitwise CRC here shares no code with Crc32 and so can judge both that
// function and the header's crc column.
std::uint32_t BitwiseCrc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    // Through unsigned char, since a signed char of 0x80 or more would extend its sign into the
    // upper 24 bits.
    crc ^= static_cast<unsigned char>(c);
    // The lowest bit leaves first, and the reversed polynomial is XORed in when that bit was 1,
    // eight times for each byte.
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// Crc32 takes the CRC of the bytes before as its first argument, 0 at the start. Chaining two
// pieces must give the CRC of the whole for every split of the 67 bytes, including splits 0 and
// 67, where one piece is empty.
TEST(Crc32, MatchesTheBitwiseReferenceInAnyPieces) {
  // The published check value of CRC-32 for these nine digits.
  EXPECT_EQ(Crc32(0, "123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32(0, "", 0), 0u);
  const unsigned seed = 17;
  std::mt19937 random(seed);
  std::string bytes(67, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  const std::uint32_t whole = BitwiseCrc32(bytes);
  for (std::size_t split = 0; split <= bytes.size(); ++split) {
    const std::uint32_t first = Crc32(0, bytes.data(), split);
    EXPECT_EQ(Crc32(first, bytes.data() + split, bytes.size() - split), whole) << "split " << split << " seed " << seed;
  }
}

TEST(KeptText, TextsComeBackWithTheirPlaceWhateverThePieceSize) {
  struct Row {
    const char* name;
    std::u16string text;
    KeptPlace place;
  };
  const Row rows[] = {
      {"Empty", u"", {0, 0, 0}},
      {"Ascii", u"abc", {1, 3, 0}},
      {"JapaneseLinesAndASurrogatePair", u"\u65e5\u672c\u8a9e\r\n\U00020BB7\u91ce\u5bb6\r\n", {9, 2, 1}},
      {"LoneSurrogatesAndNul", std::u16string(u"a\xD800" u"b\0c\xDFFF", 6), {0, 6, 0}},
      {"PlaceAtTheLargestNumbers", u"x", {0, 1, 0xFFFFFFFFu}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string bytes = KeptFileBytes(row.text, row.place);
    // Two bytes follow the header for each UTF-16 unit: "abc" adds 6, and a surrogate pair counts
    // as two units.
    ASSERT_EQ(bytes.size(), KeptHeaderBytes() + 2 * row.text.size());
    EXPECT_EQ(bytes.compare(0, 2, "\xFF\xFE"), 0);
    // Pieces of 1 and 3 bytes can end in the middle of a unit, whose halves must then be joined
    // across reads; the largest piece exceeds any of these files.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1} << 20}) {
      std::size_t at = 0;
      const KeptFile file = ReadKeptFile(bytes.size(), [&](char* into, std::size_t n) {
        // Asking past the end fails here, because copy would quietly deliver fewer bytes. The
        // subtraction cannot wrap, as at never passes the size.
        if (n > bytes.size() - at) return false;
        bytes.copy(into, n, at);
        at += n;
        return true;
      }, piece);
      ASSERT_EQ(file.verdict, KeptVerdict::Whole) << KeptVerdictName(file.verdict) << " piece " << piece;
      EXPECT_TRUE(file.text == row.text);
      EXPECT_EQ(file.place.anchor, row.place.anchor);
      EXPECT_EQ(file.place.caret, row.place.caret);
      EXPECT_EQ(file.place.firstVisibleLine, row.place.firstVisibleLine);
    }
  }
}

TEST(KeptText, TheHeaderIsOneLineOfTextInFixedColumns) {
  const std::string bytes = KeptFileHeader(u"abc", {1, 2, 3});
  std::string line;
  // Starts after the two-byte mark. A zero high byte in each unit shows that the header is plain
  // ASCII written as UTF-16LE.
  for (std::size_t i = 2; i < bytes.size(); i += 2) {
    ASSERT_EQ(bytes[i + 1], '\0');
    line += bytes[i];
  }
  EXPECT_EQ(line, "Countora kept text v=1 length=0000000003 crc=" + [] {
    char hex[9];
    // The CRC covers the text's UTF-16LE bytes, six for "abc". The explicit 6 is needed because
    // the literal holds NULs, at the first of which the string would otherwise end.
    std::snprintf(hex, sizeof hex, "%08X", BitwiseCrc32(std::string("a\0b\0c\0", 6)));
    return std::string(hex);
  }() + " anchor=0000000001 caret=0000000002 top=0000000003\r\n");
}

TEST(KeptText, APlacePastTheTextIsBroughtToItsEnd) {
  std::string bytes = KeptFileBytes(u"abcd", {0, 0, 0});
  // The header's anchor and caret columns, rewritten as a hand-edited file would be.
  const std::string header = KeptFileHeader(u"abcd", {99, 4000000000u, 0});
  // The columns are fixed, so the new header has the old one's size and the text behind it does
  // not move. The crc column covers only the text, so the file still counts as whole and both
  // offsets come down to 4.
  bytes.replace(0, header.size(), header);
  const KeptFile file = ParseKeptFile(bytes);
  ASSERT_EQ(file.verdict, KeptVerdict::Whole);
  EXPECT_EQ(file.place.anchor, 4u);
  EXPECT_EQ(file.place.caret, 4u);
}

// A file on disk read as the program reads it, counting the bytes asked for.
struct DiskRead {
  KeptFile file;
  std::uint64_t bytesRead = 0;
};
DiskRead ReadFromDisk(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  DiskRead result;
  result.file = ReadKeptFile(std::filesystem::file_size(path), [&](char* into, std::size_t n) {
    // Counted before the read, so a request that fails is included too.
    result.bytesRead += n;
    return static_cast<bool>(in.read(into, static_cast<std::streamsize>(n)));
  });
  return result;
}

// Low byte first and without a mark, so the result can be searched for inside a header or appended
// after one.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes;
  for (const char16_t u : text) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

// The header of a text of `length` units, its CRC that of `text`.
std::string HeaderStating(std::u16string_view text, std::uint32_t length) {
  std::string header = KeptFileHeader(text, {});
  const std::string wanted = "length=" + [&] {
    // Ten digits hold any 32-bit number, and the eleventh char is the closing NUL.
    char digits[11];
    std::snprintf(digits, sizeof digits, "%010u", length);
    return std::string(digits);
  }();
  const std::string columns = Utf16Le(std::u16string(wanted.begin(), wanted.end()));
  const std::size_t at = header.find(Utf16Le(u"length="));
  header.replace(at, columns.size(), columns);
  return header;
}

TEST(KeptText, BadFilesAreRefusedAfterBoundedReads) {
  const std::u16string text = u"\u4e0b\u66f8\u304d\r\nabc";
  const std::string whole = KeptFileBytes(text, {1, 2, 0});
  const std::size_t header = KeptHeaderBytes();
  std::string crcWrong = whole;
  // Flips a bit in the high byte of the second unit, 0x66 to 0x67. The size stays right, so only
  // the CRC can tell.
  crcWrong[header + 3] ^= 0x01;
  std::string crcColumnWrong = whole;
  // The label's four characters take eight bytes, so this is the low byte of the first CRC digit.
  crcColumnWrong[crcColumnWrong.find(Utf16Le(u"crc=")) + 8] ^= 0x01;  // '0'..'9' stay digits
  std::string otherVersion = whole;
  otherVersion[otherVersion.find(Utf16Le(u"v=")) + 4] = '2';

  struct Row {
    const char* name;
    std::string bytes;
    KeptVerdict verdict;
  };
  // A file that ends too early is Truncated even inside the mark or header, while wrong content
  // there is NotKeptText. In LengthPastTheEnd the header states 9 units, 18 bytes, but only the 16
  // bytes of 8 units follow.
  const std::vector<Row> rows = {
      {"Empty", "", KeptVerdict::Empty},
      {"OnlyTheFirstByteOfTheMark", "\xFF", KeptVerdict::Truncated},
      {"TruncatedInTheHeader", whole.substr(0, header / 2), KeptVerdict::Truncated},
      {"TruncatedAfterTheHeader", whole.substr(0, header), KeptVerdict::Truncated},
      {"TruncatedInTheText", whole.substr(0, whole.size() - 3), KeptVerdict::Truncated},
      {"TruncatedInAUnit", whole.substr(0, whole.size() - 1), KeptVerdict::Truncated},
      {"CrcWrong", crcWrong, KeptVerdict::CrcMismatch},
      {"CrcColumnWrong", crcColumnWrong, KeptVerdict::CrcMismatch},
      {"LengthPastTheEnd", HeaderStating(text, 9) + Utf16Le(text), KeptVerdict::Truncated},
      {"BytesAfterTheText", whole + "\n", KeptVerdict::LongerThanStated},
      {"TwoFilesInOne", whole + whole, KeptVerdict::LongerThanStated},
      {"OtherVersion", otherVersion, KeptVerdict::OtherVersion},
      {"LengthOverThe32Bits", [&] {
         std::string bytes = whole;
         // Ten digits fill the column exactly, yet the number is above 4294967295.
         const std::string big = Utf16Le(u"length=9999999999");
         bytes.replace(bytes.find(Utf16Le(u"length=")), big.size(), big);
         return bytes;
       }(), KeptVerdict::NotKeptText},
      // Other programs' files.
      {"Utf16TextWithAMark", "\xFF\xFE" + Utf16Le(u"Countora kept text? no, a letter"), KeptVerdict::NotKeptText},
      {"Utf16BigEndian", "\xFE\xFF" + whole.substr(2), KeptVerdict::NotKeptText},
      {"Utf8Text", "Countora kept text v=1 length=0000000003", KeptVerdict::NotKeptText},
      {"AProgram", std::string("MZ\x90\0\3\0\0\0", 8), KeptVerdict::NotKeptText},
      {"APicture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), KeptVerdict::NotKeptText},
      {"FullWidthDigitsInTheLength", [&] {
         std::string bytes = whole;
         // Fourteen bytes skip "length=", so the first digit becomes a full-width zero of the same
         // two bytes.
         bytes.replace(bytes.find(Utf16Le(u"length=")) + 14, 2, Utf16Le(u"\uff10"));
         return bytes;
       }(), KeptVerdict::NotKeptText},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::uint64_t bytesRead = 0;
    std::size_t at = 0;
    const KeptFile file = ReadKeptFile(row.bytes.size(), [&](char* into, std::size_t n) {
      bytesRead += n;
      if (n > row.bytes.size() - at) return false;
      row.bytes.copy(into, n, at);
      at += n;
      return true;
    });
    EXPECT_STREQ(KeptVerdictName(file.verdict), KeptVerdictName(row.verdict));
    EXPECT_TRUE(file.text.empty());
    // Refused requests count as well, so the reader must compare the stated length with the file's
    // size before asking for the text.
    EXPECT_LE(bytesRead, row.bytes.size());
  }
}

TEST(KeptText, TruncatedAtAnyByteIsNeverWhole) {
  const std::string whole = KeptFileBytes(u"\u3042\u3044\u3046 kept", {0, 3, 0});
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    const KeptFile file = ParseKeptFile(std::string_view(whole).substr(0, cut));
    EXPECT_EQ(file.verdict, cut == 0 ? KeptVerdict::Empty : KeptVerdict::Truncated) << "cut at " << cut;
  }
}

TEST(KeptText, AReaderThatFailsIsReadFailed) {
  const std::string whole = KeptFileBytes(u"abcdef", {});
  std::size_t reads = 0;
  // The size promises a full file and the first read succeeds, so the failure of a later read must
  // give ReadFailed, not Truncated.
  const KeptFile file = ReadKeptFile(whole.size(), [&](char* into, std::size_t n) {
    if (++reads > 1) return false;  // the file shrank after its size was taken
    whole.copy(into, n);
    return true;
  });
  EXPECT_EQ(file.verdict, KeptVerdict::ReadFailed);
}

TEST(KeptText, ThreeHundredMegabyteFilesAreRefusedAfterTheHeader) {
  const std::uint64_t size = std::uint64_t{300} << 20;
  // The random suffix keeps test runs at the same time from sharing one file.
  const std::filesystem::path path =
      std::filesystem::path(::testing::TempDir()) / ("kept-300mb-" + std::to_string(std::random_device{}()));
  struct Row {
    const char* name;
    std::string head;  // the file's first bytes; the rest is zeros (a sparse file)
    KeptVerdict verdict;
  };
  // The second head states a length that agrees with the 300 MB, so its refusal comes from a cap
  // on the length and not from missing bytes.
  const Row rows[] = {
      {"Zeros", "", KeptVerdict::NotKeptText},
      {"StatesALengthThatFitsTheSize",
       HeaderStating(u"", static_cast<std::uint32_t>((size - KeptHeaderBytes()) / 2)), KeptVerdict::TooLong},
      {"StatesAShortText", KeptFileHeader(u"", {}), KeptVerdict::LongerThanStated},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    {
      // The inner block closes the stream, so the head is on disk before the file is resized.
      // Truncating drops the file of the row before.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(row.head.data(), static_cast<std::streamsize>(row.head.size()));
    }
    std::filesystem::resize_file(path, size);
    const DiskRead read = ReadFromDisk(path);
    EXPECT_STREQ(KeptVerdictName(read.file.verdict), KeptVerdictName(row.verdict));
    // The verdict must come from the size and the header alone, with none of the text read.
    EXPECT_LE(read.bytesRead, KeptHeaderBytes());
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace core
