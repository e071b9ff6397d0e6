// The byte count on any bytes, in pieces of 1 byte to 4 KB, with any runnable kernel: the same
// figures as decoding the whole bytes, opening the text and counting it.
#include <algorithm>
#include <string>

#include "core/byte_count.h"
#include "core/text_open.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Pieces of 1 to 64 bytes cut sequences everywhere; longer ones (65 to 4,129) let the vector
  // loops run inside a piece and stop at its end.
  const std::size_t pieceBytes = data[0] < 128 ? 1 + data[0] % 64 : 65 + (data[0] - 128) * 32u;
  const core::Encoding encodings[] = {core::Encoding::ShiftJis, core::Encoding::EucJp,
                                      core::Encoding::Utf8, core::Encoding::Utf16Le};
  const core::Encoding encoding = encodings[data[1] % 4];
  const auto& kernels = core::RunnableKernels();
  const core::Kernel kernel = kernels[(data[1] / 4) % kernels.size()];
  const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  core::ByteCounter counter(encoding, kernel);
  std::size_t at = 0;
  do {
    const std::size_t take = std::min(pieceBytes, bytes.size() - at);
    const fuzz::ExactBytes piece(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, take);
    at += take;
    counter.Add(piece.View(), at == bytes.size());
  } while (at < bytes.size());
  const core::TextStats opened = core::CountText(core::DecodeOpenedBufferAs(bytes, encoding).text);
  FUZZ_CHECK(counter.Total() == opened);
  FUZZ_CHECK(core::CountBytes(encoding, bytes, kernel) == opened);
  return 0;
}
