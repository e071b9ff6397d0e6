// The four roads into a count, and the choice among them.
#include "cli/count_reader.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/ranged_count.h"
#include "cli/read_file.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace cli {
namespace {

class StandardInputReader final : public CountReader {
 public:
  explicit StandardInputReader(core::Encoding encoding) : encoding_(encoding) {}

  std::string Count(core::StreamedCount& streamed) override {
    core::StreamCounter counter(encoding_);
    const std::string reason = ReadInBlocks("-", [&counter](std::string_view block) { counter.Add(block); });
    if (!reason.empty()) return reason;
    streamed = counter.Finish();
    return std::string();
  }

 private:
  core::Encoding encoding_;
};

// A file read from where it stands to its end, a block at a time. The first `got` bytes are
// already in this thread's block, read there to choose the road.
class StreamedReader final : public CountReader {
 public:
  StreamedReader(InputFile file, core::Encoding encoding, std::size_t got)
      : file_(std::move(file)), encoding_(encoding), got_(got) {}

  std::string Count(core::StreamedCount& streamed) override {
    core::StreamCounter counter(encoding_);
    std::vector<char>& block = ThreadBlock();
    std::string reason;
    for (std::size_t got = got_;;) {
      if (got > 0) counter.Add(std::string_view(block.data(), got));
      if (got < block.size()) break;
      got = file_.Read(block.data(), block.size(), reason);
      if (!reason.empty()) return reason;
    }
    streamed = counter.Finish();
    return std::string();
  }

 private:
  InputFile file_;
  core::Encoding encoding_;
  std::size_t got_;
};

// A file opened afresh and its first block read, for the streamed road.
std::unique_ptr<CountReader> StreamFromStart(const std::string& utf8Path, core::Encoding encoding,
                                             std::string& reason) {
  InputFile file = OpenInputFile(utf8Path, reason);
  if (!file) return nullptr;
  std::vector<char>& block = ThreadBlock();
  const std::size_t got = file.Read(block.data(), block.size(), reason);
  if (!reason.empty()) return nullptr;
  return std::make_unique<StreamedReader>(std::move(file), encoding, got);
}

class RangedReader final : public CountReader {
 public:
  RangedReader(std::string utf8Path, core::RangePlan plan, std::uint64_t size, unsigned ranges,
               core::Encoding encoding)
      : utf8Path_(std::move(utf8Path)), plan_(std::move(plan)), size_(size), ranges_(ranges), encoding_(encoding) {}

  std::string Count(core::StreamedCount& streamed) override {
    bool shrank = false;
    std::string reason = CountRangesByRead(utf8Path_, plan_, size_, ranges_, streamed, shrank);
    if (!reason.empty() || !shrank) return reason;
    // Ranges read before and after a cut make no prefix: the file is counted again in one
    // stream, which counts the prefix it reads, as -j 1 does.
    std::unique_ptr<CountReader> again = StreamFromStart(utf8Path_, encoding_, reason);
    return again ? again->Count(streamed) : reason;
  }

 private:
  std::string utf8Path_;
  core::RangePlan plan_;
  std::uint64_t size_;
  unsigned ranges_;
  core::Encoding encoding_;
};

#ifndef _WIN32
class MappedCountReader final : public CountReader {
 public:
  MappedCountReader(InputFile file, core::RangePlan plan, std::uint64_t size, const MapWindows& windows)
      : file_(std::move(file)), plan_(std::move(plan)), size_(size), windows_(windows) {}

  std::string Count(core::StreamedCount& streamed) override {
    return CountMapped(file_.Descriptor(), plan_, size_, windows_, streamed);
  }

 private:
  InputFile file_;
  core::RangePlan plan_;
  std::uint64_t size_;
  const MapWindows& windows_;
};

// The mapped road, when the file's encoding is counted from its bytes; the head is read on
// its own, with pread(), for detection. The file is taken only when the road is.
std::unique_ptr<CountReader> MappedReaderFor(InputFile& file, std::uint64_t size, core::Encoding encoding,
                                             const MapWindows& windows) {
  char head[core::kDetectionBytes];
  ssize_t got = 0;
  do {
    got = ::pread(file.Descriptor(), head, sizeof head, 0);
  } while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(sizeof head)) return nullptr;
  std::optional<core::RangePlan> plan = core::PlanRanges(std::string_view(head, sizeof head), encoding);
  if (!plan) return nullptr;
  return std::make_unique<MappedCountReader>(std::move(file), std::move(*plan), size, windows);
}
#else
// ReadFile serves every file there.
std::unique_ptr<CountReader> MappedReaderFor(InputFile&, std::uint64_t, core::Encoding, const MapWindows&) {
  return nullptr;
}
#endif

}  // namespace

std::unique_ptr<CountReader> ChooseReader(const std::string& utf8Path, core::Encoding encoding,
                                          unsigned jobs, const MapWindows& windows,
                                          std::string& reason) {
  if (utf8Path == "-") return std::make_unique<StandardInputReader>(encoding);
  InputFile file = OpenInputFile(utf8Path, reason);
  if (!file) return nullptr;
  const std::optional<std::uint64_t> size = file.RegularSize();
  const bool split = jobs > 1 && size && *size >= kSplitBytes;
  if (windows.enabled && !split && size && *size >= kMapFromBytes) {
    if (std::unique_ptr<CountReader> mapped = MappedReaderFor(file, *size, encoding, windows)) return mapped;
  }
  // The first block serves detection, the choice of ranges and the streamed count alike.
  std::vector<char>& block = ThreadBlock();
  const std::size_t got = file.Read(block.data(), block.size(), reason);
  if (!reason.empty()) return nullptr;
  if (split && got >= core::kDetectionBytes) {
    if (std::optional<core::RangePlan> plan = core::PlanRanges(std::string_view(block.data(), got), encoding)) {
      return std::make_unique<RangedReader>(utf8Path, std::move(*plan), *size, RangesFor(*size, jobs), encoding);
    }
  }
  return std::make_unique<StreamedReader>(std::move(file), encoding, got);
}

}  // namespace cli
