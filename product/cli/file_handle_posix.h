// TFileHandle on Linux: owns one file descriptor and closes it when it goes, with the interface of
// the platform layer's owner of CreateFile handles (win/unique_handle.h), so that the command
// line's headers name one type on both platforms.
#pragma once

#include <unistd.h>

#include <utility>

namespace cli {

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

}  // namespace cli
