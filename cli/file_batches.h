// The files handed to the counting threads a batch at a time, so that a list of small files
// costs a hand-off for hundreds of them, not for each; and the sizes that bound their counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/output.h"

namespace cli {

// A batch ends once it holds this many files or this many bytes.
inline constexpr std::size_t kBatchFiles = 256;
inline constexpr std::uint64_t kBatchBytes = std::uint64_t{1} << 20;

struct FileBatches {
  std::vector<std::size_t> ends;  // batch k is the files from ends[k - 1] (0 for k = 0) to ends[k]
  SizeBound bound;                // the files' sizes, when they were asked for

  [[nodiscard]] std::size_t Begin(std::size_t k) const { return k == 0 ? 0 : ends[k - 1]; }
};

// With `sizes`, each file's size is asked (on up to `jobs` threads) and the batches are cut by
// bytes and files; without, by files alone, and the bound stays empty. `oneEach` makes a batch
// of every file.
[[nodiscard]] FileBatches PlanBatches(const FileNames& files, unsigned jobs,
                                      bool sizes, bool oneEach = false);

}  // namespace cli
