// A 64-bit hash of UTF-16 units: the text control tells the text from the one last counted by
// its length and this hash, so that no copy of a long text is kept for the comparison.
#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// Depends on every unit and on its place; equal texts hash equal. Reads 16 units a step in
// four independent lanes, so it runs at memory speed.
[[nodiscard]] std::uint64_t HashUnits(std::u16string_view units);

}  // namespace core
