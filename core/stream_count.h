// Counting a file as it is read, a block at a time, in memory of a few blocks whatever its
// size: the figures are those of opening the whole file (detection, the UTF-8 rule, NUL and
// line-break clean-up) and counting its text.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/byte_count.h"
#include "core/encoding.h"
#include "core/simd.h"
#include "core/text_stats.h"

namespace core {

// Decoding this much at a time keeps a block's text in the processor's cache while it is
// normalised and counted.
inline constexpr std::size_t kStreamBlockBytes = std::size_t{32} << 10;

// Detection reads the first 1000 bytes and five bytes of lookahead after them.
inline constexpr std::size_t kDetectionBytes = 1005;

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
  void StartLanes();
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

// A large file counted in ranges on several threads, with the figures of StreamCounter. Each
// range after the first begins just after an LF byte, where the byte-counted encodings start
// afresh, so the ranges' counts simply add up.
struct RangePlan {
  std::string detected;
  Encoding encoding = Encoding::None;  // what the file is decoded with unless it is UTF-8
  bool checkUtf8 = false;               // detected as Shift_JIS or EUC-JP: the UTF-8 rule applies
  Kernel kernel = Kernel::Scalar;
};

// From the file's first kDetectionBytes bytes (or all of a shorter file). None when the encoding
// carries state that an LF does not end (ISO-2022-JP, UTF-7, UTF-16): count those in one go.
[[nodiscard]] std::optional<RangePlan> PlanRanges(std::string_view head, Encoding forced,
                                                  Kernel kernel = BestKernel());

class RangeCounter {
 public:
  RangeCounter(const RangePlan& plan, bool first);
  // The range's next bytes; `last` at its end.
  void Add(std::string_view piece, bool last);
  // Adds the count of the range that follows this one.
  void Join(const RangeCounter& next);
  // The count of the ranges joined so far, the first range's counter joined with the rest.
  [[nodiscard]] StreamedCount Finish(const RangePlan& plan) const;

 private:
  ByteCounter main_;
  ByteCounter utf8_;
  bool checkUtf8_;
};

}  // namespace core
