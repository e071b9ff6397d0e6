// The details window's lines too wide: the limit typed in full-width characters, the list of
// the lines wider than it (number, width, first characters), and the button to the next one.
// Each line's width counts every character on it, whatever the check boxes.
#include "details/details_window.h"

#include <algorithm>

#include "core/width.h"
#include "details/details_texts.h"
#include "win/list_view.h"
#include "win/screen_dpi.h"
#include "win/wide.h"

namespace details {
namespace {

constexpr std::size_t kStartUnits = 20;  // the first characters a row shows

// The first characters of a line, a pair never cut, "…" when there is more.
std::wstring StartOf(std::u16string_view line) {
  std::size_t units = std::min(line.size(), kStartUnits);
  if (units < line.size() && units > 0 && (line[units - 1] & 0xFC00) == 0xD800) --units;
  std::wstring start(win::AsWide(line.substr(0, units)));
  if (units < line.size()) start += texts::kEllipsis;
  return start;
}

}  // namespace

void DetailsWindow::CreateLineControls() {
  lineLimitLabel_ = AddControl(0, L"Static", texts::kLineLimitLabel, SS_LEFT | SS_NOPREFIX, -1);
  lineLimitBox_ = AddControl(WS_EX_CLIENTEDGE, L"Edit", L"", ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP, kIdLineLimit);
  ::SendMessageW(lineLimitBox_, EM_SETLIMITTEXT, 16, 0);
  lineNext_ = AddControl(0, L"Button", texts::kNextLine, BS_PUSHBUTTON | WS_TABSTOP, kIdLineNext);
  // Made just before the list, which it names; never empty.
  lineSummary_ = AddControl(0, L"Static", texts::kNoLineLimit, SS_LEFTNOWORDWRAP | SS_NOPREFIX, -1);
  lineList_ = AddControl(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA | WS_TABSTOP, kIdLineList);
  win::ListView list(lineList_);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  const int widths[] = {56, 56, 260};
  for (int c = 0; c < 3; ++c) {
    list.InsertColumn(c, texts::kLineColumns[c], win::DpiScale(widths[c], dpi_), c < 2 ? LVCFMT_RIGHT : LVCFMT_LEFT);
  }
  SetLineWidthLimit(lineLimitHalves_);
}

void DetailsWindow::SetLineWidthLimit(std::int64_t halves) {
  lineLimitHalves_ = std::clamp<std::int64_t>(halves, 0, core::kMaxLineWidthHalves);
  lineLimitValid_ = true;
  if (lineLimitBox_ == nullptr) return;  // shown when the window is made
  const std::string text = core::FullWidthText(lineLimitHalves_);
  ::SetWindowTextW(lineLimitBox_, std::wstring(text.begin(), text.end()).c_str());  // refills through EN_CHANGE
}

void DetailsWindow::OnLineLimitEdited() {
  const int length = ::GetWindowTextLengthW(lineLimitBox_);
  std::wstring typed(static_cast<std::size_t>(length) + 1, L'\0');
  typed.resize(static_cast<std::size_t>(::GetWindowTextW(lineLimitBox_, &typed[0], length + 1)));
  const std::optional<std::int64_t> halves = core::ParseLineWidthLimit(win::AsU16(typed));
  // What is no limit lists nothing, says what a limit is and is kept as none: what the window
  // keeps is what it shows.
  lineLimitValid_ = halves.has_value();
  lineLimitHalves_ = halves.value_or(0);
  if (!IsOpen()) return;
  const TextState now = host_.CurrentState();
  RefreshWideLines(now.text, now.counted != nullptr);
}

void DetailsWindow::RefreshWideLines(std::u16string_view text, bool counted) {
  std::vector<core::WideLine> found;
  if (counted && lineLimitValid_) found = core::FindWideLines(text, lineLimitHalves_);
  std::vector<std::wstring> starts;
  starts.reserve(found.size());
  for (const core::WideLine& line : found) starts.push_back(StartOf(text.substr(line.offset, line.units)));
  // A key typed mostly leaves the rows as they were: the list is redrawn only when they change.
  auto sameRows = [&] {
    if (found.size() != wideLines_.size() || starts != wideLineStarts_) return false;
    for (std::size_t k = 0; k < found.size(); ++k) {
      if (found[k].line != wideLines_[k].line || found[k].halves != wideLines_[k].halves) return false;
    }
    return true;
  };
  const bool changed = !sameRows();
  wideLines_ = std::move(found);
  wideLineStarts_ = std::move(starts);
  if (changed) {
    win::ListView(lineList_).SetItemCount(static_cast<int>(wideLines_.size()));
    ::InvalidateRect(lineList_, nullptr, FALSE);
  }
  std::wstring summary;
  if (!lineLimitValid_) {
    summary = texts::kLineLimitRange;
  } else if (lineLimitHalves_ == 0) {
    summary = texts::kNoLineLimit;
  } else {
    summary = wideLines_.empty() ? std::wstring(texts::kNoWideLines)
                                 : texts::kWideLinesBefore + Number(static_cast<std::int64_t>(wideLines_.size())) +
                                       texts::kWideLinesAfter;
  }
  SetText(lineSummary_, summary);
  ::EnableWindow(lineNext_, wideLines_.empty() ? FALSE : TRUE);
}

LRESULT DetailsWindow::OnLineListNotify(const NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& info = *reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header));
      const auto row = static_cast<std::size_t>(info.item.iItem);
      if ((info.item.mask & LVIF_TEXT) == 0 || row >= wideLines_.size()) return 0;
      const core::WideLine& line = wideLines_[row];
      if (info.item.iSubItem == 0) {
        cellText_ = Number(line.line);
      } else if (info.item.iSubItem == 1) {
        cellText_ = Number(line.halves / 2) + (line.halves % 2 != 0 ? decimalSeparator_ + L"5" : std::wstring());
      } else {
        cellText_ = wideLineStarts_[row];
      }
      info.item.pszText = &cellText_[0];
      return 0;
    }
    case NM_DBLCLK: {
      const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
      if (activate.iItem >= 0) SelectWideLine(activate.iItem);
      return 0;
    }
    case NM_RETURN:
      SelectWideLine(win::ListView(lineList_).NextSelected());
      return 0;
    default:
      return 0;
  }
}

void DetailsWindow::SelectWideLine(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= wideLines_.size()) return;
  const core::WideLine& line = wideLines_[static_cast<std::size_t>(row)];
  host_.SelectInText(line.offset, line.units);
}

void DetailsWindow::SelectNextWideLine() {
  if (!lineLimitValid_ || lineLimitHalves_ <= 0) return;
  // From the end of the selection, going round to the start, as the Shift_JIS list's button
  // does; in the text as it stands, which may be ahead of its count.
  const TextState now = host_.CurrentState();
  const std::vector<core::WideLine> lines = core::FindWideLines(now.text, lineLimitHalves_);
  if (lines.empty()) return;
  auto next = std::find_if(lines.begin(), lines.end(),
                           [&](const core::WideLine& line) { return line.offset >= now.selection.end; });
  if (next == lines.end()) next = lines.begin();
  host_.SelectInText(next->offset, next->units);
}

}  // namespace details
