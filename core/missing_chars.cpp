// The list of characters code page 932 cannot hold. Most units are held, so the scan tests
// sixteen at a time against the membership bytes and looks closer only at blocks that hold
// one that is not. Line and column are followed by a cursor that moves forward only, so a text
// of one long line with many different characters stays linear.
#include "core/missing_chars.h"

#include <memory>
#include <utility>

#include "core/cp932_membership.h"
#include "core/text_details_kernel.h"
#include "core/utf16.h"

namespace core {
namespace {


// Code point to its index in the list (or kUnlisted), by open addressing.
class CharIndex {
 public:
  static constexpr std::int32_t kUnlisted = -1;

  // The value slot of c, inserted (and isNew set) when c was not there.
  std::int32_t* Find(char32_t c, bool& isNew) {
    if ((used_ + 1) * 2 > keys_.size()) Grow();
    std::size_t slot = Hash(c) & (keys_.size() - 1);
    while (keys_[slot] != kEmpty) {
      if (keys_[slot] == c) {
        isNew = false;
        return &values_[slot];
      }
      slot = (slot + 1) & (keys_.size() - 1);
    }
    keys_[slot] = c;
    ++used_;
    isNew = true;
    return &values_[slot];
  }

 private:
  static constexpr char32_t kEmpty = 0xFFFFFFFF;
  static std::size_t Hash(char32_t c) { return (static_cast<std::size_t>(c) * 0x9E3779B1u) >> 7; }

  void Grow() {
    std::vector<char32_t> keys(keys_.empty() ? 64 : keys_.size() * 2, kEmpty);
    std::vector<std::int32_t> values(keys.size(), 0);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (keys_[i] == kEmpty) continue;
      std::size_t slot = Hash(keys_[i]) & (keys.size() - 1);
      while (keys[slot] != kEmpty) slot = (slot + 1) & (keys.size() - 1);
      keys[slot] = keys_[i];
      values[slot] = values_[i];
    }
    keys_.swap(keys);
    values_.swap(values);
  }

  std::vector<char32_t> keys_;
  std::vector<std::int32_t> values_;
  std::size_t used_ = 0;
};

// Line and column of a character start, moving forward from the last one asked. The text
// comes a piece at a time: `base` is where the piece starts, and it is never cut inside a CR LF
// or a pair.
class PositionCursor {
 public:
  void AdvanceTo(std::u16string_view piece, std::size_t base, std::size_t target) {
    const char16_t* p = piece.data() - base;
    const std::size_t size = base + piece.size();
    std::size_t i = at_;
    while (i < target) {
      const char16_t u = p[i];
      if (u == u'\r' && i + 1 < size && p[i + 1] == u'\n') {
        ++line_;
        column_ = 1;
        i += 2;
      } else if (IsHighSurrogate(u) && i + 1 < size && IsLowSurrogate(p[i + 1])) {
        ++column_;
        i += 2;
      } else {
        ++column_;
        ++i;
      }
    }
    at_ = i;
  }
  // To the piece's end: its line breaks counted without a branch, and only the columns after
  // the last walked.
  void AdvanceToEnd(std::u16string_view piece, std::size_t base) {
    const char16_t* p = piece.data() - base;
    const std::size_t size = base + piece.size();
    std::int64_t breaks = 0;
    for (std::size_t k = at_ + 1; k < size; ++k) breaks += static_cast<int>(p[k] == u'\n') & static_cast<int>(p[k - 1] == u'\r');
    if (breaks > 0) {
      std::size_t lastLf = size - 1;
      while (!(p[lastLf] == u'\n' && p[lastLf - 1] == u'\r')) --lastLf;
      line_ += breaks;
      column_ = 1;
      at_ = lastLf + 1;
    }
    AdvanceTo(piece, base, size);
  }
  [[nodiscard]] std::int64_t Line() const { return line_; }
  [[nodiscard]] std::int64_t Column() const { return column_; }

 private:
  std::size_t at_ = 0;  // always a character start
  std::int64_t line_ = 1;
  std::int64_t column_ = 1;
};

}  // namespace

struct MissingCharsStream::Walk {
  explicit Walk(std::size_t limit) : maxListed(limit) {}

  // piece, which starts `base` units into the text and cuts no CR LF or pair. `last`: no piece
  // follows, so the cursor need not reach its end.
  void Scan(std::u16string_view piece, std::size_t base, bool last) {
    const std::uint8_t* const held = detail::Cp932HeldBytes();
    const char16_t* const p = piece.data();
    const std::size_t size = piece.size();
    auto note = [&](char32_t c, std::size_t at, std::size_t units) {
      ++result.occurrences;
      bool isNew = false;
      std::int32_t* slot = index.Find(c, isNew);
      if (isNew) {
        ++result.distinct;
        if (result.listed.size() >= maxListed) {
          *slot = CharIndex::kUnlisted;
          return;
        }
        cursor.AdvanceTo(piece, base, base + at);
        *slot = static_cast<std::int32_t>(result.listed.size());
        result.listed.push_back(MissingChar{c, base + at, units, 0, cursor.Line(), cursor.Column()});
      }
      if (*slot != CharIndex::kUnlisted) ++result.listed[static_cast<std::size_t>(*slot)].count;
    };
    auto isHeld = [held](char16_t u) { return held[u] != 0; };

    constexpr std::size_t kBlock = 16;
    std::size_t i = 0;
    while (i < size) {
      if (size - i >= kBlock) {
        // Four chains of ANDs, not one: the loads are what limits the scan, not the wait for
        // the unit before.
        unsigned all[4] = {1, 1, 1, 1};
        for (std::size_t j = 0; j < kBlock; j += 4) {
          all[0] &= held[p[i + j]];
          all[1] &= held[p[i + j + 1]];
          all[2] &= held[p[i + j + 2]];
          all[3] &= held[p[i + j + 3]];
        }
        if (((all[0] & all[1]) & (all[2] & all[3])) != 0) {
          i += kBlock;
          continue;
        }
      }
      // Unit by unit to the block's end; a pair may reach one unit past it.
      const std::size_t blockEnd = size - i >= kBlock ? i + kBlock : size;
      while (i < blockEnd) {
        const char16_t u = p[i];
        if (isHeld(u)) {
          ++i;
        } else if (IsHighSurrogate(u) && i + 1 < size && IsLowSurrogate(p[i + 1])) {
          note(PairCodePoint(u, p[i + 1]), i, 2);
          i += 2;
        } else {
          note(u, i, 1);
          ++i;
        }
      }
    }
    // Only while a character may still be listed does its line need the way there.
    if (!last && result.listed.size() < maxListed) cursor.AdvanceToEnd(piece, base);
  }

  std::size_t maxListed;
  MissingChars result;
  CharIndex index;
  PositionCursor cursor;
};

MissingCharsStream::MissingCharsStream(std::size_t maxListed) : walk_(std::make_unique<Walk>(maxListed)) {}

MissingCharsStream::~MissingCharsStream() = default;

void MissingCharsStream::Add(std::u16string_view piece) {
  if (piece.empty()) return;
  std::u16string_view units = piece;
  if (!kept_.empty()) {
    kept_.append(piece);
    units = kept_;
  }
  // A CR or a high surrogate at the end waits for what follows it.
  const char16_t end = units.back();
  const std::size_t scanned = end == u'\r' || IsHighSurrogate(end) ? units.size() - 1 : units.size();
  walk_->Scan(units.substr(0, scanned), offset_, false);
  offset_ += scanned;
  std::u16string rest(units.substr(scanned));
  kept_.swap(rest);
}

MissingChars MissingCharsStream::Finish() {
  walk_->Scan(kept_, offset_, true);
  kept_.clear();
  return std::move(walk_->result);
}

MissingChars FindMissingChars(std::u16string_view text, std::size_t maxListed) {
  MissingCharsStream::Walk walk(maxListed);
  walk.Scan(text, 0, true);
  return std::move(walk.result);
}

std::size_t FindOccurrence(std::u16string_view text, char32_t codePoint, std::size_t from) {
  const std::u16string needle = CodePointText(codePoint);
  const bool lone = IsSurrogate(codePoint);
  auto matchesAt = [&](std::size_t k) {
    if (!lone) return true;
    if (IsHighSurrogate(text[k])) return k + 1 >= text.size() || !IsLowSurrogate(text[k + 1]);
    return k == 0 || !IsHighSurrogate(text[k - 1]);
  };
  auto search = [&](std::size_t begin, std::size_t end) -> std::size_t {
    for (std::size_t k = text.find(needle, begin); k != std::u16string_view::npos && k < end;
         k = text.find(needle, k + 1)) {
      if (matchesAt(k)) return k;
    }
    return std::u16string_view::npos;
  };
  if (from > text.size()) from = text.size();
  const std::size_t after = search(from, text.size());
  return after != std::u16string_view::npos ? after : search(0, from);
}

std::string FormatCodePoint(char32_t codePoint) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char32_t v = codePoint; v != 0 || hex.size() < 4; v >>= 4) hex.insert(hex.begin(), kDigits[v & 0xF]);
  return "U+" + hex;
}

std::u16string CodePointText(char32_t codePoint) {
  if (codePoint < 0x10000) return std::u16string(1, static_cast<char16_t>(codePoint));
  const char32_t v = codePoint - 0x10000;
  return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

}  // namespace core
