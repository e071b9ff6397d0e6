// Owners of kernel handles and file searches. CreateFileW and FindFirstFileW fail with
// INVALID_HANDLE_VALUE, most other calls with a null handle: the owner type says which value
// means "none".
#pragma once

#include <windows.h>

#include "win/owner.h"

namespace win {

inline void CloseKernelHandle(HANDLE handle) { ::CloseHandle(handle); }
inline HANDLE InvalidHandle() { return INVALID_HANDLE_VALUE; }

inline void CloseFind(HANDLE search) { ::FindClose(search); }

using FileHandle = Owner<HANDLE, &CloseKernelHandle, &InvalidHandle>;  // CreateFileW
using Handle = Owner<HANDLE, &CloseKernelHandle>;                     // CreateMutexW, CreateEventW, ...
using FindHandle = Owner<HANDLE, &CloseFind, &InvalidHandle>;          // FindFirstFileW

}  // namespace win
