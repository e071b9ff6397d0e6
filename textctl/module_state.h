// State shared by every text control of the process: the edit colours and the one background
// brush handed to the edit windows.
#pragma once

#include <windows.h>

#include "win/gdi.h"

namespace textctl {

struct ModuleState {
  COLORREF backColor = RGB(255, 255, 255);
  COLORREF foreColor = RGB(0, 0, 0);
  win::BrushOwner editBackBrush;  // made at the first colour request, white, reused after
};

ModuleState& Module();

}  // namespace textctl
