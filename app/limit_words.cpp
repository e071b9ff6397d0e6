// Over-limit counts said in words, so that a warning does not rest on red alone.
#include "app/limit_words.h"

#include "app/ui_texts.h"
#include "win/wide.h"

namespace app {
namespace {

// The order the panel shows the boxes in, top to bottom, with their captions.
struct Named {
  int slot;
  const wchar_t* name;
};
constexpr Named kInPanelOrder[] = {
    {kSlotCharacters, texts::kLabelCharacters},
    {kSlotBytes, texts::kLabelBytes},
    {kSlotLines, texts::kLabelLines},
};

}  // namespace

void OverLimitWords::Add(int slot, const core::LimitExcess& by) {
  if (slot >= 0 && slot < 3) over_[slot] = by;
}

std::wstring OverLimitWords::CountedStatus() const {
  std::wstring names;
  const core::LimitExcess* only = nullptr;
  int overCount = 0;
  for (const Named& n : kInPanelOrder) {
    if (!over_[n.slot]) continue;
    if (overCount++ > 0) names += texts::kOverLimitJoin;
    names += n.name;
    only = &*over_[n.slot];
  }
  std::wstring status = texts::kStatusCounted;
  if (overCount == 0) return status;
  status += L" (";
  status += names;
  if (overCount == 1) {
    status += texts::kOverLimitByBefore;
    status += win::AsWide(only->excess);
    status += texts::kOverLimitByAfter;
  } else {
    status += texts::kOverLimitSeveral;
  }
  status += L")";
  return status;
}

std::wstring OverLimitTip(const core::LimitExcess& by) {
  std::wstring tip = texts::kOverLimitTipLimit;
  tip += win::AsWide(by.limit);
  tip += texts::kOverLimitTipBy;
  tip += win::AsWide(by.excess);
  tip += texts::kOverLimitByAfter;
  return tip;
}

}  // namespace app
