// Each block decoded, cleaned up as the opener cleans the whole text (a CR at a block's end
// waits for the next block), and handed to the streamed details figures.
#include "core/stream_details.h"

#include <algorithm>
#include <utility>

#include "core/encoding_detect.h"
#include "core/stream_decoder.h"
#include "core/text_counter.h"
#include "core/text_stats.h"

namespace core {

// Opens a file as a run of blocks and gathers its details figures without holding the whole text.
// Bytes first collect in head_ until there are enough to detect the encoding; then each block goes
// through a lane, which decodes it, cleans it up and adds it to its own counters. Two lanes may
// run side by side over the same blocks, so the choice between them can wait until the end. Finish
// comes last, as it flushes what the lanes still hold back.
class DetailsReader::Lane {
 public:
  Lane(Encoding encoding, const ManuscriptFormat& format, std::size_t maxListed, Kernel kernel)
      : encoding_(encoding), decoder_(encoding), kernel_(kernel), details_(format, kernel), missing_(maxListed) {}

  Encoding encoding() const { return encoding_; }
  bool malformed() const { return malformed_; }
  // For valid UTF-8: a multi-byte sequence (or a BOM, which has no unit) was read.
  bool multibyte() const { return units_ < bytesIn_; }

  void Feed(std::string_view block, bool last) {
    text_.clear();
    if (crKept_) text_ += u'\r';
    // Taken after the held CR is put back, since that unit was already added to units_ with its
    // own block.
    const std::size_t before = text_.size();
    malformed_ = decoder_.Decode(block, last, text_);
    bytesIn_ += block.size();
    units_ += text_.size() - before;
    // Blocks "a\r" and "\nb" are thus scanned as "a" and "\r\nb": one CR LF, not a lone CR and a
    // lone LF. In the last block nothing can follow, so the CR stays.
    crKept_ = !last && !text_.empty() && text_.back() == u'\r';
    if (crKept_) text_.pop_back();
    const OpenedScan scan = ScanOpenedText(text_, kernel_);
    crLf_ += scan.crLf;
    loneCrs_ += scan.loneCrs;
    loneLfs_ += scan.loneLfs;
    if (scan.nuls != 0 || scan.loneCrs != 0 || scan.loneLfs != 0) text_ = NormalizeOpenedText(std::move(text_));
    counter_.Add(text_);
    details_.Add(text_);
    missing_.Add(text_);
  }

  void Finish(StreamedDetails& out) {
    out.used = encoding_;
    out.figures = details_.Finish(counter_.Total());
    const int kinds = int{crLf_ > 0} + int{loneCrs_ > 0} + int{loneLfs_ > 0};
    out.lineBreaks = kinds > 1        ? LineBreakKind::Mixed
                     : crLf_ > 0      ? LineBreakKind::CrLf
                     : loneLfs_ > 0   ? LineBreakKind::Lf
                     : loneCrs_ > 0   ? LineBreakKind::Cr
                                      : LineBreakKind::None;
    out.missing = missing_.Finish();
  }

 private:
  Encoding encoding_;
  StreamDecoder decoder_;
  Kernel kernel_;
  std::u16string text_;
  TextCounter counter_;
  DetailsStream details_;
  MissingCharsStream missing_;
  bool crKept_ = false;
  bool malformed_ = false;
  std::uint64_t bytesIn_ = 0;
  std::uint64_t units_ = 0;
  std::int64_t crLf_ = 0;
  std::int64_t loneCrs_ = 0;
  std::int64_t loneLfs_ = 0;
};

// A block size of 0 becomes 1, or Feed would take nothing off its bytes and loop forever.
DetailsReader::DetailsReader(Encoding encoding, const ManuscriptFormat& format, std::size_t maxListed,
                             std::size_t blockBytes, Kernel kernel)
    : forced_(encoding),
      format_(format),
      maxListed_(maxListed),
      blockBytes_(std::max<std::size_t>(blockBytes, 1)),
      kernel_(kernel) {}

// Defined here because unique_ptr needs the complete Lane to delete it.
DetailsReader::~DetailsReader() = default;

void DetailsReader::StartLanes() {
  started_ = true;
  if (head_.empty()) return;
  const Encoding encoding = forced_ != Encoding::None ? forced_ : EncodingFromCode(detected_);
  main_ = std::make_unique<Lane>(encoding, format_, maxListed_, kernel_);
  if (forced_ == Encoding::None && (detected_ == "SJIS" || detected_ == "EUC")) {
    utf8_ = std::make_unique<Lane>(Encoding::Utf8, format_, maxListed_, kernel_);
  }
}

void DetailsReader::Feed(std::string_view bytes, bool last) {
  // The body runs once even for no bytes: Finish relies on that to pass `last` on to the lanes.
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

void DetailsReader::Add(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!started_) {
    // head_ is shorter than kDetectionBytes until the lanes start, so the subtraction cannot wrap.
    const std::size_t take = std::min(bytes.size(), kDetectionBytes - head_.size());
    head_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (head_.size() < kDetectionBytes) return;
    detected_ = fDetectEncoding(head_);
    StartLanes();
    Feed(head_, false);
    std::string().swap(head_);
  }
  if (!bytes.empty()) Feed(bytes, false);
}

StreamedDetails DetailsReader::Finish() {
  if (!started_) {
    detected_ = fDetectEncoding(head_);
    StartLanes();
    if (main_) Feed(head_, true);
  } else if (main_) {
    Feed(std::string_view(), true);
  }
  StreamedDetails out;
  out.detected = detected_;
  if (!main_) return out;
  // Pure ASCII gives as many units as bytes, so it stays with the detected encoding; one
  // three-byte character gives 1 unit for 3 bytes and tips the choice to UTF-8.
  Lane& chosen = utf8_ && utf8_->multibyte() ? *utf8_ : *main_;
  chosen.Finish(out);
  return out;
}

}  // namespace core
