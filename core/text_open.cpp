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

}  // namespace

OpenedText DecodeOpenedFile(std::string_view bytes) {
  OpenedText opened;
  opened.detected = fDetectEncoding(bytes);
  opened.used = ChooseDecoding(bytes, opened.detected);
  if (opened.used == Encoding::None) return opened;
  opened.text = NormalizeOpenedText(Decode(opened.used, bytes).text);
  return opened;
}

OpenedText DecodeOpenedBuffer(std::string bytes) {
  OpenedText opened;
  opened.detected = fDetectEncoding(bytes);
  opened.used = ChooseDecoding(bytes, opened.detected);
  if (opened.used == Encoding::None) return opened;
  std::u16string text = Decode(opened.used, bytes).text;
  std::string().swap(bytes);
  opened.text = NormalizeOpenedText(std::move(text));
  return opened;
}

}  // namespace core
