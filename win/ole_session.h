// TOleSession: OLE initialised on the calling thread for the holder's lifetime (drag and drop needs
// it, beyond the component object library of com_apartment.h), and uninitialised again when the
// holder goes, on every path.
#pragma once

#include <ole2.h>

namespace win {

class TOleSession {
 public:
  TOleSession() : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}
  TOleSession(const TOleSession&) = delete;
  TOleSession& operator=(const TOleSession&) = delete;
  ~TOleSession() {
    if (initialized_) OleUninitialize();
  }

 private:
  bool initialized_;  // this holder's initialisation succeeded and must be balanced
};

}  // namespace win
