// TBitmap: one bitmap object whose picture can be replaced by a bitmap resource of the program.
#pragma once

#include <windows.h>

#include "win/unique_handle.h"

namespace vcl {

class TBitmap {
 public:
  // Replaces the picture with the named bitmap resource; raises an error when it is missing.
  void LoadFromResourceName(const char* resourceName);
  HBITMAP Handle() const { return bitmap_.Get(); }
  int Width() const;
  int Height() const;

 private:
  win::TBitmapHandle bitmap_;  // the picture, or none
};

}  // namespace vcl
