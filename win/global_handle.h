// TGlobalHandle: sole ownership of a block of global memory (GlobalAlloc), the form data handed to
// another program travels in (a dropped-file list, say), freed on every path until it is handed on.
#pragma once

#include <windows.h>

#include "win/unique_handle.h"

namespace win {

using TGlobalHandle = TUniqueHandle<THandleTraits<HGLOBAL, GlobalFree>>;

}  // namespace win
