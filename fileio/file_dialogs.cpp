// The open and save dialogs, and the save dialog's completion of a missing extension.
#include "fileio/file_dialogs.h"

#include <commdlg.h>
#include <shlwapi.h>

#include <algorithm>
#include <vector>

#include "core/save_name.h"
#include "fileio/message_box.h"
#include "win/wide.h"

namespace fileio {
namespace {

// The text of a NUL-filled buffer up to its first NUL.
std::wstring UpToFirstNul(const std::vector<wchar_t>& buffer) {
  std::size_t length = 0;
  while (length < buffer.size() && buffer[length] != L'\0') ++length;
  return std::wstring(buffer.data(), length);
}

// The request record, cleared, with the fields both dialogs share. The record's historical
// 76-byte form is the 32-bit layout without pvReserved, dwReserved and FlagsEx; here the size
// of this build's whole structure is given and those trailing fields stay zero, which asks
// for the same dialog. No hook, no template, no custom filter; lpstrDefExt stays null, so the
// system adds no extension of its own.
OPENFILENAMEW MakeRecord(HWND owner, const std::wstring& filterList, int filterIndex,
                         const std::wstring& initialDir, const std::wstring& title, DWORD flags) {
  OPENFILENAMEW record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = owner;
  record.hInstance = ::GetModuleHandleW(nullptr);
  record.lpstrFilter = filterList.c_str();
  record.nFilterIndex = static_cast<DWORD>(filterIndex);
  record.lpstrInitialDir = initialDir.c_str();
  record.lpstrTitle = title.c_str();
  record.Flags = flags;
  return record;
}

// The pairs joined by single NULs, then the two NULs that close the list.
std::wstring FilterList(const std::wstring& filter) { return filter + std::wstring(2, L'\0'); }

}  // namespace

std::wstring fOpenFileDialog(HWND owner, const std::wstring& title, const std::wstring& filter,
                             int filterIndex, const std::wstring& initialDir) {
  // The buffers, the list and the title live until the results have been read.
  const std::wstring filterList = FilterList(filter);
  std::vector<wchar_t> file(kDialogBufferUnits, L'\0');
  OPENFILENAMEW record = MakeRecord(owner, filterList, filterIndex, initialDir, title,
                                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);  // 0x1804
  record.lpstrFile = file.data();
  record.nMaxFile = kDialogBufferUnits;
  if (!::GetOpenFileNameW(&record)) return {};  // cancelled, or the path did not fit
  return UpToFirstNul(file);
}

std::wstring fSaveFileDialog(HWND owner, const std::wstring& initialName, const std::wstring& title,
                             const std::wstring& filter, int& filterIndex, const std::wstring& initialDir) {
  const std::wstring filterList = FilterList(filter);
  std::vector<wchar_t> file(kDialogBufferUnits, L'\0');
  std::copy_n(initialName.begin(), std::min<std::size_t>(initialName.size(), kDialogBufferUnits - 1),
              file.begin());
  std::vector<wchar_t> fileTitle(kDialogBufferUnits, L'\0');
  OPENFILENAMEW record = MakeRecord(owner, filterList, filterIndex, initialDir, title,
                                    OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);  // 0x0806
  record.lpstrFile = file.data();
  record.nMaxFile = kDialogBufferUnits;
  record.lpstrFileTitle = fileTitle.data();
  record.nMaxFileTitle = kDialogBufferUnits;
  if (!::GetSaveFileNameW(&record)) return {};
  filterIndex = static_cast<int>(record.nFilterIndex);

  const std::wstring path = UpToFirstNul(file);
  const auto completion = core::CompleteSaveName(win::AsU16(path), win::AsU16(filter), filterIndex);
  if (!completion) return {};            // the index names no pattern of the list
  if (!completion->needed) return path;  // the system's own prompt has covered this name

  std::wstring completed = win::ToWide(completion->path);
  if (!::PathFileExistsW(completed.c_str())) return completed;
  std::wstring name = UpToFirstNul(fileTitle);
  if (name.empty()) name = ::PathFindFileNameW(path.c_str());
  const std::wstring question =
      win::ToWide(core::OverwriteQuestionText(win::AsU16(name), completion->extension));
  const std::wstring caption = win::ToWide(core::OverwriteQuestionCaption(win::AsU16(title)));
  if (ShowMessage(owner, question, caption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return {};
  return completed;
}

}  // namespace fileio
