// The recount: the single entry point of counting, the counting options and the limit colours.
#include <string>

#include "app/limit_words.h"
#include "app/main_window.h"
#include "app/ui_texts.h"
#include "core/limit.h"
#include "core/text_stats.h"
#include "win/each_step.h"
#include "win/window_text.h"
#include "win/wide.h"

namespace app {

void MainWindow::sCount() { Recount(true); }

void MainWindow::CountAfterLoad() { Recount(false); }

void MainWindow::ShowStatusNow(const wchar_t* text) {
  panel_.SetStatus(text);
  ::UpdateWindow(panel_.Status());
  // A look for messages that finds none makes Wine put the window's picture on the screen;
  // elsewhere it is a no-op. Nothing is removed or dispatched.
  MSG msg;
  ::PeekMessageW(&msg, panel_.Status(), WM_PAINT, WM_PAINT, PM_NOREMOVE);
}

void MainWindow::Recount(bool runQueuedInput) {
  // A recount of a text of ordinary length is over before a paint could show "counting";
  // painting it at once, on every key, only delays the counts. A long text's recount shows it.
  panel_.SetStatus(texts::kStatusCounting);
  if (txtW_.TextLength() >= kStatusPaintUnits) ShowStatusNow(texts::kStatusCounting);
  const unsigned countsBefore = recounts_;
  ProcessPendingMessages(runQueuedInput);
  // A recount started by those messages (the key-up after a character) has counted the text
  // as it stands, and shown it: counting it again would show the same figures.
  if (recounts_ != countsBefore && txtW_.TextIsCounted()) return;
  ++recounts_;

  // The whole text, counted where it lies in the edit window, never copied for the count; a
  // nested count started by the messages above has already run. A copy is kept only while a
  // window that reads the counted text is open.
  const bool wasEmpty = txtW_.CountedLength() == 0;
  const bool keepCopy = DetailsOpen() || SectionsOpen();
  core::TextStats raw;
  txtW_.CountInPlace([&](std::wstring_view text) {
    raw = core::CountText(win::AsU16(text));
    if (keepCopy) session_.CopyCountedText(text);
  });
  win::RunStep(L"keep text", [this] { kept_.NoteCounted(); });
  ShowCounts(raw);
  NoteCounted(raw, wasEmpty, txtW_.CountedLength() == 0);
  ApplyLimitColours();
  ShowCountedStatus();
}

void MainWindow::ShowCountedStatus() {
  if (overLimitStatus_.empty()) {
    panel_.SetStatus(texts::kStatusCounted);
  } else {
    panel_.SetLongStatus(overLimitStatus_);
  }
}

void MainWindow::ShowNewLimits() {
  ApplyLimitColours();
  // A status that reports a finished count reports it against the new limits; "counting" or
  // "opening" stays.
  if (win::WindowText(panel_.Status()).rfind(texts::kStatusCounted, 0) == 0) ShowCountedStatus();
}

void MainWindow::ShowCounts(const core::TextStats& raw) {
  panel_.SetBoxText(kSlotLines, std::to_wstring(raw.lines));
  panel_.SetBoxText(kSlotHalfWidthSpaces, std::to_wstring(raw.halfWidthSpaces));
  panel_.SetBoxText(kSlotFullWidthSpaces, std::to_wstring(raw.fullWidthSpaces));
  panel_.SetBoxText(kSlotTabs, std::to_wstring(raw.tabs));
  const core::TextStats adjusted = core::ApplyCountOptions(raw, CountingOptions());
  panel_.SetBoxText(kSlotCharacters, std::to_wstring(adjusted.characters));
  panel_.SetBoxText(kSlotBytes, std::to_wstring(adjusted.bytes));
}

void MainWindow::ShowCountsBeforeTheText(std::u16string_view text, const core::TextStats& raw) {
  // Under Wine the edit window takes seconds to take in a long text; the counts are the
  // answer, so they are on the screen first, under "opening". The recount after the load
  // gives the same figures.
  ShowCounts(raw);
  ApplyLimitColours();
  NoteCountedBeforeTheText(raw, text);
  ::UpdateWindow(panel_.Hwnd());
  MSG msg;
  ::PeekMessageW(&msg, panel_.Hwnd(), WM_PAINT, WM_PAINT, PM_NOREMOVE);
}

std::optional<core::LimitExcess> MainWindow::ApplyLimitColour(int slot) {
  const std::wstring count = panel_.BoxText(slot);
  // A limit that is not a number (pasted into the options dialog, or hand-edited) is no limit.
  // It once ended the count at its box, the status saying "counting" for ever and the later
  // boxes never judged.
  auto over = core::OverLimitBy(win::AsU16(count), win::AsU16(limits_[slot]));
  panel_.SetBoxPaint(slot, over ? win::Paint::OverLimitBox : win::Paint::Box);
  // In words too, for a user who cannot tell the colour.
  panel_.SetBoxTip(slot, over ? OverLimitTip(*over) : std::wstring());
  return over;
}

void MainWindow::ApplyLimitColours() {
  OverLimitWords words;
  bool anyOver = false;
  for (int slot : {kSlotCharacters, kSlotLines, kSlotBytes}) {
    if (auto over = ApplyLimitColour(slot)) {
      words.Add(slot, *over);
      anyOver = true;
    }
  }
  // Empty while no count is over: the status is the plain 「カウント完了」.
  if (anyOver) {
    overLimitStatus_ = words.CountedStatus();
  } else {
    overLimitStatus_.clear();
  }
}

void MainWindow::SetLimit(int slot, std::wstring limit) {
  // A new limit shows at the next count.
  if (slot >= 0 && slot < 3) limits_[slot] = std::move(limit);
}

int MainWindow::CheckValue(int n) const {
  return static_cast<int>(::SendMessageW(panel_.Check(n), BM_GETCHECK, 0, 0));
}

core::CountOptions MainWindow::CountingOptions() const {
  core::CountOptions options;
  options.lineBreaks = CheckValue(0) == BST_CHECKED;
  options.halfWidthSpaces = CheckValue(1) == BST_CHECKED;
  options.fullWidthSpaces = CheckValue(2) == BST_CHECKED;
  options.tabs = CheckValue(3) == BST_CHECKED;
  return options;
}

void MainWindow::SetCheckValue(int n, int value) {
  if (CheckValue(n) == value) return;
  ::SendMessageW(panel_.Check(n), BM_SETCHECK, static_cast<WPARAM>(value), 0);
  chk_Click(n);
}

void MainWindow::chk_Click(int n) {
  // While the count runs the boxes are disabled, so a click during its message processing has
  // no effect. A count that fails still gives the boxes back.
  for (int i = 0; i < kCheckCount; ++i) ::EnableWindow(panel_.Check(i), FALSE);
  win::RunStep(L"count", [this] { sCount(); });
  for (int i = 0; i < kCheckCount; ++i) ::EnableWindow(panel_.Check(i), TRUE);
  ::SetFocus(panel_.Check(n));
}

}  // namespace app
