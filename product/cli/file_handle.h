// TFileHandle: owns one open file or folder of the system and releases it when it goes. On
// Windows it is the platform layer's owner of CreateFile handles; on Linux an owner of a file
// descriptor with the same interface, so the command line's file code reads alike on both.
#pragma once

#ifdef _WIN32
#include "win/unique_handle.h"
#else
#include <unistd.h>

#include <utility>

class TFileHandle {
 public:
  using Handle = int;  // a file descriptor; -1 holds none

  TFileHandle() = default;
  explicit TFileHandle(Handle handle) : handle_(handle) {}
  TFileHandle(TFileHandle&& other) noexcept : handle_(other.Release()) {}
  TFileHandle& operator=(TFileHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  ~TFileHandle() { Reset(); }

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != kNone; }
  // Gives up ownership without closing the descriptor.
  Handle Release() { return std::exchange(handle_, kNone); }
  void Reset(Handle handle = kNone) {
    const Handle old = std::exchange(handle_, handle);
    if (old != kNone) ::close(old);
  }

 private:
  static constexpr Handle kNone = -1;
  Handle handle_ = kNone;  // the owned descriptor, or kNone
};
#endif
