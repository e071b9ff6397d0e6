// The numbering of the count kinds, shared by the result boxes, their labels and the limits.
#pragma once

namespace app {

enum CountSlot : int {
  kSlotCharacters = 0,
  kSlotLines = 1,
  kSlotBytes = 2,
  kSlotHalfWidthSpaces = 5,
  kSlotFullWidthSpaces = 6,
  kSlotTabs = 7,
};
inline constexpr int kSlotCount = 8;  // indices 3 and 4 are not used
inline constexpr int kUsedSlots[] = {0, 1, 2, 5, 6, 7};
inline constexpr int kCheckCount = 4;

}  // namespace app
