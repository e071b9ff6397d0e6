// Owner of the HDROP that WM_DROPFILES hands over: the receiver must finish it (DragFinish),
// and the owner does, however the handling ends.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "win/owner.h"

namespace win {

inline void FinishDrop(HDROP drop) { ::DragFinish(drop); }
using DropHandle = Owner<HDROP, &FinishDrop>;

}  // namespace win
