// Helpers of the file tests: files written from byte strings, and a driver that works the
// modal dialogs and message boxes a command opens, with the messages a user's clicks produce.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace file_testing {

// Creates or replaces the file with exactly these bytes.
bool WriteBytes(const std::wstring& path, std::string_view bytes);
// Reads the whole file; false when it cannot be opened.
bool ReadBytes(const std::wstring& path, std::string& bytes);
// The names in a folder, without "." and "..".
std::vector<std::wstring> FolderEntries(const std::wstring& folder);
// Deletes a folder and the files in it.
void RemoveFolder(const std::wstring& folder);

// A visible dialog window (class #32770) of this thread with exactly this caption.
HWND FindDialog(const std::wstring& caption);
// The text a message box shows.
std::wstring MessageText(HWND box);
// The file-name field of a file dialog: the edit of combo cmb13 (0x47C), or edit edt1 (0x480).
HWND FileNameEdit(HWND dialog);
// Presses a dialog button as a click does (BM_CLICK, which sends the dialog its WM_COMMAND).
void PressButton(HWND dialog, int id);

// Works modal loops from inside: a thread timer's procedure is dispatched by any message loop
// of this thread, the system's dialog loops included, so at each tick the current step is
// tried until it reports that it is done. A dialog still open at the deadline, or one that
// appears after the last step, is cancelled and recorded, so a test fails instead of hanging.
class ModalDriver {
 public:
  using Step = std::function<bool()>;
  explicit ModalDriver(std::vector<Step> steps, DWORD timeoutMs = 30000);
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  [[nodiscard]] bool Done() const { return next_ == steps_.size(); }
  [[nodiscard]] bool TimedOut() const { return timedOut_; }
  // Captions and texts of dialogs that no step expected.
  [[nodiscard]] const std::vector<std::wstring>& Unexpected() const { return unexpected_; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  void Tick();
  void CancelOpenDialogs(bool record);

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  DWORD start_ = 0;
  DWORD timeoutMs_ = 0;
  UINT_PTR timer_ = 0;
  bool busy_ = false;
  bool timedOut_ = false;
  std::vector<std::wstring> unexpected_;
};

// Steps that choose `path` in the file dialog titled `title`: type it into the file-name field
// once the dialog is up, wait until the field holds it, then press OK.
std::vector<ModalDriver::Step> ChooseInFileDialog(const std::wstring& title, const std::wstring& path);
// Steps that press Cancel in the file dialog titled `title`.
std::vector<ModalDriver::Step> CancelFileDialog(const std::wstring& title);
// A step that answers the message box with this caption by `button`, keeping its text.
ModalDriver::Step AnswerMessage(const std::wstring& caption, int button, std::wstring* text);

// The two joined, in order.
std::vector<ModalDriver::Step> Then(std::vector<ModalDriver::Step> first,
                                    std::vector<ModalDriver::Step> second);

}  // namespace file_testing
