// TUniqueHandle: sole ownership of one Win32 handle of any kind. Kinds differ in two things only,
// the value that stands for "no handle" and the call that releases one, so each kind names them in
// a small traits type and shares this one holder. The holder releases its handle when it is reset,
// reassigned or destroyed, so a handle is released on every path, errors included. The aliases
// below name the kinds the program keeps: windows, GDI objects, device contexts, icons, menus,
// keyboard-shortcut tables, libraries, kernel objects, files, file searches, registry keys, the
// shell's item-id lists and dropped-file lists.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shtypes.h>

#include <utility>

namespace win {

// A kind of handle as TUniqueHandle needs it:
//   using Handle = ...;              the handle type
//   static Handle Invalid();         the value that holds no handle
//   static void Close(Handle h);     releases a valid handle
template <class Traits>
class TUniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  TUniqueHandle() = default;
  explicit TUniqueHandle(Handle handle) : handle_(handle) {}
  TUniqueHandle(TUniqueHandle&& other) noexcept : handle_(other.Release()) {}
  TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  TUniqueHandle(const TUniqueHandle&) = delete;
  TUniqueHandle& operator=(const TUniqueHandle&) = delete;
  ~TUniqueHandle() { Reset(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }
  // Gives up ownership without releasing the handle.
  Handle Release() { return std::exchange(handle_, Traits::Invalid()); }
  void Reset(Handle handle = Traits::Invalid()) {
    Handle old = std::exchange(handle_, handle);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // The address a creating call writes a new handle to; any handle held is released first.
  Handle* Put() {
    Reset();
    return &handle_;
  }

 private:
  Handle handle_ = Traits::Invalid();  // the owned handle, or the kind's invalid value
};

// Traits of the kinds whose "no handle" is null.
template <class HandleType, auto CloseFunction>
struct THandleTraits {
  using Handle = HandleType;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { CloseFunction(handle); }
};

// Traits of the kinds whose "no handle" is INVALID_HANDLE_VALUE (files and file searches).
template <auto CloseFunction>
struct TFileHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { CloseFunction(handle); }
};

using TWindowHandle = TUniqueHandle<THandleTraits<HWND, DestroyWindow>>;
using TFontHandle = TUniqueHandle<THandleTraits<HFONT, DeleteObject>>;
using TBitmapHandle = TUniqueHandle<THandleTraits<HBITMAP, DeleteObject>>;
using TBrushHandle = TUniqueHandle<THandleTraits<HBRUSH, DeleteObject>>;
// A memory device context made by CreateCompatibleDC.
using TMemoryDcHandle = TUniqueHandle<THandleTraits<HDC, DeleteDC>>;
using TIconHandle = TUniqueHandle<THandleTraits<HICON, DestroyIcon>>;
using TLibraryHandle = TUniqueHandle<THandleTraits<HMODULE, FreeLibrary>>;
// A process, thread or other kernel object (null when absent, as those calls report it).
using TKernelHandle = TUniqueHandle<THandleTraits<HANDLE, CloseHandle>>;
// A file opened by CreateFile (INVALID_HANDLE_VALUE when absent, as CreateFile reports it).
using TFileHandle = TUniqueHandle<TFileHandleTraits<CloseHandle>>;
// A search started by FindFirstFile.
using TFindHandle = TUniqueHandle<TFileHandleTraits<FindClose>>;
using TRegKeyHandle = TUniqueHandle<THandleTraits<HKEY, RegCloseKey>>;
using TMenuHandle = TUniqueHandle<THandleTraits<HMENU, DestroyMenu>>;
using TAcceleratorHandle = TUniqueHandle<THandleTraits<HACCEL, DestroyAcceleratorTable>>;
// The list of files dropped on a window (WM_DROPFILES).
using TDropHandle = TUniqueHandle<THandleTraits<HDROP, DragFinish>>;
// An item-id list the shell allocated with the task allocator.
using TItemIdList = TUniqueHandle<THandleTraits<LPITEMIDLIST, CoTaskMemFree>>;

}  // namespace win
