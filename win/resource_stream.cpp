// TResourceStream: find, load and lock the resource, then read it in place or from a copy.
#include "win/resource_stream.h"

namespace win {

TResourceStream::TResourceStream(HMODULE module, const std::string& resName, const char* resType, TKeep keep) {
  HRSRC info = FindResourceA(module, resName.c_str(), resType);
  HGLOBAL loaded = info != nullptr ? LoadResource(module, info) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) throw EResNotFound("Resource " + resName + " not found");
  const DWORD size = SizeofResource(module, info);
  if (keep == TKeep::Copy) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    copy_.assign(first, first + size);
    SetPointer(copy_.data(), static_cast<int64_t>(copy_.size()));
  } else {
    SetPointer(bytes, size);
  }
}

}  // namespace win
