// Detection, the opener's UTF-8 rule, decoding and the clean-up of the decoded text.
#include "core/text_open.h"

#include <utility>

#include "core/decode.h"
#include "core/encoding_detect.h"
#include "core/line_breaks.h"

namespace core {
namespace {

Encoding ChooseDecoding(std::string_view bytes, const std::string& detected) {
  if (bytes.empty()) return Encoding::None;
  // Detection sees only the first 1000 bytes; the whole file's validity as UTF-8 overrides a
  // guess of a legacy code that ASCII-only openings produce.
  if ((detected == "SJIS" || detected == "EUC") && IsMultibyteUtf8(bytes)) return Encoding::Utf8;
  return EncodingFromCode(detected);
}

LineBreakKind KindOf(const OpenedScan& scan) {
  const int kinds = int{scan.crLf > 0} + int{scan.loneCrs > 0} + int{scan.loneLfs > 0};
  if (kinds > 1) return LineBreakKind::Mixed;
  if (scan.crLf > 0) return LineBreakKind::CrLf;
  if (scan.loneLfs > 0) return LineBreakKind::Lf;
  return scan.loneCrs > 0 ? LineBreakKind::Cr : LineBreakKind::None;
}

// One pass finds what the clean-up will do and the figures it will leave; a text with no NUL
// and no lone break (the common CR LF file) is then left as it is.
bool Scan(std::u16string_view text, OpenedText& opened) {
  const OpenedScan scan = ScanOpenedText(text);
  opened.lineBreaks = KindOf(scan);
  opened.stats = scan.stats;
  return scan.nuls != 0 || scan.loneCrs != 0 || scan.loneLfs != 0;
}

OpenedText DecodeAndClean(std::string bytes, std::string detected, Encoding used) {
  OpenedText opened;
  opened.detected = std::move(detected);
  opened.used = used;
  if (opened.used == Encoding::None) return opened;
  std::u16string text = Decode(opened.used, bytes).text;
  if (!Scan(text, opened)) {
    std::string().swap(bytes);
    opened.text = std::move(text);
    return opened;
  }
  // A text whose buffer has no room for its widened breaks would be copied, and the copy and
  // the text would be held at once. In Shift_JIS, EUC-JP and UTF-8 the decoders read a CR or
  // LF byte after a bad lead again as that character, so a lone break byte is a lone break of
  // the text: there the breaks are widened in the bytes instead, which take at most as much
  // room as the text, and the bytes are decoded again.
  const bool breaksAreBytes = opened.used == Encoding::ShiftJis ||
                              opened.used == Encoding::EucJp || opened.used == Encoding::Utf8;
  bool normalized = false;
  if (breaksAreBytes) {
    normalized = NormalizeOpenedTextInPlace(text);
    if (!normalized) {
      std::u16string().swap(text);
      bytes = NormalizeLineBreakBytes(std::move(bytes));
      text = Decode(opened.used, bytes).text;
    }
  }
  std::string().swap(bytes);
  opened.text = normalized ? std::move(text) : NormalizeOpenedText(std::move(text));
  return opened;
}

}  // namespace

OpenedText DecodeOpenedFile(std::string_view bytes) {
  OpenedText opened;
  opened.detected = fDetectEncoding(bytes);
  opened.used = ChooseDecoding(bytes, opened.detected);
  if (opened.used == Encoding::None) return opened;
  std::u16string text = Decode(opened.used, bytes).text;
  opened.text = Scan(text, opened) ? NormalizeOpenedText(std::move(text)) : std::move(text);
  return opened;
}

OpenedText DecodeOpenedBuffer(std::string bytes) {
  std::string detected = fDetectEncoding(bytes);
  const Encoding used = ChooseDecoding(bytes, detected);
  return DecodeAndClean(std::move(bytes), std::move(detected), used);
}

OpenedText DecodeOpenedBufferAs(std::string bytes, Encoding encoding) {
  std::string detected = fDetectEncoding(bytes);
  const Encoding used = bytes.empty() ? Encoding::None : encoding;
  return DecodeAndClean(std::move(bytes), std::move(detected), used);
}

}  // namespace core
