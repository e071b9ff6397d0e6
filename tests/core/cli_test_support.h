// The countora-cli tests' shared parts: files made in a fresh folder per test, and the built
// program run as a user runs it.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/file_count.h"
#include "cli/long_path.h"
#include "cli/read_file.h"
#include "core/encoding.h"

namespace cli_testing {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// `head`, then `unit` again and again, each ending in CR, CR LF or LF in turn, to `size` bytes
// or a little past them.
inline std::string FilledTo(std::size_t size, std::string head, const std::string& unit) {
  for (int k = 0; head.size() < size; ++k) head += unit + (k % 3 == 0 ? "\r" : k % 3 == 1 ? "\r\n" : "\n");
  return head;
}

// Files of `size` bytes or a little more for the large-file readers: Shift_JIS prose with a NUL,
// UTF-8 prose behind 2,000 ASCII bytes, and the same spoilt by a byte near its end.
inline std::vector<std::pair<std::string, std::string>> LargeProseFiles(std::size_t size) {
  const std::string prose = ReadBytes(fs::path(COUNTORA_TEST_DATA_DIR) / "detect/SJIS/prose-long.txt");
  const std::string utf8 = ReadBytes(fs::path(COUNTORA_TEST_DATA_DIR) / "detect/UTF8/prose-long.txt");
  std::string late = FilledTo(size, std::string(2000, 'a'), utf8);
  std::string spoilt = late;
  spoilt[spoilt.size() - 10] = '\xFF';
  return {{"sjis.txt", FilledTo(size, "", prose + '\0')}, {"utf8-late.txt", std::move(late)}, {"utf8-spoilt.txt", std::move(spoilt)}};
}

// A fresh folder per test, removed afterwards. The process id is part of its name, so two
// runs of the suite at the same time (two build trees on one machine) never share a folder.
class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testing::TempDir()) /
           ("countora_cli_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    WriteBytes(path, bytes);
    return path;
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  // Runs the program in the test's folder with the arguments (each quoted for the shell) and
  // standard input. A run that outlasts `timeoutSeconds` (when given) is stopped and exits 124.
  Result Run(const std::vector<std::string>& args, const std::string& input = "",
             int timeoutSeconds = 0) {
    const fs::path in = File("stdin.bin", input);
    std::string command = "cd " + Quote(dir_.string()) + " && ";
    if (timeoutSeconds > 0) command += "timeout " + std::to_string(timeoutSeconds) + " ";
    command += Program();
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " < " + Quote(in.string()) + " > " + Quote((dir_ / "out.txt").string()) + " 2> " +
               Quote((dir_ / "err.txt").string());
    const int raw = std::system(command.c_str());
    Result result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadBytes(dir_ / "out.txt");
    result.err = ReadBytes(dir_ / "err.txt");
    if (std::getenv("COUNTORA_CLI_COMMAND") != nullptr) {
      // Windows' console programs end their lines with CR LF; the expectations use LF.
      result.out = WithoutCarriageReturns(result.out);
      result.err = WithoutCarriageReturns(result.err);
    }
    return result;
  }

  // The program as a shell command: the native build's, or what COUNTORA_CLI_COMMAND names
  // (scripts/release-test.sh runs these tests against the Windows countora-cli.exe under Wine).
  static std::string Program() {
    const char* other = std::getenv("COUNTORA_CLI_COMMAND");
    return other != nullptr && *other != '\0' ? std::string(other) : Quote(COUNTORA_CLI_PATH);
  }

  static std::string WithoutCarriageReturns(const std::string& text) {
    std::string plain;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (!(text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n')) plain += text[k];
    }
    return plain;
  }

  static std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }

  static std::vector<nlohmann::ordered_json> JsonLines(const std::string& out) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  fs::path dir_;
};

// Shift_JIS "日本語 a<TAB>b", LF, full-width space, "x": 2 lines, 1 space, 1 full-width, 1 tab.
inline const std::string kSjisSample = "\x93\xFA\x96\x7B\x8C\xEA a\tb\n\x81\x40x";

}  // namespace cli_testing
