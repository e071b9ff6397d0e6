// Cutting the list of files into batches, from their sizes.
#include "cli/file_batches.h"

#include <algorithm>
#include <optional>

#include "cli/in_order.h"
#include "cli/read_file.h"

namespace cli {
namespace {

// The sizes are asked a chunk of files at a time on each thread; a batch never spans chunks.
constexpr std::size_t kChunkFiles = 4096;

struct ChunkPlan {
  std::vector<std::size_t> ends;
  SizeBound bound;
};

ChunkPlan PlanChunk(const FileNames& files, std::size_t begin, std::size_t end) {
  ChunkPlan plan;
  plan.bound.files = end - begin;
  std::size_t inBatch = 0;
  std::uint64_t batchBytes = 0;
  auto close = [&](std::size_t at) {
    plan.ends.push_back(at);
    inBatch = 0;
    batchBytes = 0;
  };
  for (std::size_t i = begin; i < end; ++i) {
    const std::optional<std::uint64_t> size = InputSizeOf(files[i]);
    if (!size) {
      // Standard input or a pipe may never end: alone in its batch, it holds up no other
      // file's count.
      plan.bound.unknownSize = true;
      if (inBatch > 0) close(i);
      close(i + 1);
      continue;
    }
    plan.bound.bytes += *size;
    batchBytes += *size;
    if (++inBatch == kBatchFiles || batchBytes >= kBatchBytes) close(i + 1);
  }
  if (inBatch > 0) close(end);
  return plan;
}

}  // namespace

FileBatches PlanBatches(const FileNames& files, unsigned jobs, bool sizes, bool oneEach) {
  FileBatches batches;
  const std::size_t count = files.size();
  if (sizes) {
    const std::size_t chunks = (count + kChunkFiles - 1) / kChunkFiles;
    RunInOrder<ChunkPlan>(
        chunks, jobs, chunks,
        [&](std::size_t k) { return PlanChunk(files, k * kChunkFiles, std::min(count, (k + 1) * kChunkFiles)); },
        [&](std::size_t, ChunkPlan& chunk) {
          batches.ends.insert(batches.ends.end(), chunk.ends.begin(), chunk.ends.end());
          batches.bound.bytes += chunk.bound.bytes;
          batches.bound.files += chunk.bound.files;
          batches.bound.unknownSize = batches.bound.unknownSize || chunk.bound.unknownSize;
        });
  }
  if (oneEach || !sizes) {
    batches.ends.clear();
    const std::size_t step = oneEach ? 1 : kBatchFiles;
    for (std::size_t end = step; end < count; end += step) batches.ends.push_back(end);
    if (count > 0) batches.ends.push_back(count);
  }
  return batches;
}

}  // namespace cli
