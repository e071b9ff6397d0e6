// Detection and the opener on any bytes: detection names one of the codes, each scorer stays
// in its range, the two ways of opening give the same text, and that text holds no NUL and no
// lone CR or LF.
#include <string>

#include "core/encoding_detect.h"
#include "core/text_open.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::ExactBytes bytes(data, size);
  const std::string detected = core::fDetectEncoding(bytes.View());
  FUZZ_CHECK(detected == "SJIS" || detected == "JIS" || detected == "EUC" || detected == "UTF8" ||
             detected == "UTF7" || detected == "UNICODE" || (detected.empty() && size == 0));
  // Detection reads the first 1000 bytes and five of lookahead, no more.
  if (size > 1005) {
    const fuzz::ExactBytes head(data, 1005);
    FUZZ_CHECK(core::fDetectEncoding(head.View()) == detected);
  }
  // A sequence that starts at `a` and ends past it still scores whole, so a score can pass 100
  // a little (tests/fuzz/corpus/open_fuzz/utf8-score-past-100); it is never negative.
  const std::size_t a = size == 0 ? 0 : data[0] * 8u;
  for (auto score : {core::fScoreJIS, core::fScoreUnicode, core::fScoreUTF8, core::fScoreUTF7,
                     core::fScoreSJIS, core::fScoreEUC}) {
    FUZZ_CHECK(score(bytes.View(), a) >= 0);
  }

  const core::OpenedText opened = core::DecodeOpenedFile(bytes.View());
  const core::OpenedText buffered = core::DecodeOpenedBuffer(std::string(bytes.View()));
  FUZZ_CHECK(opened.detected == detected && buffered.detected == detected);
  FUZZ_CHECK(opened.used == buffered.used);
  FUZZ_CHECK(opened.text == buffered.text);
  FUZZ_CHECK(opened.text.find(u'\0') == std::u16string::npos);
  FUZZ_CHECK(fuzz::HasOnlyCrLfBreaks(opened.text));
  return 0;
}
