// The text's session: its source, its last count and the selection's ends.
#include "app/text_session.h"

#include <algorithm>
#include <utility>

#include "win/wide.h"

namespace app {

void TextSession::SetSource(details::TextSource source) {
  source_ = std::move(source);
  sourceJustSet_ = true;
}

void TextSession::Forget() {
  source_ = details::TextSource{};
  sourceJustSet_ = false;
  lastCount_.reset();
}

void TextSession::NoteCounted(const core::TextStats& raw, bool wasEmpty, bool isEmpty) {
  lastCount_ = raw;
  ++countedRevision_;  // every change of the text reaches a recount, and only one counts it
  if (std::exchange(copiedThisCount_, false)) {
    countedTextRevision_ = countedRevision_;
  } else if (countedText_.capacity() != 0) {
    std::wstring().swap(countedText_);  // a long text's copy is not held for nobody
  }
  // Typing into an empty text starts a text of the user's own; an open or the clipboard that
  // has just set the source is the text's origin whatever it holds.
  if (!sourceJustSet_ && wasEmpty && !isEmpty && source_.origin != details::TextOrigin::None) {
    source_ = details::TextSource{};
  }
  sourceJustSet_ = false;
}

void TextSession::CopyCountedText(std::wstring_view text) {
  countedText_.assign(text);
  copiedThisCount_ = true;
}

const std::wstring& TextSession::CountedText() {
  // A text changed since the count (a key whose recount is still to come) is read, but not
  // named by the count.
  if (!HasCountedText()) {
    text_.ReadText(countedText_);
    if (text_.TextIsCounted()) countedTextRevision_ = countedRevision_;
  }
  return countedText_;
}

details::Selection TextSession::Selection() {
  if (text_.hText() == nullptr) return {};
  const textctl::UsrTextW::SelectionEnds ends = text_.Selection();
  return details::Selection{std::min(ends.anchor, ends.caret), std::max(ends.anchor, ends.caret), ends.caret};
}

details::TextState TextSession::State(bool withCurrentText, const details::Selection& selection,
                                      const core::CountOptions& options) {
  details::TextState state;
  state.counted = lastCount_ ? &*lastCount_ : nullptr;
  state.options = options;
  state.selection = selection;
  // The last count's text, which the recount copies while this window is open; read again
  // only when it is behind the text area (a key handled, its recount still to come).
  const std::wstring& counted = CountedText();
  if (HasCountedText() && (!withCurrentText || text_.TextEquals(counted))) {
    state.text = win::AsU16(counted);
    state.revision = countedRevision_;
  } else {
    text_.ReadText(scratch_);
    state.text = win::AsU16(scratch_);
    // The count goes with the text it is of: the window opened now would show the last count's
    // characters beside this text's lengths. The count costs about what the read above does.
    if (state.counted != nullptr) {
      scratchCount_ = core::CountText(state.text);
      state.counted = &scratchCount_;
    }
  }
  return state;
}

}  // namespace app
