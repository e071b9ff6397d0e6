// A file opened and measured for the details figures as it is read, a block at a time, in
// memory of a few blocks (and the list of missing characters) whatever its size: the figures
// are those of opening the whole file (detection, the UTF-8 rule, NUL and line-break clean-up)
// and measuring its text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/line_breaks.h"
#include "core/missing_chars.h"
#include "core/simd.h"
#include "core/stream_count.h"
#include "core/text_details.h"

namespace core {

struct StreamedDetails {
  std::string detected;            // what fDetectEncoding answered for the file
  Encoding used = Encoding::None;  // what the file was decoded with; None for no bytes
  TextFigures figures;             // of the opened text; figures.stats is its CountText
  LineBreakKind lineBreaks = LineBreakKind::None;  // the file's, before they became CR LF
  MissingChars missing;
};

class DetailsReader {
 public:
  // `encoding` None opens the file as the opener does; any other decodes it with that one.
  // `blockBytes` is the size decoded at a time; tests shrink it.
  DetailsReader(Encoding encoding, const ManuscriptFormat& format, std::size_t maxListed,
                std::size_t blockBytes = kStreamBlockBytes, Kernel kernel = BestKernel());
  ~DetailsReader();
  DetailsReader(const DetailsReader&) = delete;
  DetailsReader& operator=(const DetailsReader&) = delete;

  // The next bytes of the file, any number.
  void Add(std::string_view bytes);
  [[nodiscard]] StreamedDetails Finish();

 private:
  class Lane;
  void StartLanes();
  void Feed(std::string_view bytes, bool last);

  Encoding forced_;
  ManuscriptFormat format_;
  std::size_t maxListed_;
  std::size_t blockBytes_;
  Kernel kernel_;
  std::string head_;  // the first bytes, until there are enough to detect the encoding
  bool started_ = false;
  std::string detected_;
  std::unique_ptr<Lane> main_;
  // As StreamCounter does: a file detected as Shift_JIS or EUC-JP is also opened as UTF-8
  // until that fails, and is UTF-8 if it never does and has a multi-byte character.
  std::unique_ptr<Lane> utf8_;
};

}  // namespace core
