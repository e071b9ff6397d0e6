// The one place that picks a decoder for an encoding.
#include "core/decode.h"

namespace core {

DecodeResult Decode(Encoding encoding, std::string_view bytes) {
  switch (encoding) {
    case Encoding::EucJp: return DecodeEucJp(bytes);
    case Encoding::Jis: return DecodeIso2022Jp(bytes);
    case Encoding::Utf8: return DecodeUtf8(bytes);
    case Encoding::Utf7: return DecodeUtf7(bytes);
    case Encoding::Utf16Le: return DecodeUtf16Le(bytes);
    case Encoding::ShiftJis:
    case Encoding::None: break;
  }
  // Shift_JIS and the empty code are code page 932, whatever the system's code page.
  return DecodeShiftJis(bytes);
}

}  // namespace core
