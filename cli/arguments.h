// The command line of countora-cli: its options, their checks and the help text. What the
// program does with them is main.cpp's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/file_count.h"
#include "core/encoding.h"
#include "core/manuscript_format.h"
#include "core/text_stats.h"

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitOverLimit = 1;
inline constexpr int kExitTrouble = 2;  // a usage error, an unreadable file or an unwritable report

// The FILE arguments where the command line holds them: a list of any length is not copied.
class FileNames {
 public:
  FileNames() = default;
  FileNames(char* const* first, std::size_t count) : first_(first), count_(count) {}

  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] std::string operator[](std::size_t k) const { return first_[k]; }

 private:
  char* const* first_ = nullptr;
  std::size_t count_ = 0;
};

// What the command line asks for, checked: every value here is one the program can use.
struct Request {
  bool json = false;
  core::CountOptions options;
  Limits limits;
  std::optional<std::string> reportPath;  // --report OUT, given with exactly one FILE
  core::Encoding encoding = core::Encoding::None;  // None: as detected
  bool details = false;
  core::ManuscriptFormat format;  // of --details
  bool sections = false;          // --sections: each answer against the limit its heading states
  std::int64_t lineLimitHalves = 0;  // --line-limit in half cells; 0: none
  unsigned jobs = 1;              // from -j, or one per core
  FileNames files;
};

// Reads the arguments into `request`. Returns the exit status when the program is to stop
// here: 0 after --help, kExitTrouble after a usage error, whose message is on stderr. The FILEs
// are moved to the front of argv, after argv[0], in their order; `request.files` names them
// there, so argv must outlive it.
[[nodiscard]] std::optional<int> ParseArguments(int argc, char** argv, Request& request);

}  // namespace cli
