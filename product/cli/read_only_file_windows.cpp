// TReadOnlyFile on Windows: ReadFile at an offset given with each call.
#include <windows.h>

#include <algorithm>

#include "product/cli/read_only_file.h"
#include "product/cli/standard_archive.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"
#include "win/wide_text.h"

namespace cli {

using namespace win;
using namespace rtl;

// The file must already exist (OPEN_EXISTING). Other openers may still read and write it, because
// the view's reads name their own positions and the size is fixed here.
TReadOnlyFile::TReadOnlyFile(const std::string& path)
    : path_(path),
      file_(ReadsStandardInput(path) ? DuplicateStandardInput()
                                     : TFileHandle(CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ,
                                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))) {
  LARGE_INTEGER size;
  // A failed open and a failed GetFileSizeEx both raise EFOpenError with the system's reason.
  if (!file_ || !GetFileSizeEx(file_.Get(), &size))
    throw EFOpenError("Cannot open file \"" + path + "\". " + LastErrorReason());
  size_ = size.QuadPart;
}

int32_t TReadOnlyFile::ReadAt(int64_t position, void* buffer, int32_t count) const {
  // The count is clamped to the bytes left before the size taken at opening, so reading at or past
  // that size returns 0 without calling ReadFile.
  count = static_cast<int32_t>(std::clamp<int64_t>(size_ - position, 0, count));
  if (count == 0) return 0;
  OVERLAPPED at{};  // a synchronous read at this offset; the handle's own position is not relied on
  // The 64-bit position is split into its low and high 32 bits. At 5 GiB (0x140000000), Offset is
  // 0x40000000 and OffsetHigh is 1.
  at.Offset = static_cast<DWORD>(position);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(position) >> 32);
  DWORD read = 0;
  // ERROR_HANDLE_EOF is not raised: the count of bytes read, possibly 0, is returned as for any
  // short read.
  if (!ReadFile(file_.Get(), buffer, static_cast<DWORD>(count), &read, &at) && GetLastError() != ERROR_HANDLE_EOF)
    throw EReadError("Cannot read \"" + path_ + "\". " + LastErrorReason());
  return static_cast<int32_t>(read);
}

}  // namespace cli
