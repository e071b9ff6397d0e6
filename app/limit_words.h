// The words that say a count is over its limit, beside the box's colour: the status line's
// after a count, and the box's tooltip.
#pragma once

#include <optional>
#include <string>

#include "app/count_slot.h"
#include "core/limit.h"

namespace app {

class OverLimitWords {
 public:
  // The count in `slot` (characters, lines or bytes) passes its limit by `by`.
  void Add(int slot, const core::LimitExcess& by);
  // "カウント完了", followed, when counts are over, by which and (for one) by how much.
  [[nodiscard]] std::wstring CountedStatus() const;

 private:
  std::optional<core::LimitExcess> over_[3];
};

// A box's tooltip while its count is over: the limit and the excess.
[[nodiscard]] std::wstring OverLimitTip(const core::LimitExcess& by);

}  // namespace app
