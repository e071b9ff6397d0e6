// Reading the clipboard's Unicode text block.
#include "core/clipboard_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

struct BlockRow {
  const char* name;
  std::vector<unsigned char> block;  // exactly the block's bytes, so an overrun shows
  std::u16string text;
};

TEST(ClipboardBlockText, ReadsEachRow) {
  const std::vector<BlockRow> rows = {
      {"Empty", {}, u""},
      {"LoneOddByteIgnored", {0x41}, u""},
      {"TextWithItsNul", {0x41, 0x00, 0x42, 0x00, 0x00, 0x00}, u"AB"},
      {"NoNulKeptWhole", {0x41, 0x00, 0x42, 0x00}, u"AB"},
      {"BlockLargerThanTextCutAtFirstNul", {0x41, 0x00, 0x00, 0x00, 0x42, 0x00, 0x43, 0x00}, u"A"},
      {"LeadingNulGivesEmpty", {0x00, 0x00, 0x41, 0x00}, u""},
      {"OddLastByteIgnored", {0x41, 0x00, 0x42, 0x00, 0x43}, u"AB"},
      // Units are little-endian; a NUL byte inside a unit is not a NUL unit.
      {"JapaneseUnits", {0x42, 0x30, 0x00, 0x4E, 0x00, 0x30}, u"\u3042\u4E00\u3000"},
      {"SurrogatePairKept", {0x3D, 0xD8, 0x00, 0xDE}, u"\U0001F600"},
      // No line break is changed here; the text area's entry does that.
      {"LineBreaksAsTheyCame", {0x0A, 0x00, 0x0D, 0x00, 0x0D, 0x00, 0x0A, 0x00}, u"\n\r\r\n"},
  };
  for (const BlockRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ClipboardBlockText(row.block.data(), row.block.size()), row.text);
  }
}

}  // namespace
}  // namespace core
