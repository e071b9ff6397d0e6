// The encodings a text file can be read in, and the codes that name them.
#pragma once

#include <string_view>

namespace core {

enum class Encoding { None, ShiftJis, Jis, EucJp, Utf8, Utf7, Utf16Le };

// "SJIS", "JIS", "EUC", "UTF8", "UTF7", "UNICODE", or "" for None.
[[nodiscard]] constexpr std::string_view EncodingCode(Encoding e) {
  switch (e) {
    case Encoding::ShiftJis: return "SJIS";
    case Encoding::Jis: return "JIS";
    case Encoding::EucJp: return "EUC";
    case Encoding::Utf8: return "UTF8";
    case Encoding::Utf7: return "UTF7";
    case Encoding::Utf16Le: return "UNICODE";
    case Encoding::None: break;
  }
  return "";
}

// The opener's choice: EUC, JIS, UTF8, UTF7 and UNICODE by name; anything else (SJIS, the
// empty code) is code page 932.
[[nodiscard]] constexpr Encoding EncodingFromCode(std::string_view code) {
  if (code == "EUC") return Encoding::EucJp;
  if (code == "JIS") return Encoding::Jis;
  if (code == "UTF8") return Encoding::Utf8;
  if (code == "UTF7") return Encoding::Utf7;
  if (code == "UNICODE") return Encoding::Utf16Le;
  return Encoding::ShiftJis;
}

}  // namespace core
