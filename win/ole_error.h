// EOleSysError and OleCheck: a failing shell or COM result code becomes an error whose message is
// the system's text for that code, or "OLE error %.8x" with the code when the system has no text.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "rtl/exception.h"

namespace win {

class EOleSysError : public rtl::Exception {
 public:
  EOleSysError(std::string message, HRESULT code) : rtl::Exception(std::move(message)), code_(code) {}
  HRESULT ErrorCode() const { return code_; }

 private:
  HRESULT code_;  // the failing result code
};

// The system's text for an error code, with trailing blanks, line breaks and full stops removed;
// empty when the system has none.
std::string SysErrorMessage(DWORD code);
// Raises EOleSysError when result is a failure code.
void OleCheck(HRESULT result);

}  // namespace win
