// A folder the program cannot write, for the tests of where the settings and the kept text go,
// and Unix programs run from a test under Wine. The tests run as
// root, which a folder's permissions do not stop, so the folder is made immutable
// (chattr +i, run as a Unix program through Wine) and made writable again afterwards.
#pragma once

#include <string>

namespace testing_support {

// The Unix path of a Windows path, or empty when not under Wine.
[[nodiscard]] std::string UnixPathOf(const std::wstring& path);
// Starts a Unix program through Wine. Its handle cannot be waited on: the caller waits for the
// program's effect.
bool RunUnixProgram(const std::string& commandLine);

// True when `folder` can be made immutable here (under Wine, with chattr at hand).
[[nodiscard]] bool CanMakeFoldersReadOnly();

// chattr +i or -i on `folder`, waiting until a file can (or cannot) be made in it; false when
// that did not happen within the deadline.
bool SetFolderImmutable(const std::wstring& folder, bool immutable);

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::wstring folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  // Whether the folder did become read-only.
  [[nodiscard]] bool Holds() const { return holds_; }

 private:
  std::wstring folder_;
  bool holds_ = false;
};

}  // namespace testing_support
