// What the details window shows: the figures of the two columns, the list of characters code
// page 932 cannot hold, the file line, and the moves into the text area that the list offers.
#include "details/details_window.h"

#include <cwchar>
#include <utility>

#include "core/encoding_names.h"
#include "core/utf16.h"
#include "details/details_texts.h"
#include "win/combo_box.h"
#include "win/list_view.h"
#include "win/wide.h"

namespace details {
namespace {

std::wstring Widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The locale's grouping ("3;0", "3;2;0") as NUMBERFMTW wants it (3, 32): its digits, a final
// 0 (repeat the last group) dropped, else a 0 added (group once).
UINT GroupingValue(const wchar_t* grouping) {
  std::wstring digits;
  for (const wchar_t* c = grouping; *c != L'\0'; ++c) {
    if (*c >= L'0' && *c <= L'9') digits += *c;
  }
  if (digits.empty()) return 3;
  if (digits.size() > 1 && digits.back() == L'0') {
    digits.pop_back();
  } else {
    digits += L'0';
  }
  return static_cast<UINT>(std::wcstoul(digits.c_str(), nullptr, 10));
}

// Whether the list would show the same rows: what its cells show is all that counts.
bool SameListing(const core::MissingChars& a, const core::MissingChars& b) {
  if (a.listed.size() != b.listed.size()) return false;
  for (std::size_t i = 0; i < a.listed.size(); ++i) {
    const core::MissingChar& x = a.listed[i];
    const core::MissingChar& y = b.listed[i];
    if (x.codePoint != y.codePoint || x.count != y.count || x.line != y.line || x.column != y.column) return false;
  }
  return true;
}

std::wstring LocaleText(LCTYPE type, const wchar_t* fallback) {
  wchar_t buffer[16] = {};
  return ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 16) > 0 ? std::wstring(buffer)
                                                                          : std::wstring(fallback);
}

std::wstring EncodingName(core::Encoding encoding) {
  const std::string_view name = core::EncodingDisplayName(encoding);
  return name.empty() ? std::wstring(texts::kNoEncoding) : Widen(name);
}

}  // namespace

void DetailsWindow::ReadNumberFormat() {
  thousandSeparator_ = LocaleText(LOCALE_STHOUSAND, L",");
  decimalSeparator_ = LocaleText(LOCALE_SDECIMAL, L".");
  numberFormat_.NumDigits = 0;
  numberFormat_.LeadingZero = 1;  // else 0 is written as nothing at all
  numberFormat_.Grouping = GroupingValue(LocaleText(LOCALE_SGROUPING, L"3;0").c_str());
  numberFormat_.lpDecimalSep = decimalSeparator_.data();
  numberFormat_.lpThousandSep = thousandSeparator_.data();
  numberFormat_.NegativeOrder = 1;
}

std::wstring DetailsWindow::Number(std::int64_t value) const {
  // As the user's locale writes numbers (1,234,567); the digits alone should that fail.
  const std::wstring digits = std::to_wstring(value);
  wchar_t buffer[64] = {};
  const int written = ::GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, digits.c_str(), &numberFormat_, buffer, 64);
  return written > 0 ? std::wstring(buffer) : digits;
}

void DetailsWindow::SetText(HWND control, const std::wstring& text) {
  // Unchanged text is left alone, so a figure being selected keeps its selection.
  if (control == nullptr) return;
  const int length = ::GetWindowTextLengthW(control);
  if (length == static_cast<int>(text.size())) {
    std::wstring now(static_cast<std::size_t>(length) + 1, L'\0');
    now.resize(static_cast<std::size_t>(::GetWindowTextW(control, &now[0], length + 1)));
    if (now == text) return;
  }
  ::SetWindowTextW(control, text.c_str());
}

void DetailsWindow::OnCounted(const TextState& state) {
  if (!IsOpen()) return;
  RefreshWhole(state);
  selectionShown_ = false;  // the text changed under it
  RefreshSelection(state);
}

void DetailsWindow::OnSelectionChanged(const TextState& state) {
  if (!IsOpen()) return;
  RefreshSelection(state);
}

void DetailsWindow::RefreshWhole(const TextState& state) {
  RefreshWideLines(state.text, state.counted != nullptr);
  if (state.counted == nullptr) {
    ShowFigures(false, nullptr, state.options);
    missing_ = core::MissingChars{};
    indexed_ = false;
    ShowMissing(false, true);
    return;
  }
  // The recount's figures are not measured again. The pass leaves the caret's index.
  const core::TextFigures figures = core::MeasureCountedText(state.text, *state.counted, format_, &index_);
  indexed_ = true;
  indexRevision_ = state.revision;
  ShowFigures(false, &figures, state.options);
  core::MissingChars found = core::FindMissingChars(state.text);
  // A key typed mostly leaves the list as it was: redrawing it costs more than the rest of the
  // window's figures together.
  const bool listChanged = !SameListing(found, missing_);
  missing_ = std::move(found);
  ShowMissing(true, listChanged);
}

bool DetailsWindow::IndexIsOf(const TextState& state) const {
  // A text changed to one of the same length (a character typed over another, an undo, a
  // paste) would pass for the old one by its length alone: only the revision tells them apart.
  return indexed_ && state.revision != 0 && state.revision == indexRevision_ &&
         index_.TextSize() == state.text.size();
}

void DetailsWindow::ShowCaret(const TextState& state) {
  if (state.counted == nullptr || !indexed_) {
    SetText(caretLine_, L"");
    return;
  }
  // From the whole pass's index: a caret move costs a paragraph's layout at most, never the
  // text's. A text ahead of its count is laid out up to the caret.
  const core::CaretPlace place = IndexIsOf(state) ? core::LocateCaret(state.text, state.selection.caret, index_)
                                                  : core::LocateCaret(state.text, state.selection.caret, format_);
  SetText(caretLine_, texts::kCaretLabel + Number(place.page) + texts::kCaretPage + Number(place.row) +
                          texts::kCaretRow + Number(place.cell) + texts::kCaretCell);
}

void DetailsWindow::RefreshSelection(const TextState& state) {
  const Selection& now = state.selection;
  if (selectionShown_ && now == selection_) return;
  const bool sameRange = selectionShown_ && now.start == selection_.start && now.end == selection_.end;
  selection_ = now;
  selectionShown_ = true;
  ShowCaret(state);
  if (sameRange) return;
  // Nothing selected, or nothing counted: the column is blank, not 0.
  if (now.start >= now.end || state.counted == nullptr) {
    ShowFigures(true, nullptr, state.options);
    return;
  }
  const std::u16string_view text = state.text;
  const std::size_t from = now.start < text.size() ? now.start : text.size();
  const std::size_t to = now.end < text.size() ? now.end : text.size();
  // What the whole pass knows of this very text is not measured again; a text ahead of its
  // count is measured on its own.
  const core::TextFigures figures = IndexIsOf(state) ? core::MeasureSelection(text, from, to, index_)
                                                     : core::MeasureText(text.substr(from, to - from), format_);
  ShowFigures(true, &figures, state.options);
}

void DetailsWindow::ShowFigures(bool selection, const core::TextFigures* figures,
                                const core::CountOptions& options) {
  HWND* column = boxes_[selection ? 1 : 0];
  if (figures == nullptr) {
    for (int row = 0; row < kDetailRowCount; ++row) SetText(column[row], L"");
    return;
  }
  // The main window's figures: its four check boxes apply.
  const core::TextStats adjusted = core::ApplyCountOptions(figures->stats, options);
  const core::ManuscriptSize& paper = figures->manuscript;
  // Pages and rows: the pages rounded up, so 4 rows take 1 page; an empty text has 0 and 0.
  const std::wstring manuscript = Number(paper.Pages()) + texts::kManuscriptPages + L" (" +
                                  Number(paper.rows) + texts::kManuscriptRows + L")";
  // Half-width characters as halves of a full-width one ("12.5", with the locale's separator),
  // and the same in half-width units.
  const std::int64_t halves = figures->graphemes.CountedHalves(options);
  const std::wstring fullWidthEquivalent =
      Number(halves / 2) + (halves % 2 != 0 ? decimalSeparator_ + L"5" : std::wstring());
  const std::wstring values[kDetailRowCount] = {
      Number(adjusted.characters),
      Number(core::ApplyCountOptions(figures->withoutRuby, options).characters),
      Number(figures->graphemes.Counted(options)),
      Number(adjusted.bytes),
      Number(adjusted.lines),
      Number(figures->utf8Bytes),
      Number(figures->utf16Bytes),
      Number(figures->fullWidth),
      Number(figures->halfWidth),
      fullWidthEquivalent,
      Number(halves),
      manuscript,
  };
  for (int row = 0; row < kDetailRowCount; ++row) SetText(column[row], values[row]);
}

void DetailsWindow::ShowMissing(bool counted, bool listChanged) {
  const auto listed = static_cast<int>(missing_.listed.size());
  if (listChanged) {
    win::ListView(list_).SetItemCount(listed);
    ::InvalidateRect(list_, nullptr, FALSE);
  }
  SetText(summary_, !counted                    ? std::wstring()
                    : missing_.occurrences == 0 ? std::wstring(texts::kNothingLost)
                                                : texts::kLostBefore + Number(missing_.occurrences) + texts::kLostAfter);
  SetText(more_, missing_.Unlisted() > 0
                     ? texts::kMoreBefore + Number(missing_.Unlisted()) + texts::kMoreAfter
                     : std::wstring());
  ::EnableWindow(next_, listed > 0 ? TRUE : FALSE);
}

void DetailsWindow::OnGetDispInfo(NMLVDISPINFOW& info) {
  if ((info.item.mask & LVIF_TEXT) == 0) return;
  const auto row = static_cast<std::size_t>(info.item.iItem);
  if (row >= missing_.listed.size()) return;
  const core::MissingChar& m = missing_.listed[row];
  switch (info.item.iSubItem) {
    case 0:
      // A lone surrogate cannot be drawn; its code says which it is.
      cellText_ = std::wstring(win::AsWide(core::CodePointText(core::ReplaceLoneSurrogate(m.codePoint))));
      break;
    case 1:
      cellText_ = Widen(core::FormatCodePoint(m.codePoint));
      break;
    case 2:
      cellText_ = Number(m.count);
      break;
    default:
      cellText_ = Number(m.line) + L":" + Number(m.column);
      break;
  }
  info.item.pszText = &cellText_[0];
}

void DetailsWindow::OnSourceChanged(const TextSource& source) {
  if (!IsOpen()) return;
  std::wstring line;
  std::wstring info;
  if (source.origin == TextOrigin::Clipboard) {
    line = texts::kFromClipboard;
  } else if (source.origin == TextOrigin::File) {
    line = texts::kFileLabel + source.path;
    info = texts::kDetectedLabel + EncodingName(core::EncodingFromName(source.detected)) +
           texts::kDecodedLabel + EncodingName(source.used) + texts::kBreaksLabel +
           texts::kLineBreakNames[static_cast<int>(source.lineBreaks)];
  }
  SetText(fileLine_, line);
  SetText(fileInfo_, info);
  ::EnableWindow(reopen_, source.origin == TextOrigin::File ? TRUE : FALSE);
}

int DetailsWindow::ChosenRow() const {
  const int selected = win::ListView(list_).NextSelected();
  return selected >= 0 ? selected : (missing_.listed.empty() ? -1 : 0);
}

void DetailsWindow::SelectFirstOccurrence(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= missing_.listed.size()) return;
  const core::MissingChar& m = missing_.listed[static_cast<std::size_t>(row)];
  host_.SelectInText(m.firstOffset, m.units);
}

void DetailsWindow::SelectNextOccurrence() {
  const int row = ChosenRow();
  if (row < 0) return;
  const char32_t c = missing_.listed[static_cast<std::size_t>(row)].codePoint;
  // From the end of the selection, so that a found one selected leads to the next.
  const TextState now = host_.CurrentState();
  const std::size_t at = core::FindOccurrence(now.text, c, now.selection.end);
  if (at == std::u16string_view::npos) return;
  host_.SelectInText(at, core::CodePointText(c).size());
}

void DetailsWindow::ReopenChosen() {
  win::ComboBox reopen(reopen_);
  const int chosen = reopen.Selection();
  reopen.Select(0);  // back to the prompt
  if (chosen < 1 || chosen > static_cast<int>(core::kChoosableEncodings.size())) return;
  // The open ends in a count and a source notice, which refill the window.
  host_.ReopenAs(core::kChoosableEncodings[static_cast<std::size_t>(chosen - 1)]);
}

}  // namespace details
