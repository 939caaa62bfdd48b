// TResourceStream: a read-only memory stream over a resource of a loaded module (Windows only).
//
// A resource's bytes stay mapped only while its module is loaded. The stream either reads them in
// place (the program's own module, loaded for the whole run) or keeps its own copy, so that it
// stays readable after a library it came from is released.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "rtl/exception.h"
#include "rtl/stream.h"

namespace win {

// A resource that the module does not have.
class EResNotFound : public rtl::Exception {
  using rtl::Exception::Exception;
};

class TResourceStream : public rtl::TCustomMemoryStream {
 public:
  enum class TKeep { InPlace, Copy };

  // The resource of the given type and name in module; raises EResNotFound when it is missing.
  TResourceStream(HMODULE module, const std::string& resName, const char* resType, TKeep keep = TKeep::InPlace);

 private:
  std::vector<uint8_t> copy_;  // the resource's bytes when kept as a copy; empty otherwise
};

}  // namespace win
