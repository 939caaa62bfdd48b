// TComPtr: sole ownership of one reference to a COM interface; Release runs when the holder goes
// away, also when an error passes.
#pragma once

#include <unknwn.h>

#include <utility>

namespace win {

template <class Interface>
class TComPtr {
 public:
  TComPtr() = default;
  TComPtr(TComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  TComPtr& operator=(TComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  ~TComPtr() { Reset(); }

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // The address a creating call writes the new reference to; any old reference is released.
  Interface** Put() {
    Reset();
    return &pointer_;
  }
  // The same address, typed for the calls that create any interface asked for by its identifier
  // (CoCreateInstance, QueryInterface).
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  void Reset() {
    if (pointer_ != nullptr) std::exchange(pointer_, nullptr)->Release();
  }

 private:
  Interface* pointer_ = nullptr;  // the referenced interface, or null
};

}  // namespace win
