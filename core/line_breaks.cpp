// Lone CR and LF to CR LF, for text entering the text area (files and the clipboard).
#include "core/line_breaks.h"

#include <cstddef>

namespace core {
namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

std::size_t CountLoneBreaks(const char16_t* p, std::size_t size) {
  std::size_t lone = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const char16_t c = p[i];
    if (c > kCr) continue;  // almost every unit: one comparison
    if (c == kLf) {
      ++lone;
    } else if (c == kCr) {
      if (i + 1 < size && p[i + 1] == kLf) {
        ++i;
      } else {
        ++lone;
      }
    }
  }
  return lone;
}

// Widens text[0, oldSize) to CR LF breaks in the same buffer, from the back, so that nothing
// is overwritten before it is read. text.size() is already oldSize + the lone break count.
void WidenFromBack(std::u16string& text, std::size_t oldSize) {
  char16_t* p = &text[0];
  std::size_t from = oldSize;
  std::size_t to = text.size();
  while (from > 0) {
    const char16_t c = p[--from];
    if (c == kLf) {
      if (from > 0 && p[from - 1] == kCr) --from;  // a CR LF pair stays a pair
      p[--to] = kLf;
      p[--to] = kCr;
    } else if (c == kCr) {
      // A CR followed by LF was taken with its LF above, so this one is lone.
      p[--to] = kLf;
      p[--to] = kCr;
    } else {
      p[--to] = c;
    }
    if (to == from) return;  // everything before this point is unchanged
  }
}

std::u16string WidenIntoCopy(const std::u16string& text, std::size_t newSize) {
  std::u16string out;
  out.reserve(newSize);
  const char16_t* p = text.data();
  const std::size_t size = text.size();
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const char16_t c = p[i];
    if (c > kCr || (c != kCr && c != kLf)) continue;
    out.append(p + runStart, i - runStart);
    out.append(u"\r\n", 2);
    if (c == kCr && i + 1 < size && p[i + 1] == kLf) ++i;
    runStart = i + 1;
  }
  out.append(p + runStart, size - runStart);
  return out;
}

}  // namespace

std::u16string NormalizeLineBreaks(std::u16string text) {
  const std::size_t oldSize = text.size();
  const std::size_t lone = CountLoneBreaks(text.data(), oldSize);
  if (lone == 0) return text;
  const std::size_t newSize = oldSize + lone;
  if (text.capacity() < newSize) return WidenIntoCopy(text, newSize);
  text.resize(newSize);
  WidenFromBack(text, oldSize);
  return text;
}

}  // namespace core
