// TUniqueHandle: sole ownership of one Win32 handle. The deleter runs when the holder is reset,
// reassigned or destroyed, so a handle is released on every path, errors included. The aliases
// below name the kinds of handle the form layer keeps: windows, GDI objects, icons, libraries.
#pragma once

#include <windows.h>

#include <utility>

template <class Handle, class Deleter>
class TUniqueHandle {
 public:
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
  explicit operator bool() const { return handle_ != nullptr; }
  // Gives up ownership without releasing the handle.
  Handle Release() { return std::exchange(handle_, nullptr); }
  void Reset(Handle handle = nullptr) {
    Handle old = std::exchange(handle_, handle);
    if (old != nullptr) Deleter()(old);
  }

 private:
  Handle handle_ = nullptr;  // the owned handle, or null
};

struct TWindowDestroyer {
  void operator()(HWND window) const { DestroyWindow(window); }
};
struct TGdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct TIconDestroyer {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct TLibraryFreer {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};

using TWindowHandle = TUniqueHandle<HWND, TWindowDestroyer>;
using TFontHandle = TUniqueHandle<HFONT, TGdiObjectDeleter>;
using TBitmapHandle = TUniqueHandle<HBITMAP, TGdiObjectDeleter>;
using TBrushHandle = TUniqueHandle<HBRUSH, TGdiObjectDeleter>;
using TIconHandle = TUniqueHandle<HICON, TIconDestroyer>;
using TLibraryHandle = TUniqueHandle<HMODULE, TLibraryFreer>;
