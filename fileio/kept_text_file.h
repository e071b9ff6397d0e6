// The kept-text file on disk: written whole or not at all, read with the checks of
// core/kept_text.h, a bad one moved aside. When it is written, and what, is app/'s.
#pragma once

#include <string>
#include <string_view>

#include "core/kept_text.h"
#include "fileio/system_error.h"

namespace fileio {

// A kept file's name that holds something other than a regular file of its own: a link (a
// reparse point, or a Unix link that Wine follows), a folder, a pipe or a device. Nothing is
// read, moved, replaced or deleted through it. An application's own code (bit 29 set).
inline constexpr DWORD kErrorKeptNotAFile = 0x20000001;

enum class KeptPathKind {
  Missing,   // nothing of that name (or no folder)
  File,      // a regular file, or one that could not be looked at (its read or write says why)
  NotAFile,  // see kErrorKeptNotAFile
};
[[nodiscard]] KeptPathKind KindOfKeptPath(const std::wstring& path);

// A temporary file in the same folder, flushed, then moved over `path` (write-through), so a
// crash or a full disk leaves the old file or the new one, never a mix. Makes the folder
// when it is missing. The text is written as it is held: UTF-16 units, little-endian. A path
// that holds no regular file fails with kErrorKeptNotAFile and is left as it is.
[[nodiscard]] SystemError WriteKeptText(const std::wstring& path, std::wstring_view text, const core::KeptPlace& place);

struct KeptRead {
  bool found = false;  // false: no file (nothing to restore, nothing wrong)
  bool notAFile = false;  // found, but not a regular file: not read, to be left as it is
  core::KeptFile file;
};
// Reads the file with bounded reads; a file that cannot be opened or read is ReadFailed.
[[nodiscard]] KeptRead ReadKeptText(const std::wstring& path);

// Moves a file that was refused to `path` + ".bad", replacing an older one, so that it is
// neither restored nor lost; false when it could not be moved (then it is deleted, so that
// each start does not refuse it again). Anything but a regular file is left as it is.
bool MoveKeptTextAside(const std::wstring& path);

// Removes the kept file; true when it is gone (or was never there). Anything but a regular
// file is left as it is (false).
bool DeleteKeptText(const std::wstring& path);

// Removes the temporaries a write that never finished (a crash, a power cut) left beside it.
void RemoveLeftoverTemporaries(const std::wstring& path);

// For tests: every kept-text write fails with `code` until it is ERROR_SUCCESS again, as on a
// full disk. Never set in the program.
void FailKeptWritesForTests(DWORD code);

}  // namespace fileio
