// The resource owners of win/: after the scope the object is gone, the DC has its original
// object back, and another window can open the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "win/accelerators.h"
#include "win/clipboard.h"
#include "win/drop.h"
#include "win/gdi.h"
#include "win/handle.h"
#include "win/local_memory.h"
#include "win/thread_input.h"
#include "window_test_support.h"

namespace {

// `raw` outlives its owner so that GDI can still be asked about the handle afterwards:
// GetObjectType returns 0 for a handle that no longer names an object.
TEST(GdiOwners, DeleteTheirObjectAndRestoreTheSelection) {
  HFONT raw = nullptr;
  win::WindowDC screen(nullptr);
  win::MemoryDC memory(screen.Get());
  const HGDIOBJ originalFont = ::GetCurrentObject(memory.Get(), OBJ_FONT);
  {
    win::FontOwner font(::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    raw = font.Get();
    ASSERT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_FONT));
    // Declared after the font owner, so destroyed before it: the DC takes its original font back
    // first, and the font is deleted once it is no longer selected.
    win::SelectGuard select(memory.Get(), raw);
    EXPECT_EQ(::GetCurrentObject(memory.Get(), OBJ_FONT), raw);
  }
  EXPECT_EQ(::GetCurrentObject(memory.Get(), OBJ_FONT), originalFont);
  EXPECT_EQ(::GetObjectType(raw), 0u);

  win::BrushOwner brush(::CreateSolidBrush(RGB(1, 2, 3)));
  HBRUSH first = brush.Get();
  // The new brush exists before Reset deletes the old one, so it cannot take over the old handle
  // value and hide the deletion.
  brush.Reset(::CreateSolidBrush(RGB(4, 5, 6)));
  EXPECT_EQ(::GetObjectType(first), 0u);
  // Release gives the brush up without deleting it; `adopted` then takes it over and deletes it
  // when the test ends.
  HBRUSH kept = brush.Release();
  EXPECT_EQ(::GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
  win::BrushOwner adopted(kept);
}

TEST(MemoryCanvas, GivesTheFontBackAndDeletesItsBitmap) {
  win::WindowDC screen(nullptr);
  win::FontOwner font(::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
  HBITMAP bitmap = nullptr;
  {
    win::MemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(screen.Get(), 20, 10));
    bitmap = static_cast<HBITMAP>(::GetCurrentObject(canvas.Dc(), OBJ_BITMAP));
    ASSERT_EQ(::GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    canvas.SelectFont(font.Get());
    EXPECT_EQ(::GetCurrentObject(canvas.Dc(), OBJ_FONT), font.Get());
    // Made again: the first bitmap goes at once.
    const HBITMAP first = bitmap;
    ASSERT_TRUE(canvas.Create(screen.Get(), 30, 10));
    EXPECT_EQ(::GetObjectType(first), 0u);
    bitmap = static_cast<HBITMAP>(::GetCurrentObject(canvas.Dc(), OBJ_BITMAP));
    // Selected again so that the canvas goes out of scope with the font still in its DC, the case
    // checked after the scope.
    canvas.SelectFont(font.Get());
  }
  EXPECT_EQ(::GetObjectType(bitmap), 0u);
  // The font was given back to its DC, so its owner can still delete it.
  EXPECT_EQ(::GetObjectType(font.Get()), static_cast<DWORD>(OBJ_FONT));
  const HFONT raw = font.Get();
  font.Reset();
  EXPECT_EQ(::GetObjectType(raw), 0u);
}

TEST(ClipboardGuard, ClosesSoOthersCanOpen) {
  {
    win::ClipboardGuard guard(nullptr);
    ASSERT_TRUE(guard.IsOpen());
    // Opened while the first guard still exists, and its result is not checked. What counts is
    // that both guards are gone before `again` tries.
    win::ClipboardGuard second(nullptr);
    (void)second;
  }
  win::ClipboardGuard again(nullptr);
  EXPECT_TRUE(again.IsOpen());
}

TEST(GlobalMemory, FreedUnlessReleased) {
  HGLOBAL raw = nullptr;
  {
    win::GlobalMemory memory(GMEM_MOVEABLE, 64);
    raw = memory.Get();
    // Declared after the memory, so the lock is undone before the block is freed.
    win::GlobalLockGuard lock(raw);
    ASSERT_NE(lock.Get(), nullptr);
    // At least, not exactly: the system may round a block up, so 64 bytes asked for can be
    // reported as more.
    EXPECT_GE(lock.ByteCount(), 64u);
  }
  // Freed memory no longer has flags to report.
  EXPECT_EQ(::GlobalFlags(raw), static_cast<UINT>(GMEM_INVALID_HANDLE));
}

TEST(LocalMemory, LockIsUndoneAndMemoryFreedUnlessReleased) {
  HLOCAL raw = nullptr;
  {
    win::LocalMemory memory(::LocalAlloc(LMEM_MOVEABLE, 64));
    raw = memory.Get();
    ASSERT_NE(raw, nullptr);
    {
      win::LocalLockGuard lock(raw);
      ASSERT_NE(lock.Get(), nullptr);
      EXPECT_GE(lock.ByteCount(), 64u);
      // The lock count sits in the low bits of the flags: 1 while the guard lives, 0 after its
      // scope, with the block still allocated.
      EXPECT_EQ(::LocalFlags(raw) & LMEM_LOCKCOUNT, 1u);
    }
    EXPECT_EQ(::LocalFlags(raw) & LMEM_LOCKCOUNT, 0u);
  }
  EXPECT_EQ(::LocalFlags(raw), static_cast<UINT>(LMEM_INVALID_HANDLE));

  win::LocalMemory kept(::LocalAlloc(LMEM_MOVEABLE, 16));
  // From here the test owns the block and has to free it itself; LocalFree returns null on
  // success.
  raw = kept.Release();
  EXPECT_NE(::LocalFlags(raw), static_cast<UINT>(LMEM_INVALID_HANDLE));
  EXPECT_EQ(::LocalFree(raw), nullptr);
}

TEST(AcceleratorTable, DestroyedWithItsOwner) {
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'O', 1}, {FVIRTKEY | FCONTROL, 'S', 2}};
  HACCEL raw = nullptr;
  {
    win::AcceleratorTable table(::CreateAcceleratorTableW(keys, 2));
    raw = table.Get();
    ASSERT_NE(raw, nullptr);
    // With no destination the call copies nothing and returns the number of entries, 2 for the two
    // keys above.
    EXPECT_EQ(::CopyAcceleratorTableW(raw, nullptr, 0), 2);
  }
  // A destroyed table has no entries to copy.
  EXPECT_EQ(::CopyAcceleratorTableW(raw, nullptr, 0), 0);
}

TEST(DropHandle, FinishedWithItsOwner) {
  HDROP raw = testing_support::MakeDrop({L"C:\\dropped.txt"});
  {
    win::DropHandle drop(raw);
    EXPECT_EQ(::DragQueryFileW(drop.Get(), 0xFFFFFFFF, nullptr, 0), 1u);
  }
  // DragFinish frees the drop's global memory.
  EXPECT_EQ(::GlobalFlags(raw), static_cast<UINT>(GMEM_INVALID_HANDLE));
}

TEST(KernelHandles, ClosedWithTheirOwnerAndNoneIsNeverClosed) {
  HANDLE raw = nullptr;
  {
    win::Handle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    raw = event.Get();
    DWORD flags = 0;
    ASSERT_TRUE(::GetHandleInformation(raw, &flags));
  }
  DWORD flags = 0;
  // Asked before another handle is created here, since the system may give the closed value out
  // again and the call would then succeed.
  EXPECT_FALSE(::GetHandleInformation(raw, &flags));

  // A failed CreateFileW gives INVALID_HANDLE_VALUE, which is none to a file's owner.
  win::FileHandle missing(::CreateFileW(L"C:\\no such folder\\none.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        0, nullptr));
  EXPECT_FALSE(missing.IsValid());
  EXPECT_EQ(missing.Release(), INVALID_HANDLE_VALUE);

  wchar_t folder[MAX_PATH] = {};
  ASSERT_GT(::GetSystemDirectoryW(folder, MAX_PATH), 0u);
  WIN32_FIND_DATAW found{};
  HANDLE search = nullptr;
  {
    win::FindHandle owner(::FindFirstFileW((std::wstring(folder) + L"\\*").c_str(), &found));
    ASSERT_TRUE(owner.IsValid());
    search = owner.Get();
    // The system folder holds many entries, so an open search has a next one; the same call can
    // then tell a closed search from an exhausted one.
    EXPECT_TRUE(::FindNextFileW(search, &found));
  }
  // A closed search finds nothing more.
  EXPECT_FALSE(::FindNextFileW(search, &found));
}

// While attached, this thread shares the other thread's input state and sees its focus; after
// the scope it has its own again.
TEST(ThreadInputAttachment, SharesTheInputStateOnlyWithinItsScope) {
  HWND focused = nullptr;
  DWORD otherThread = 0;
  const win::Handle readyEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const win::Handle doneEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  HANDLE ready = readyEvent.Get();
  HANDLE done = doneEvent.Get();
  // The thread fills in `otherThread` and `focused` before it sets `ready`, and this thread reads
  // them after waiting for that event. The window is also destroyed in there, because only the
  // thread that created it can do so.
  std::thread other([&] {
    otherThread = ::GetCurrentThreadId();
    focused = ::CreateWindowExW(0, L"Edit", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 50, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    ::SetForegroundWindow(focused);
    ::SetFocus(focused);
    ::SetEvent(ready);
    // Returns WAIT_OBJECT_0 for `done`, which ends the loop, and WAIT_OBJECT_0 + 1 for input. The
    // thread has to keep dispatching while its window exists, and the inner loop empties the queue
    // because the wait wakes only for new input.
    while (::MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
    ::DestroyWindow(focused);
  });
  ::WaitForSingleObject(ready, 10000);
  // GetFocus looks only at the calling thread's input state, so the other thread's window cannot
  // show here before the attachment.
  ASSERT_NE(::GetFocus(), focused);
  {
    win::ThreadInputAttachment attachment(::GetCurrentThreadId(), otherThread);
    EXPECT_TRUE(attachment.IsAttached());
    EXPECT_EQ(::GetFocus(), focused);
  }
  EXPECT_NE(::GetFocus(), focused);
  ::SetEvent(done);
  // `done` must be set first, or this would wait for ever. The join also keeps the events and the
  // captured locals alive until the thread has finished with them.
  other.join();
}

}  // namespace
