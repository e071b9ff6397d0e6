// Writing and reading the kept-text file's header, and the checks that refuse a torn file.
#include "core/kept_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/crc32.h"

namespace core {
namespace {

// The header line; '#' marks a decimal digit, '%' a hexadecimal one (upper case).
constexpr char kTemplate[] =
    "Countora kept text v=# length=########## crc=%%%%%%%% anchor=########## caret=########## "
    "top=##########\r\n";
constexpr std::size_t kTemplateUnits = sizeof kTemplate - 1;
constexpr std::size_t kHeaderBytes = 2 + 2 * kTemplateUnits;

enum class Field { Version, Length, Crc, Anchor, Caret, Top };

// The offset of each field's first column in the template and its width.
struct FieldSpan {
  std::size_t at;
  std::size_t width;
};
FieldSpan SpanOf(Field field) {
  const std::string_view t(kTemplate, kTemplateUnits);
  const char* names[] = {"v=", "length=", "crc=", "anchor=", "caret=", "top="};
  const std::string_view name = names[static_cast<int>(field)];
  const std::size_t at = t.find(std::string(" ") + std::string(name)) + 1 + name.size();
  std::size_t end = at;
  while (end < t.size() && (t[end] == '#' || t[end] == '%')) ++end;
  return {at, end - at};
}

void PutNumber(std::string& line, Field field, std::uint32_t value, bool hex) {
  const FieldSpan span = SpanOf(field);
  for (std::size_t i = span.width; i-- > 0;) {
    const unsigned digit = hex ? value % 16 : value % 10;
    line[span.at + i] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    value = hex ? value / 16 : value / 10;
  }
}

// The field's value, or false when a column is not a digit of its kind or the value does not
// fit 32 bits.
bool GetNumber(std::string_view line, Field field, bool hex, std::uint32_t& value) {
  const FieldSpan span = SpanOf(field);
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < span.width; ++i) {
    const char c = line[span.at + i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
    v = v * (hex ? 16 : 10) + digit;
  }
  if (v > 0xFFFFFFFFu) return false;
  value = static_cast<std::uint32_t>(v);
  return true;
}

bool HostIsLittleEndian() {
  const std::uint16_t one = 1;
  unsigned char first = 0;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

// Feeds the text's UTF-16LE bytes to `take`, in pieces, whatever the host's byte order.
template <typename Take>
void ForEachLittleEndianPiece(std::u16string_view text, Take&& take) {
  if (HostIsLittleEndian()) {
    take(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return;
  }
  constexpr std::size_t kUnits = 1 << 15;
  std::vector<char> piece(2 * kUnits);
  for (std::size_t at = 0; at < text.size(); at += kUnits) {
    const std::size_t n = std::min(kUnits, text.size() - at);
    for (std::size_t i = 0; i < n; ++i) {
      piece[2 * i] = static_cast<char>(text[at + i] & 0xFF);
      piece[2 * i + 1] = static_cast<char>(text[at + i] >> 8);
    }
    take(piece.data(), 2 * n);
  }
}

// Whether `units` (the header's columns read so far) can still become a header of ours:
// the fixed columns match and each field column holds a character of its kind.
bool MatchesTemplateSoFar(std::string_view units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char want = kTemplate[i];
    const char c = units[i];
    if (want == '#') {
      if (c < '0' || c > '9') return false;
    } else if (want == '%') {
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    } else if (c != want) {
      return false;
    }
  }
  return true;
}

// The header's bytes after the mark as ASCII columns; a unit above U+007F becomes '\x01',
// which matches no column.
std::string HeaderColumns(const char* bytes, std::size_t byteCount) {
  std::string columns;
  for (std::size_t i = 0; i + 1 < byteCount; i += 2) {
    const unsigned lo = static_cast<unsigned char>(bytes[i]);
    const unsigned hi = static_cast<unsigned char>(bytes[i + 1]);
    columns += (hi == 0 && lo < 0x80) ? static_cast<char>(lo) : '\x01';
  }
  return columns;
}

KeptFile Verdict(KeptVerdict verdict) {
  KeptFile file;
  file.verdict = verdict;
  return file;
}

}  // namespace

std::size_t KeptHeaderBytes() { return kHeaderBytes; }

std::string KeptFileHeader(std::u16string_view text, const KeptPlace& place) {
  std::uint32_t crc = 0;
  ForEachLittleEndianPiece(text, [&](const char* p, std::size_t n) { crc = Crc32(crc, p, n); });
  std::string line(kTemplate, kTemplateUnits);
  PutNumber(line, Field::Version, kKeptTextVersion, false);
  PutNumber(line, Field::Length, static_cast<std::uint32_t>(text.size()), false);
  PutNumber(line, Field::Crc, crc, true);
  PutNumber(line, Field::Anchor, place.anchor, false);
  PutNumber(line, Field::Caret, place.caret, false);
  PutNumber(line, Field::Top, place.firstVisibleLine, false);
  std::string bytes("\xFF\xFE", 2);
  for (const char c : line) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

std::string KeptFileBytes(std::u16string_view text, const KeptPlace& place) {
  std::string bytes = KeptFileHeader(text, place);
  bytes.reserve(bytes.size() + 2 * text.size());
  ForEachLittleEndianPiece(text, [&](const char* p, std::size_t n) { bytes.append(p, n); });
  return bytes;
}

const char* KeptVerdictName(KeptVerdict verdict) {
  switch (verdict) {
    case KeptVerdict::Whole: return "Whole";
    case KeptVerdict::Empty: return "Empty";
    case KeptVerdict::NotKeptText: return "NotKeptText";
    case KeptVerdict::OtherVersion: return "OtherVersion";
    case KeptVerdict::Truncated: return "Truncated";
    case KeptVerdict::LongerThanStated: return "LongerThanStated";
    case KeptVerdict::TooLong: return "TooLong";
    case KeptVerdict::CrcMismatch: return "CrcMismatch";
    case KeptVerdict::ReadFailed: return "ReadFailed";
  }
  return "?";
}

KeptFile ReadKeptFile(std::uint64_t fileBytes, const ReadBytes& read, std::size_t pieceBytes) {
  if (fileBytes == 0) return Verdict(KeptVerdict::Empty);
  // The header, or as much of it as there is: enough to tell a torn file of ours from another.
  const std::size_t headBytes = static_cast<std::size_t>(std::min<std::uint64_t>(fileBytes, kHeaderBytes));
  std::string head(headBytes, '\0');
  if (!read(head.data(), headBytes)) return Verdict(KeptVerdict::ReadFailed);
  const bool markOk = headBytes < 2 ? static_cast<unsigned char>(head[0]) == 0xFF
                                    : head.compare(0, 2, "\xFF\xFE", 2) == 0;
  const std::string columns = headBytes > 2 ? HeaderColumns(head.data() + 2, headBytes - 2) : std::string();
  if (!markOk || !MatchesTemplateSoFar(columns)) return Verdict(KeptVerdict::NotKeptText);
  if (headBytes < kHeaderBytes) return Verdict(KeptVerdict::Truncated);

  std::uint32_t v = 0, length = 0, crc = 0;
  KeptPlace place;
  if (!GetNumber(columns, Field::Version, false, v) || !GetNumber(columns, Field::Length, false, length) ||
      !GetNumber(columns, Field::Crc, true, crc) || !GetNumber(columns, Field::Anchor, false, place.anchor) ||
      !GetNumber(columns, Field::Caret, false, place.caret) ||
      !GetNumber(columns, Field::Top, false, place.firstVisibleLine)) {
    return Verdict(KeptVerdict::NotKeptText);  // a field past 32 bits: not written by us
  }
  if (v != kKeptTextVersion) return Verdict(KeptVerdict::OtherVersion);
  if (length > kMaxKeptUnits) return Verdict(KeptVerdict::TooLong);
  const std::uint64_t wholeBytes = kHeaderBytes + std::uint64_t{2} * length;
  if (fileBytes < wholeBytes) return Verdict(KeptVerdict::Truncated);
  if (fileBytes > wholeBytes) return Verdict(KeptVerdict::LongerThanStated);

  // Only now, with the size known to be the header's, is the text's memory taken.
  KeptFile file;
  file.text.resize(length);
  // No bigger than the text: a short text takes no megabyte of buffer.
  const std::size_t pieceSize = std::min<std::size_t>(std::size_t{2} * length, pieceBytes & ~std::size_t{1});
  std::vector<char> piece(std::max<std::size_t>(2, pieceSize));
  std::uint32_t got = 0;
  for (std::size_t at = 0; at < length;) {
    const std::size_t units = std::min<std::size_t>(piece.size() / 2, length - at);
    if (!read(piece.data(), 2 * units)) return Verdict(KeptVerdict::ReadFailed);
    got = Crc32(got, piece.data(), 2 * units);
    for (std::size_t i = 0; i < units; ++i) {
      file.text[at + i] = static_cast<char16_t>(static_cast<unsigned char>(piece[2 * i]) |
                                                static_cast<unsigned char>(piece[2 * i + 1]) << 8);
    }
    at += units;
  }
  if (got != crc) return Verdict(KeptVerdict::CrcMismatch);
  place.anchor = std::min(place.anchor, length);
  place.caret = std::min(place.caret, length);
  file.place = place;
  file.verdict = KeptVerdict::Whole;
  return file;
}

KeptFile ParseKeptFile(std::string_view bytes) {
  std::size_t at = 0;
  return ReadKeptFile(bytes.size(), [&](char* into, std::size_t byteCount) {
    if (byteCount > bytes.size() - at) return false;
    std::memcpy(into, bytes.data() + at, byteCount);
    at += byteCount;
    return true;
  });
}

}  // namespace core
