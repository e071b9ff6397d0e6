// Reading a heading line: the limits written in it and the marks that begin a heading. Every
// form is matched at the start of a number (or of 約), so a line is read once, left to right.
#include <optional>

#include "core/sections.h"

namespace core {
namespace {

constexpr char16_t kJi = u'\u5B57';       // 字
constexpr char16_t kBun = u'\u6587';      // 文 (文字)
constexpr char16_t kYaku = u'\u7D04';     // 約

bool IsDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'\uFF10' && c <= u'\uFF19'); }
int DigitValue(char16_t c) { return c <= u'9' ? c - u'0' : c - u'\uFF10'; }
bool IsComma(char16_t c) { return c == u',' || c == u'\uFF0C'; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool IsRangeDash(char16_t c) {
  return c == u'\u301C' || c == u'\uFF5E' || c == u'-' || c == u'\uFF0D' || c == u'~';
}

bool At(std::u16string_view s, std::size_t i, std::u16string_view word) {
  return s.size() >= i && s.size() - i >= word.size() && s.compare(i, word.size(), word) == 0;
}

struct Number {
  std::int64_t value = 0;
  std::size_t end = 0;
  bool tooLarge = false;
};

// Digits from `i` (a digit), half- or full-width, with thousands commas: a comma continues the
// number only after a first group of one to three digits and before exactly three more.
Number ReadNumber(std::u16string_view s, std::size_t i) {
  Number n;
  std::size_t group = 0;
  bool grouped = false;
  auto take = [&n](char16_t c) {
    if (n.value > (kMaxSectionLimit - DigitValue(c)) / 10) n.tooLarge = true;
    if (!n.tooLarge) n.value = n.value * 10 + DigitValue(c);
  };
  while (i < s.size()) {
    if (IsDigit(s[i])) {
      take(s[i]);
      ++group;
      ++i;
      continue;
    }
    const bool groupFits = grouped ? group == 3 : group <= 3;
    if (IsComma(s[i]) && groupFits && i + 3 < s.size() && IsDigit(s[i + 1]) && IsDigit(s[i + 2]) &&
        IsDigit(s[i + 3]) && (i + 4 >= s.size() || !IsDigit(s[i + 4]))) {
      grouped = true;
      group = 0;
      ++i;
      continue;
    }
    break;
  }
  n.end = i;
  return n;
}

// 字 or 文字 at `i`: the index after it, or nothing.
std::optional<std::size_t> Unit(std::u16string_view s, std::size_t i) {
  if (i < s.size() && s[i] == kJi) return i + 1;
  if (i + 1 < s.size() && s[i] == kBun && s[i + 1] == kJi) return i + 2;
  return std::nullopt;
}

struct Match {
  SectionLimit limit;
  std::size_t start = 0;
  std::size_t end = 0;
};

constexpr std::u16string_view kWithin = u"\u4EE5\u5185";     // 以内
constexpr std::u16string_view kMade = u"\u307E\u3067";       // まで
constexpr std::u16string_view kNai = u"\u5185";              // 内
constexpr std::u16string_view kMiman = u"\u672A\u6E80";      // 未満
constexpr std::u16string_view kIjou = u"\u4EE5\u4E0A";       // 以上
constexpr std::u16string_view kTeido = u"\u7A0B\u5EA6";      // 程度
constexpr std::u16string_view kZengo = u"\u524D\u5F8C";      // 前後
constexpr std::u16string_view kKurai = u"\u304F\u3089\u3044";  // くらい

// The limit whose number starts at `i` (a digit not preceded by one), if one is written there.
std::optional<Match> LimitAt(std::u16string_view s, std::size_t i, bool about) {
  const Number first = ReadNumber(s, i);
  const auto unit = Unit(s, first.end);
  std::size_t j = unit.value_or(first.end);
  Match m;
  // M〜N字, M字〜N字, and M字以上N字以内.
  const bool dash = j < s.size() && IsRangeDash(s[j]) && !about;
  const bool atLeastThen = unit && At(s, j, kIjou) && j + 2 < s.size() && IsDigit(s[j + 2]) && !about;
  if (dash || atLeastThen) {
    const std::size_t k = j + (dash ? 1 : 2);
    if (k < s.size() && IsDigit(s[k])) {
      const Number second = ReadNumber(s, k);
      const auto secondUnit = Unit(s, second.end);
      if (secondUnit && (dash || At(s, *secondUnit, kWithin))) {
        if (first.tooLarge || second.tooLarge) return std::nullopt;
        m.limit.mode = SectionMode::Range;
        m.limit.min = first.value < second.value ? first.value : second.value;
        m.limit.max = first.value < second.value ? second.value : first.value;
        m.end = *secondUnit + (dash ? 0 : kWithin.size());
        return m;
      }
    }
  }
  if (!unit || first.tooLarge) return std::nullopt;
  m.end = j;
  const std::int64_t n = first.value;
  auto suffix = [&](std::u16string_view word) {
    if (!At(s, j, word)) return false;
    m.end = j + word.size();
    return true;
  };
  if (about) {
    // 約N字, its 程度 or 前後 taken along if written too.
    if (!suffix(kTeido) && !suffix(kZengo)) suffix(kKurai);
    m.limit = {SectionMode::About, n, n};
  } else if (suffix(kMiman)) {
    if (n == 0) return std::nullopt;  // nothing is under 0 characters
    m.limit = {SectionMode::AtMost, std::nullopt, n - 1};
  } else if (suffix(kIjou)) {
    m.limit = {SectionMode::AtLeast, n, std::nullopt};
  } else if (suffix(kTeido) || suffix(kZengo) || suffix(kKurai)) {
    m.limit = {SectionMode::About, n, n};
  } else {
    if (!suffix(kWithin) && !suffix(kMade)) suffix(kNai);
    m.limit = {SectionMode::AtMost, std::nullopt, n};
  }
  return m;
}

// Calls `found` with each limit of the line, left to right, until it returns false.
template <typename Found>
void EachLimit(std::u16string_view s, Found found) {
  std::size_t i = 0;
  while (i < s.size()) {
    const bool about = s[i] == kYaku && i + 1 < s.size() && IsDigit(s[i + 1]);
    if (!about && (!IsDigit(s[i]) || (i > 0 && IsDigit(s[i - 1])))) {
      ++i;
      continue;
    }
    const std::size_t numberAt = about ? i + 1 : i;
    if (auto m = LimitAt(s, numberAt, about)) {
      m->start = i;
      if (!found(*m)) return;
      i = m->end;
    } else {
      i = ReadNumber(s, numberAt).end;
    }
  }
}

struct BracketPair {
  char16_t open;
  char16_t close;
};
constexpr BracketPair kBrackets[] = {
    {u'\uFF08', u'\uFF09'}, {u'(', u')'}, {u'\u3010', u'\u3011'},
    {u'\uFF3B', u'\uFF3D'}, {u'[', u']'}, {u'\u3014', u'\u3015'},
};

bool InBrackets(std::u16string_view s, std::size_t start, std::size_t end) {
  for (const BracketPair& pair : kBrackets) {
    const std::size_t open = s.substr(0, start).rfind(pair.open);
    if (open == std::u16string_view::npos) continue;
    if (s.substr(open, start - open).find(pair.close) != std::u16string_view::npos) continue;
    if (s.find(pair.close, end) != std::u16string_view::npos) return true;
  }
  return false;
}

bool OnlyEndingAfter(std::u16string_view s, std::size_t end) {
  for (std::size_t i = end; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (!IsSpace(c) && c != u'\u3002' && c != u'.' && c != u'\uFF0E') return false;
  }
  return true;
}

// The mark must open the line: an indented body line that starts with one is no heading.
bool BeginsWithMark(std::u16string_view s) {
  std::size_t i = 0;
  if (s.empty()) return false;
  switch (s[i]) {
    case u'\u3010':  // 【
    case u'\u25A0': case u'\u25A1':  // ■ □
    case u'\u25C6': case u'\u25C7':  // ◆ ◇
    case u'\u25CF': case u'\u25CB':  // ● ○
    case u'\u25BC': case u'\u25BD':  // ▼ ▽
    case u'\u2605': case u'\u2606':  // ★ ☆
      return true;
    case u'#': {
      while (i < s.size() && s[i] == u'#') ++i;
      return i < s.size() && (s[i] == u' ' || s[i] == u'\u3000');
    }
    default:
      break;
  }
  // Q1, Ｑ２, 問 3, 設問４: a number, after one space at most.
  if (s[i] == u'Q' || s[i] == u'\uFF31' || s[i] == u'\u554F') {
    ++i;
  } else if (At(s, i, u"\u8A2D\u554F")) {
    i += 2;
  } else {
    return false;
  }
  if (i < s.size() && (s[i] == u' ' || s[i] == u'\u3000')) ++i;
  return i < s.size() && IsDigit(s[i]);
}

}  // namespace

SectionLimit FindSectionLimit(std::u16string_view line) {
  SectionLimit limit;
  EachLimit(line, [&limit](const Match& m) {
    limit = m.limit;
    return false;
  });
  return limit;
}

bool IsHeadingLine(std::u16string_view line, SectionLimit* limit) {
  if (line.size() > kMaxHeadingUnits) return false;
  std::optional<SectionLimit> first;
  bool stated = false;
  EachLimit(line, [&](const Match& m) {
    if (!first) first = m.limit;
    stated = InBrackets(line, m.start, m.end) || OnlyEndingAfter(line, m.end);
    return !stated;
  });
  if (!stated && !BeginsWithMark(line)) return false;
  if (limit != nullptr) *limit = first.value_or(SectionLimit{});
  return true;
}

}  // namespace core
