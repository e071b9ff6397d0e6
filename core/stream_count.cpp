// The streaming count. Shift_JIS, EUC-JP, UTF-8 and UTF-16LE are counted from their bytes
// (byte_count.h); the others per block: decode, replace the NULs as the opener does, count, and
// add what widening the lone breaks would add; a CR at a block's end waits for the next block,
// since an LF there would make it half of a pair.
#include "core/stream_count.h"

#include <algorithm>
#include <utility>

#include "core/byte_count.h"
#include "core/encoding_detect.h"
#include "core/line_breaks.h"
#include "core/stream_decoder.h"
#include "core/text_counter.h"

namespace core {
// One way of reading the file: the encodings of CountsFromBytes are counted from their bytes,
// the others decoded a block at a time and their text counted.
class StreamCounter::Lane {
 public:
  Lane(Encoding encoding, std::size_t blockBytes, Kernel kernel, bool stopAtError)
      : encoding_(encoding), decoder_(encoding) {
    if (CountsFromBytes(encoding)) {
      bytes_ = std::make_unique<ByteCounter>(encoding, kernel, stopAtError);
    } else {
      text_.reserve(blockBytes + 8);
    }
  }

  Encoding encoding() const { return encoding_; }
  bool malformed() const { return bytes_ ? bytes_->malformed() : malformed_; }
  // For valid UTF-8: a multi-byte sequence (or a BOM, which has no unit) was read.
  bool multibyte() const { return bytes_ ? bytes_->nonAscii() : units_ < bytesIn_; }
  // Each lone break becomes CR LF when the file is opened: one more unit of one byte, and one
  // more line, in the same number of characters.
  TextStats Total() const {
    if (bytes_) return bytes_->Total();
    TextStats total = counter_.Total();
    total.bytes += static_cast<std::int64_t>(loneBreaks_);
    total.lines += static_cast<std::int64_t>(loneBreaks_);
    return total;
  }

  void Feed(std::string_view block, bool last) {
    if (bytes_) {
      bytes_->Add(block, last);
      return;
    }
    text_.clear();
    if (crKept_) text_ += u'\r';
    const std::size_t before = text_.size();
    malformed_ = decoder_.Decode(block, last, text_);
    bytesIn_ += block.size();
    units_ += text_.size() - before;
    crKept_ = !last && !text_.empty() && text_.back() == u'\r';
    if (crKept_) text_.pop_back();
    // Counted as the opened text, without making it: NULs replaced, lone breaks only counted.
    loneBreaks_ += ReplaceNulsAndCountLoneBreaks(text_);
    counter_.Add(text_);
  }

 private:
  Encoding encoding_;
  std::unique_ptr<ByteCounter> bytes_;
  StreamDecoder decoder_;
  std::u16string text_;
  TextCounter counter_;
  bool crKept_ = false;
  std::uint64_t loneBreaks_ = 0;
  bool malformed_ = false;
  std::uint64_t bytesIn_ = 0;  // given to the decoder
  std::uint64_t units_ = 0;    // it gave back, before the clean-up
};

StreamCounter::StreamCounter(Encoding encoding, std::size_t blockBytes, Kernel kernel)
    : forced_(encoding), blockBytes_(std::max<std::size_t>(blockBytes, 1)), kernel_(kernel) {}

StreamCounter::~StreamCounter() = default;

void StreamCounter::Start() {
  started_ = true;
  detected_ = fDetectEncoding(head_);
  if (head_.empty()) return;
  StartLanes();
}

void StreamCounter::StartLanes() {
  const Encoding encoding = forced_ != Encoding::None ? forced_ : EncodingFromCode(detected_);
  main_ = std::make_unique<Lane>(encoding, blockBytes_, kernel_, false);
  if (forced_ == Encoding::None && (detected_ == "SJIS" || detected_ == "EUC")) {
    // The check stops at the first malformed sequence: the file is then not UTF-8.
    utf8_ = std::make_unique<Lane>(Encoding::Utf8, blockBytes_, kernel_, true);
  }
}

void StreamCounter::Feed(std::string_view bytes, bool last) {
  do {
    const std::string_view block = bytes.substr(0, blockBytes_);
    bytes.remove_prefix(block.size());
    const bool lastBlock = last && bytes.empty();
    main_->Feed(block, lastBlock);
    if (utf8_) {
      utf8_->Feed(block, lastBlock);
      if (utf8_->malformed()) utf8_.reset();
    }
  } while (!bytes.empty());
}

void StreamCounter::Add(std::string_view bytes) {
  if (!started_ && head_.empty() && bytes.size() >= kDetectionBytes) {
    // The first block holds the head: detected in place, with no copy.
    detected_ = fDetectEncoding(bytes.substr(0, kDetectionBytes));
    started_ = true;
    StartLanes();
    Feed(bytes, false);
    return;
  }
  if (!started_) {
    const std::size_t take = std::min(bytes.size(), kDetectionBytes - std::min(head_.size(), kDetectionBytes));
    head_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (head_.size() < kDetectionBytes) return;
    Start();
    Feed(head_, false);
    std::string().swap(head_);
  }
  if (!bytes.empty()) Feed(bytes, false);
}

StreamedCount StreamCounter::Finish() {
  StreamedCount count;
  if (!started_) {
    Start();
    if (main_) Feed(head_, true);
  } else {
    Feed(std::string_view(), true);
  }
  count.detected = detected_;
  if (!main_) return count;  // no bytes
  const Lane& chosen = utf8_ && utf8_->multibyte() ? *utf8_ : *main_;
  count.used = chosen.encoding();
  count.stats = chosen.Total();
  return count;
}

}  // namespace core

namespace core {

std::optional<RangePlan> PlanRanges(std::string_view head, Encoding forced, Kernel kernel) {
  RangePlan plan;
  plan.detected = fDetectEncoding(head.substr(0, kDetectionBytes));
  plan.encoding = forced != Encoding::None ? forced : EncodingFromCode(plan.detected);
  if (!CountsInRanges(plan.encoding)) return std::nullopt;
  plan.checkUtf8 = forced == Encoding::None && (plan.detected == "SJIS" || plan.detected == "EUC");
  plan.kernel = kernel;
  return plan;
}

RangeCounter::RangeCounter(const RangePlan& plan, bool first)
    : main_(plan.encoding, plan.kernel, false, first),
      utf8_(Encoding::Utf8, plan.kernel, true, first),
      checkUtf8_(plan.checkUtf8) {}

void RangeCounter::Add(std::string_view piece, bool last) {
  main_.Add(piece, last);
  if (checkUtf8_) utf8_.Add(piece, last);
}

void RangeCounter::Join(const RangeCounter& next) {
  main_.Join(next.main_);
  if (checkUtf8_) utf8_.Join(next.utf8_);
}

StreamedCount RangeCounter::Finish(const RangePlan& plan) const {
  StreamedCount count;
  count.detected = plan.detected;
  const bool utf8 = checkUtf8_ && !utf8_.malformed() && utf8_.nonAscii();
  count.used = utf8 ? Encoding::Utf8 : plan.encoding;
  count.stats = utf8 ? utf8_.Total() : main_.Total();
  return count;
}

}  // namespace core
