// The details figures of a file read a block at a time against opening and measuring it
// whole, on every sample file at every block size the fuzz targets use.
#include "core/stream_details.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/text_open.h"

namespace core {
namespace {

void ExpectStreamedAsWhole(const std::string& bytes, Encoding forced, std::size_t maxListed) {
  const OpenedText opened = forced == Encoding::None ? DecodeOpenedBuffer(bytes) : DecodeOpenedBufferAs(bytes, forced);
  ManuscriptFormat format;
  format.columns = 17;
  const TextFigures whole = MeasureCountedText(opened.text, opened.stats, format);
  const MissingChars missing = FindMissingChars(opened.text, maxListed);
  for (std::size_t block = 1; block <= 64; ++block) {
    SCOPED_TRACE("blocks of " + std::to_string(block));
    DetailsReader reader(forced, format, maxListed, block);
    // Handed over in pieces that are not the blocks.
    const std::size_t piece = block * 5 % 61 + 1;
    for (std::size_t at = 0; at < bytes.size(); at += piece) reader.Add(std::string_view(bytes).substr(at, piece));
    const StreamedDetails d = reader.Finish();
    ASSERT_EQ(d.detected, opened.detected);
    ASSERT_EQ(d.used, opened.used);
    ASSERT_EQ(d.lineBreaks, opened.lineBreaks);
    const TextFigures& f = d.figures;
    ASSERT_EQ(f.stats, opened.stats);
    ASSERT_EQ(f.utf8Bytes, whole.utf8Bytes);
    ASSERT_EQ(f.utf16Bytes, whole.utf16Bytes);
    ASSERT_EQ(f.fullWidth, whole.fullWidth);
    ASSERT_EQ(f.halfWidth, whole.halfWidth);
    ASSERT_EQ(f.manuscript.rows, whole.manuscript.rows);
    ASSERT_EQ(f.withoutRuby, whole.withoutRuby);
    ASSERT_EQ(f.graphemes, whole.graphemes);
    ASSERT_EQ(d.missing.distinct, missing.distinct);
    ASSERT_EQ(d.missing.occurrences, missing.occurrences);
    ASSERT_EQ(d.missing.listed.size(), missing.listed.size());
    for (std::size_t i = 0; i < missing.listed.size(); ++i) {
      ASSERT_EQ(d.missing.listed[i].codePoint, missing.listed[i].codePoint);
      ASSERT_EQ(d.missing.listed[i].firstOffset, missing.listed[i].firstOffset);
      ASSERT_EQ(d.missing.listed[i].count, missing.listed[i].count);
      ASSERT_EQ(d.missing.listed[i].line, missing.listed[i].line);
      ASSERT_EQ(d.missing.listed[i].column, missing.listed[i].column);
    }
  }
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DetailsReader, EverySampleFileAsOpenedWhole) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(COUNTORA_TEST_DATA_DIR)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    ExpectStreamedAsWhole(ReadBytes(entry.path()), Encoding::None, static_cast<std::size_t>(-1));
    ++files;
  }
  EXPECT_GT(files, 0) << "tests/data is missing";
}

// What the clean-up and the UTF-8 rule decide, with a break, a NUL or a sequence at every
// place of the blocks: lone and mixed breaks, NULs, a Shift_JIS guess that the whole file
// overrules as UTF-8 (and one it does not), a byte-order mark, a chosen decoder, no bytes.
TEST(DetailsReader, CleanUpAndTheUtf8RuleAsOpenedWhole) {
  const std::string ascii(1100, 'a');  // past detection's first 1000 bytes
  const struct {
    const char* name;
    std::string bytes;
    Encoding forced;
  } cases[] = {
      {"LoneBreaksAndNuls", "a\rb\nc\r\n\r\r\n\n" + std::string(1, '\0') + "d\r", Encoding::None},
      {"Utf8AfterAsciiOpening", ascii + "\xE6\x97\xA5\xE6\x9C\xAC\r\n\xF0\xA0\xAE\xB7|\xE6\xBC\xA2\xE3\x80\x8A"
                                        "\xE3\x81\x8B\xE3\x80\x8B",
       Encoding::None},
      {"ShiftJisAfterAsciiOpening", ascii + "\x93\xFA\x96\x7B\r\n\x8A\xBF\x81\x73\x82\xA9\x81\x74\x87\x40", Encoding::None},
      {"ByteOrderMark", "\xEF\xBB\xBF" "a\r\nb", Encoding::None},
      {"ChosenDecoder", "\x93\xFA\x96\x7B\r\n\xE2\x80\x94", Encoding::ShiftJis},
      {"Utf16", std::string("\xFF\xFE" "a\0\r\0\n\0\x42\xD8\xB7\xDF", 12), Encoding::None},
      {"Empty", "", Encoding::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectStreamedAsWhole(c.bytes, c.forced, static_cast<std::size_t>(-1));
    ExpectStreamedAsWhole(c.bytes, c.forced, 1);
  }
}

}  // namespace
}  // namespace core
