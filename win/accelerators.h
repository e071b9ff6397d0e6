// Owner of an accelerator table made at run time (CreateAcceleratorTableW): destroyed when
// its owner goes. Tables loaded from resources are the system's and need no owner.
#pragma once

#include <windows.h>

#include "win/owner.h"

namespace win {

inline void DestroyAccelerators(HACCEL table) { ::DestroyAcceleratorTable(table); }
using AcceleratorTable = Owner<HACCEL, &DestroyAccelerators>;

}  // namespace win
