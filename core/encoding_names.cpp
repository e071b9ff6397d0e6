// Encodings by the names users give them.
#include "core/encoding_names.h"

namespace core {
namespace {

// Maps encodings to display names and back; the lookup from a name tries each choosable encoding's
// code and display name through one case-blind comparison.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds A-Z alone, whatever the locale: 'S' becomes 's', while digits, '-', '_' and bytes from
    // 0x80 up must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view EncodingDisplayName(Encoding encoding) {
  switch (encoding) {
    case Encoding::ShiftJis: return "Shift_JIS";
    case Encoding::Jis: return "ISO-2022-JP";
    case Encoding::EucJp: return "EUC-JP";
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf7: return "UTF-7";
    case Encoding::Utf16Le: return "UTF-16LE";
    case Encoding::None: break;
  }
  // None, or a value outside the enumerators, ends here.
  return "";
}

Encoding EncodingFromName(std::string_view name) {
  for (Encoding e : kChoosableEncodings) {
    // The first match wins, so a name shared by two encodings would go to the earlier in
    // kChoosableEncodings.
    if (SameIgnoringCase(name, EncodingCode(e)) || SameIgnoringCase(name, EncodingDisplayName(e))) {
      return e;
    }
  }
  return Encoding::None;
}

}  // namespace core
