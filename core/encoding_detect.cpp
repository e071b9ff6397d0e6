// The six encoding scorers and the vote between them. Each scorer walks the window once and
// allocates nothing, so detection costs the same for a file of any size.
#include "core/encoding_detect.h"

#include <algorithm>
#include <array>

namespace core {
namespace {

// The scanned window: indices 0..last, with lookahead allowed up to the buffer's end.
struct Window {
  const unsigned char* data;
  std::size_t size;  // the whole buffer, for lookahead
  std::size_t last;  // the last scanned index

  unsigned char At(std::size_t i) const { return data[i]; }
  // True when the k bytes after index i exist in the buffer.
  bool Has(std::size_t i, std::size_t k) const { return size - 1 - i >= k; }
  std::size_t Scanned() const { return last + 1; }
};

Window MakeWindow(std::string_view bytes, std::size_t a) {
  return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
          std::min(a, bytes.size() - 1)};
}

bool InRange(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

// points * 100 / (2 * scanned), the nearest integer with an exact half going to the even one.
// Integers give the same answer as a double quotient rounded in the default mode.
std::int16_t ScoreFromPoints(std::int32_t points, std::size_t scanned) {
  const std::int64_t numerator = static_cast<std::int64_t>(points) * 100;
  const std::int64_t denominator = 2 * static_cast<std::int64_t>(scanned);
  std::int64_t quotient = numerator / denominator;
  const std::int64_t twiceRemainder = 2 * (numerator % denominator);
  if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) {
    ++quotient;
  }
  return static_cast<std::int16_t>(quotient);
}

bool IsContinuation(unsigned char b) { return InRange(b, 0x80, 0xBF); }

// True when the `count` bytes after index i exist and are UTF-8 continuation bytes.
bool ContinuationsFollow(const Window& w, std::size_t i, std::size_t count) {
  if (!w.Has(i, count)) return false;
  for (std::size_t k = 1; k <= count; ++k) {
    if (!IsContinuation(w.At(i + k))) return false;
  }
  return true;
}

// The UTF-7 base64 alphabet as values 0..63; -1 for every other byte, 0x80..0xFF included.
constexpr std::array<signed char, 256> MakeBase64Values() {
  std::array<signed char, 256> values{};
  for (auto& v : values) v = -1;
  const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int k = 0; k < 64; ++k) values[static_cast<unsigned char>(alphabet[k])] = static_cast<signed char>(k);
  return values;
}
constexpr std::array<signed char, 256> kBase64Values = MakeBase64Values();

}  // namespace

std::int16_t fScoreJIS(std::string_view bytes, std::size_t a) {
  if (bytes.empty()) return 0;
  const Window w = MakeWindow(bytes, a);
  std::int32_t points = 0;
  for (std::size_t i = 0; i <= w.last; ++i) {
    const unsigned char b = w.At(i);
    if (b == 0x1B) {
      if (w.Has(i, 2)) {
        const unsigned char second = w.At(i + 1);
        const unsigned char final = w.At(i + 2);
        const bool designation =
            (second == 0x28 && (final == 0x42 || final == 0x4A || final == 0x49)) ||
            (second == 0x24 && (final == 0x40 || final == 0x42 || final == 0x44));
        if (designation) return CertainScore;
      }
    } else if (b <= 0x7F) {
      ++points;
    }
  }
  return ScoreFromPoints(points, w.Scanned());
}

std::int16_t fScoreUnicode(std::string_view bytes, std::size_t a) {
  if (bytes.empty()) return 0;
  const Window w = MakeWindow(bytes, a);
  std::int32_t points = 0;
  std::size_t i = 0;
  while (i <= w.last) {
    if (!w.Has(i, 1)) {  // the odd last byte
      ++i;
      continue;
    }
    const unsigned char low = w.At(i);
    const unsigned char high = w.At(i + 1);
    if (low == 0xFF && high == 0xFE) return CertainScore;
    if (InRange(high, 0x34, 0x4D) || InRange(high, 0xA0, 0xD7) || InRange(high, 0xE0, 0xF7)) {
      // A high byte no Japanese UTF-16 text has: not UTF-16 at all.
      points = 0;
      break;
    }
    points += 4;
    i += 2;
  }
  return static_cast<std::int16_t>(ScoreFromPoints(points, w.Scanned()) / 2);
}

std::int16_t fScoreUTF8(std::string_view bytes, std::size_t a) {
  if (bytes.empty()) return 0;
  const Window w = MakeWindow(bytes, a);
  std::int32_t points = 0;
  for (std::size_t i = 0; i <= w.last; ++i) {
    const unsigned char b = w.At(i);
    if (b == 0xEF && w.Has(i, 2) && w.At(i + 1) == 0xBB && w.At(i + 2) == 0xBF) {
      return CertainScore;
    }
    // Sequence length by lead byte; the old five- and six-byte forms still count.
    std::size_t more = 0;
    if (b >= 0xFC) {
      more = 5;
    } else if (b >= 0xF8) {
      more = 4;
    } else if (b >= 0xF0) {
      more = 3;
    } else if (b >= 0xE0) {
      more = 2;
    } else if (b >= 0xC0) {
      more = 1;
    }
    if (more != 0) {
      if (ContinuationsFollow(w, i, more)) {
        points += static_cast<std::int32_t>(2 * (more + 1));
        i += more;
      }
    } else if (b <= 0x7F) {
      ++points;
    }
  }
  return ScoreFromPoints(points, w.Scanned());
}

std::int16_t fScoreUTF7(std::string_view bytes, std::size_t a) {
  if (bytes.empty()) return 0;
  const Window w = MakeWindow(bytes, a);
  std::int32_t points = 0;
  bool shift = false;
  std::int32_t run = 0;      // 1 after the plus sign, then one more per base64 character
  std::int32_t leftover = 0;  // bits left over after the last whole byte of the run so far
  std::int32_t mask = 0;      // 2^leftover - 1
  // leftover and mask outlive a run: they always describe the last base64 character seen.
  for (std::size_t i = 0; i <= w.last; ++i) {
    const unsigned char b = w.At(i);
    if (b == 0x2B && !shift) {
      shift = true;
      run = 1;
    } else if (b == 0x2D) {
      if (run == 0) {
        points += 1;  // an ordinary hyphen
      } else if (run == 1) {
        points += 4;  // "+-", an escaped plus sign
      } else {
        const std::int32_t value = kBase64Values[w.At(i - 1)];
        if ((value & mask) == 0 && leftover < 6 && run >= 4) points += 2 * run + 2;
      }
      run = 0;
      shift = false;
    } else if (shift) {
      if (kBase64Values[b] >= 0) {
        leftover = (6 * run) % 8;
        mask = (1 << leftover) - 1;
        ++run;
      } else {
        // The run ends unterminated; neither it nor this byte earns anything.
        run = 0;
        shift = false;
      }
    } else if (b <= 0x7F) {
      ++points;
    }
  }
  return ScoreFromPoints(points, w.Scanned());
}

std::int16_t fScoreSJIS(std::string_view bytes, std::size_t a) {
  if (bytes.empty()) return 0;
  const Window w = MakeWindow(bytes, a);
  std::int32_t points = 0;
  for (std::size_t i = 0; i <= w.last; ++i) {
    const unsigned char b = w.At(i);
    if (InRange(b, 0x81, 0x9F) || InRange(b, 0xE0, 0xEF)) {
      if (w.Has(i, 1)) {
        const unsigned char trail = w.At(i + 1);
        if (InRange(trail, 0x40, 0x7E) || InRange(trail, 0x80, 0xFC)) {
          points += 4;
          ++i;
        }
      }
    } else if (b == 0x00) {
      if (i % 2 == 0) ++points;  // NUL only counts where a UTF-16 high byte could not be
    } else if (b <= 0x7F || InRange(b, 0xA1, 0xDF)) {
      ++points;
    }
  }
  return ScoreFromPoints(points, w.Scanned());
}

std::int16_t fScoreEUC(std::string_view bytes, std::size_t a) {
  if (bytes.empty()) return 0;
  const Window w = MakeWindow(bytes, a);
  std::int32_t points = 0;
  for (std::size_t i = 0; i <= w.last; ++i) {
    const unsigned char b = w.At(i);
    if (b == 0x8E) {  // single shift 2: half-width katakana
      if (w.Has(i, 1) && InRange(w.At(i + 1), 0xA1, 0xDF)) {
        points += 4;
        i += 1;
      }
    } else if (b == 0x8F) {  // single shift 3: JIS X 0212
      if (w.Has(i, 2) && InRange(w.At(i + 1), 0xA1, 0xFE) && InRange(w.At(i + 2), 0xA1, 0xFE)) {
        points += 6;
        i += 2;
      }
    } else if (InRange(b, 0xA1, 0xFE)) {
      if (w.Has(i, 1) && InRange(w.At(i + 1), 0xA1, 0xFE)) {
        points += 4;
        i += 1;
      }
    } else if (b <= 0x7F) {
      ++points;
    }
  }
  return ScoreFromPoints(points, w.Scanned());
}

std::string fDetectEncoding(std::string_view bytes) {
  if (bytes.empty()) return std::string();
  const std::size_t a = std::min<std::size_t>(bytes.size() - 1, 999);
  const std::int16_t jis = fScoreJIS(bytes, a);
  if (jis == CertainScore) return "JIS";
  const std::int16_t unicode = fScoreUnicode(bytes, a);
  if (unicode == CertainScore) return "UNICODE";
  const std::int16_t utf8 = fScoreUTF8(bytes, a);
  if (utf8 == CertainScore) return "UTF8";
  const std::int16_t utf7 = fScoreUTF7(bytes, a);
  const std::int16_t sjis = fScoreSJIS(bytes, a);
  const std::int16_t euc = fScoreEUC(bytes, a);

  // The first code with the highest score wins, so a tie goes to the earlier one.
  struct Candidate {
    const char* code;
    std::int16_t score;
  };
  const Candidate candidates[] = {{"SJIS", sjis}, {"UNICODE", unicode}, {"JIS", jis},
                                  {"UTF7", utf7}, {"UTF8", utf8},       {"EUC", euc}};
  const Candidate* best = &candidates[0];
  for (const Candidate& c : candidates) {
    if (c.score > best->score) best = &c;
  }
  return best->code;
}

}  // namespace core
