// The streaming count on any bytes, in blocks of 1 to 64 bytes given in pieces of 1 to 16
// bytes, with the encoding detected or chosen: the same detection, encoding and counts as
// opening the whole file and counting its text.
#include <string>

#include "core/stream_count.h"
#include "core/text_open.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t blockBytes = 1 + data[0] % 64;
  const std::size_t addBytes = 1 + (data[0] >> 6) * 5;
  const core::Encoding encodings[] = {core::Encoding::None,  core::Encoding::ShiftJis,
                                      core::Encoding::EucJp, core::Encoding::Jis,
                                      core::Encoding::Utf8,  core::Encoding::Utf7,
                                      core::Encoding::Utf16Le};
  const core::Encoding encoding = encodings[data[1] % 7];
  const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  core::StreamCounter counter(encoding, blockBytes);
  for (std::size_t at = 0; at < bytes.size(); at += addBytes) {
    const fuzz::ExactBytes piece(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at,
                                 std::min(addBytes, bytes.size() - at));
    counter.Add(piece.View());
  }
  const core::StreamedCount streamed = counter.Finish();
  const core::OpenedText opened = encoding == core::Encoding::None
                                      ? core::DecodeOpenedBuffer(bytes)
                                      : core::DecodeOpenedBufferAs(bytes, encoding);
  FUZZ_CHECK(streamed.detected == opened.detected);
  FUZZ_CHECK(streamed.used == opened.used);
  FUZZ_CHECK(streamed.stats == core::CountText(opened.text));
  return 0;
}
