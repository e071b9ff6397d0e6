// Real text: a Japanese sample of a dozen lines (kanji, kana, half-width katakana, symbols of
// the NEC and IBM extensions, CR LF and LF) is kept as UTF-8, converted to each encoding at
// test time, decoded, and written back as UTF-8, which must give the sample byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "core/decode.h"
#include "tests/core/decoder_test_support.h"
#include "tests/core/iconv_reference.h"

namespace core {
namespace {

std::string ReadSample() {
  std::ifstream file(COUNTORA_TEST_DATA_DIR "/text/sample_ja.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string ConvertWithIconv(const char* to, const std::string& utf8) {
  const IconvReference iconv(to, "UTF-8");
  if (!iconv.IsOpen()) return {};
  return iconv.Convert(utf8).value_or(std::string());
}

// glibc's ISO-2022-JP has neither half-width katakana nor code page 932's mapping, so the
// ISO-2022-JP twin is made from the EUC-JP one: each run of a set behind its escape, the
// bytes less 0x80.
std::string EucJpToIso2022Jp(const std::string& euc) {
  std::string iso;
  std::string designation = "\x1B(B";
  auto designate = [&](const char* escape) {
    if (designation != escape) iso += escape;
    designation = escape;
  };
  for (std::size_t i = 0; i < euc.size(); ++i) {
    const auto byte = static_cast<unsigned char>(euc[i]);
    std::size_t length = 1;
    if (byte < 0x80) {
      designate("\x1B(B");
    } else if (byte == 0x8E) {
      designate("\x1B(I");
      ++i;
    } else if (byte == 0x8F) {
      designate("\x1B$(D");
      ++i;
      length = 2;
    } else {
      designate("\x1B$B");
      length = 2;
    }
    for (std::size_t j = 0; j < length; ++j) iso += static_cast<char>(euc[i + j] & 0x7F);
    i += length - 1;
  }
  designate("\x1B(B");
  return iso;
}

TEST(DecoderRealText, EachEncodingDecodesToTheUtf8Sample) {
  const std::string sample = ReadSample();
  ASSERT_GT(sample.size(), 500u) << "tests/data/text/sample_ja.txt is missing";
  const std::string sjis = ConvertWithIconv("CP932", sample);
  const std::string euc = ConvertWithIconv("EUC-JP-MS", sample);
  const std::string utf16 = ConvertWithIconv("UTF-16LE", sample);
  const std::string utf7 = ConvertWithIconv("UTF-7", sample);
  ASSERT_FALSE(sjis.empty() || euc.empty() || utf16.empty() || utf7.empty());
  ASSERT_NE(euc.find('\x8E'), std::string::npos) << "the sample lost its half-width katakana";
  ASSERT_NE(euc.find('\x8F'), std::string::npos) << "the sample lost its JIS X 0212 kanji";

  const struct {
    const char* name;
    Encoding encoding;
    const char* bom;
    std::string bytes;
  } twins[] = {
      {"Shift_JIS", Encoding::ShiftJis, "", sjis},
      {"EUC-JP", Encoding::EucJp, "", euc},
      {"ISO-2022-JP", Encoding::Jis, "", EucJpToIso2022Jp(euc)},
      {"UTF-8", Encoding::Utf8, "", sample},
      {"UTF-8 with BOM", Encoding::Utf8, "\xEF\xBB\xBF", sample},
      {"UTF-7", Encoding::Utf7, "", utf7},
      {"UTF-16LE", Encoding::Utf16Le, "", utf16},
      {"UTF-16LE with BOM", Encoding::Utf16Le, "\xFF\xFE", utf16},
  };
  for (const auto& twin : twins) {
    // Once, and repeated past the decoders' block size, so that blocks end inside the text.
    for (const std::size_t copies : {std::size_t{1}, 1 + 3 * kDecodeBlockBytes / sample.size()}) {
      SCOPED_TRACE(std::string(twin.name) + ", " + std::to_string(copies) + " copies");
      std::string bytes = twin.bom;
      std::string expected;
      for (std::size_t i = 0; i < copies; ++i) {
        bytes += twin.bytes;
        expected += sample;
      }
      const DecodeResult decoded = DecodeExact(twin.encoding, bytes);
      EXPECT_EQ(decoded.firstErrorOffset, kNoDecodeError);
      const std::string utf8 = EncodeUtf8(decoded.text);
      const auto mismatch =
          std::mismatch(utf8.begin(), utf8.end(), expected.begin(), expected.end());
      EXPECT_TRUE(utf8 == expected) << "first difference at byte " << mismatch.first - utf8.begin();
    }
  }
}

}  // namespace
}  // namespace core
