// TComApartment: the component object library initialised on the calling thread for the holder's
// lifetime (a single-threaded apartment, as the shell's objects want), and uninitialised again when
// the holder goes, on every path. A thread already initialised in another mode keeps it, and the
// holder then owes no uninitialisation.
#pragma once

#include <objbase.h>

namespace win {

class TComApartment {
 public:
  TComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  TComApartment(const TComApartment&) = delete;
  TComApartment& operator=(const TComApartment&) = delete;
  ~TComApartment() {
    if (initialized_) CoUninitialize();
  }

 private:
  bool initialized_;  // this holder's initialisation succeeded and must be balanced
};

}  // namespace win
