// Writes what the screen shows in a rectangle to a 24-bit BMP file (for the README's pictures).
#pragma once

#include <windows.h>

namespace testing_support {

bool WriteScreenBmp(const wchar_t* path, const RECT& area);

}  // namespace testing_support
