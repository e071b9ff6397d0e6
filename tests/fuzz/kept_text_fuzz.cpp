// The kept-text reader on any bytes, and on a whole file with one byte changed: it never reads
// past what it was given, a file it calls whole writes back to the same bytes, and a change in
// the mark, the text or its length or CRC columns is never whole.
#include <string>

#include "core/kept_text.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t header = core::KeptHeaderBytes();
  if ((data[0] & 1) == 0) {
    // Any bytes as a file.
    const fuzz::ExactBytes file(data + 1, size - 1);
    const core::KeptFile kept = core::ParseKeptFile(file.View());
    if (kept.verdict == core::KeptVerdict::Whole) {
      FUZZ_CHECK(kept.place.anchor <= kept.text.size() && kept.place.caret <= kept.text.size());
      const std::string again = core::KeptFileBytes(kept.text, kept.place);
      // The same bytes, unless the place was past the text and brought back to its end.
      FUZZ_CHECK(again.size() == file.View().size());
      FUZZ_CHECK(again.compare(0, 2, file.View().substr(0, 2)) == 0);
      FUZZ_CHECK(again.compare(header, std::string::npos, file.View().substr(header)) == 0);
    } else {
      FUZZ_CHECK(kept.text.empty());
    }
    return 0;
  }
  // A whole file of the text that follows, then one byte of it changed.
  if (size < 4) return 0;
  const std::size_t at = data[1] | static_cast<std::size_t>(data[2]) << 8;
  const std::uint8_t flip = data[3] == 0 ? 1 : data[3];
  const std::u16string text = fuzz::UnitsFromBytes(data + 4, size - 4);
  std::string bytes = core::KeptFileBytes(text, {0, static_cast<std::uint32_t>(text.size()), 0});
  FUZZ_CHECK(core::ParseKeptFile(bytes).verdict == core::KeptVerdict::Whole);
  const std::size_t where = at % bytes.size();
  bytes[where] = static_cast<char>(bytes[where] ^ flip);
  const core::KeptFile kept = core::ParseKeptFile(bytes);
  // The header's columns after "length=" up to "anchor=" hold the length and the CRC; the
  // anchor, caret and top columns are not guarded by the CRC, only by their digits.
  const std::string mark = core::KeptFileHeader(u"", {});
  const auto column = [&](const char* name) {
    const std::string ascii(name);
    std::string wide;
    for (const char c : ascii) wide += {c, '\0'};
    return mark.find(wide);
  };
  const bool guarded = where < column("anchor=") || where >= header;
  if (guarded) FUZZ_CHECK(kept.verdict != core::KeptVerdict::Whole);
  return 0;
}
