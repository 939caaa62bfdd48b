// TFileHandle: owns one open file or folder of the operating system (a descriptor on Linux, a
// HANDLE on Windows) and closes it when it goes.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <utility>

class TFileHandle {
 public:
#ifdef _WIN32
  using Native = HANDLE;
  static Native None() { return INVALID_HANDLE_VALUE; }
#else
  using Native = int;
  static constexpr Native None() { return -1; }
#endif

  TFileHandle() = default;
  explicit TFileHandle(Native handle) : handle_(handle) {}
  TFileHandle(TFileHandle&& other) noexcept : handle_(std::exchange(other.handle_, None())) {}
  TFileHandle& operator=(TFileHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, None());
    }
    return *this;
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  ~TFileHandle() { Close(); }

  Native Get() const { return handle_; }
  bool IsOpen() const { return handle_ != None(); }
  void Close() {
    if (!IsOpen()) return;
#ifdef _WIN32
    CloseHandle(handle_);
#else
    ::close(handle_);
#endif
    handle_ = None();
  }

 private:
  Native handle_ = None();  // the open file or folder, or None()
};
