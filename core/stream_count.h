// Counting a file as it is read, a block at a time, in memory of a few blocks whatever its
// size: the figures are those of opening the whole file (detection, the UTF-8 rule, NUL and
// line-break clean-up) and counting its text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/simd.h"
#include "core/text_stats.h"

namespace core {

// Decoding this much at a time keeps a block's text in the processor's cache while it is
// normalised and counted.
inline constexpr std::size_t kStreamBlockBytes = std::size_t{32} << 10;

struct StreamedCount {
  std::string detected;            // what fDetectEncoding answered for the file
  Encoding used = Encoding::None;  // what the file was decoded with; None for no bytes
  TextStats stats;                 // CountText of the opened text, no options applied
};

class StreamCounter {
 public:
  // `encoding` None opens the file as the opener does; any other decodes it with that encoding
  // (detection still answers). `blockBytes` is the size decoded at a time; tests shrink it, and
  // pick the kernel (one of RunnableKernels()) of the byte count.
  explicit StreamCounter(Encoding encoding = Encoding::None,
                         std::size_t blockBytes = kStreamBlockBytes, Kernel kernel = BestKernel());
  ~StreamCounter();
  StreamCounter(const StreamCounter&) = delete;
  StreamCounter& operator=(const StreamCounter&) = delete;

  // The next bytes of the file, any number.
  void Add(std::string_view bytes);
  // The end of the file: the count of all the bytes given.
  [[nodiscard]] StreamedCount Finish();

 private:
  class Lane;
  void Start();
  void Feed(std::string_view bytes, bool last);

  Encoding forced_;
  std::size_t blockBytes_;
  Kernel kernel_;
  std::string head_;  // the first bytes, until there are enough to detect the encoding
  bool started_ = false;
  std::string detected_;
  std::unique_ptr<Lane> main_;
  // A file detected as Shift_JIS or EUC-JP is also counted as UTF-8 until that fails: if it
  // never does and the file has a multi-byte character, the file is UTF-8. So neither a file
  // nor standard input is read twice or kept.
  std::unique_ptr<Lane> utf8_;
};

}  // namespace core
