// Whether the program runs under Wine. A few speed-ups are for Wine's own code paths only and
// are switched on through this one test.
#pragma once

namespace win {

// True when ntdll exports wine_get_version, as Wine's does and Windows' never has.
[[nodiscard]] bool RunningOnWine();

}  // namespace win
