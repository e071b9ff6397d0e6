// The text's session: where the text in the text area came from, its last count with the
// revision that names it, and the selection with its caret end as the text control tells it.
// The recount updates it; the details window, the kept text and clipboard monitoring read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_stats.h"
#include "details/details_host.h"
#include "details/text_source.h"
#include "textctl/usr_text_w.h"

namespace app {

class TextSession {
 public:
  explicit TextSession(textctl::UsrTextW& text) : text_(text) {}
  TextSession(const TextSession&) = delete;
  TextSession& operator=(const TextSession&) = delete;

  // --- Where the text came from ---
  [[nodiscard]] const details::TextSource& Source() const { return source_; }
  // An open or the clipboard has set the text: the next count keeps this source, whatever
  // the text holds.
  void SetSource(details::TextSource source);
  // Clear: no source and no count, as the blank result boxes show.
  void Forget();

  // --- The count ---
  // The recount has counted the text (raw: every kind counted). wasEmpty and isEmpty are the
  // counted text before and after: typing into an empty text starts one of the user's own.
  void NoteCounted(const core::TextStats& raw, bool wasEmpty, bool isEmpty);
  // The recount's copy of the text it counts, made before NoteCounted and only while a window
  // that reads it (details, sections) is open: the text control keeps no copy.
  void CopyCountedText(std::wstring_view text);
  // The counted text for a window that reads it; made now when that window opened after the
  // count. HasCountedText: it is the counted one (false when the text has changed since).
  [[nodiscard]] const std::wstring& CountedText();
  [[nodiscard]] bool HasCountedText() const { return countedTextRevision_ == countedRevision_; }
  // An opened text's counts, before the text area holds it; the recount follows.
  void NoteCountedAhead(const core::TextStats& raw) { lastCount_ = raw; }
  // The figures of the last count; none before the first count and after Clear.
  [[nodiscard]] const std::optional<core::TextStats>& LastCount() const { return lastCount_; }

  // --- The selection ---
  // The text area's selection, start <= end, with the end its caret is at.
  [[nodiscard]] details::Selection Selection();
  // What a details notice carries. withCurrentText: the text as it stands, read (and counted)
  // again only when the last count is behind it; else the last count's text.
  [[nodiscard]] details::TextState State(bool withCurrentText, const details::Selection& selection,
                                         const core::CountOptions& options);

 private:
  textctl::UsrTextW& text_;
  details::TextSource source_;
  bool sourceJustSet_ = false;  // an open or the clipboard set it; the next count keeps it
  std::optional<core::TextStats> lastCount_;
  std::uint64_t countedRevision_ = 0;  // names the counted text for the details window; 0 before any count
  std::wstring countedText_;           // the copy, of countedTextRevision_
  std::uint64_t countedTextRevision_ = ~std::uint64_t{0};
  bool copiedThisCount_ = false;
  std::wstring scratch_;               // the text read for a notice when the last count is behind
  core::TextStats scratchCount_;       // and its count
};

}  // namespace app
