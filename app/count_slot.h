// app/ owns the main window: start-up, layout, the result panel, menus and command routing.
// It calls the other Win32 folders and core/; nothing includes app/.
#pragma once

namespace app {

// The numbering of the count kinds, shared by the result boxes, their labels and the limits.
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
