// The kept-text file on disk: written whole or not at all, read with the checks of
// core/kept_text.h, a bad one moved aside. When it is written, and what, is app/'s.
#pragma once

#include <string>
#include <string_view>

#include "core/kept_text.h"
#include "fileio/system_error.h"

namespace fileio {

// A temporary file in the same folder, flushed, then moved over `path` (write-through), so a
// crash or a full disk leaves the old file or the new one, never a mix. Makes the folder
// when it is missing. The text is written as it is held: UTF-16 units, little-endian.
[[nodiscard]] SystemError WriteKeptText(const std::wstring& path, std::wstring_view text, const core::KeptPlace& place);

struct KeptRead {
  bool found = false;  // false: no file (nothing to restore, nothing wrong)
  core::KeptFile file;
};
// Reads the file with bounded reads; a file that cannot be opened or read is ReadFailed.
[[nodiscard]] KeptRead ReadKeptText(const std::wstring& path);

// Moves a file that was refused to `path` + ".bad", replacing an older one, so that it is
// neither restored nor lost; false when it could not be moved (then it is deleted, so that
// each start does not refuse it again).
bool MoveKeptTextAside(const std::wstring& path);

// Removes the kept file; true when it is gone (or was never there).
bool DeleteKeptText(const std::wstring& path);

// Removes the temporaries a write that never finished (a crash, a power cut) left beside it.
void RemoveLeftoverTemporaries(const std::wstring& path);

}  // namespace fileio
