// TReadOnlyFile and its views: positioned reads, so that readers on several threads share one
// open file without sharing a position.
#include "product/cli/read_only_file.h"

#include <algorithm>
#include <cerrno>

#include "product/cli/file_system.h"
#include "rtl/exception.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

#ifdef _WIN32

TReadOnlyFile::TReadOnlyFile(const std::string& path)
    : path_(path),
      file_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr)) {
  LARGE_INTEGER size;
  if (!file_ || !GetFileSizeEx(file_.Get(), &size))
    throw EFOpenError("Cannot open file \"" + path + "\". " + LastErrorReason());
  size_ = size.QuadPart;
}

int32_t TReadOnlyFile::ReadAt(int64_t position, void* buffer, int32_t count) const {
  count = static_cast<int32_t>(std::clamp<int64_t>(size_ - position, 0, count));
  if (count == 0) return 0;
  OVERLAPPED at{};  // a synchronous read at this offset; the handle's own position is not relied on
  at.Offset = static_cast<DWORD>(position);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(position) >> 32);
  DWORD read = 0;
  if (!ReadFile(file_.Get(), buffer, static_cast<DWORD>(count), &read, &at) && GetLastError() != ERROR_HANDLE_EOF)
    throw EReadError("Cannot read \"" + path_ + "\". " + LastErrorReason());
  return static_cast<int32_t>(read);
}

#else

TReadOnlyFile::TReadOnlyFile(const std::string& path)
    : path_(path), file_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  struct stat info;
  if (!file_ || fstat(file_.Get(), &info) != 0)
    throw EFOpenError("Cannot open file \"" + path + "\". " + LastErrorReason());
  size_ = static_cast<int64_t>(info.st_size);
}

int32_t TReadOnlyFile::ReadAt(int64_t position, void* buffer, int32_t count) const {
  count = static_cast<int32_t>(std::clamp<int64_t>(size_ - position, 0, count));
  if (count == 0) return 0;
  ssize_t n;
  do n = pread(file_.Get(), buffer, static_cast<size_t>(count), static_cast<off_t>(position));
  while (n < 0 && errno == EINTR);
  if (n < 0) throw EReadError("Cannot read \"" + path_ + "\". " + LastErrorReason());
  return static_cast<int32_t>(n);
}

#endif

int32_t TFileView::Read(void* buffer, int32_t count) {
  const int32_t n = file_.ReadAt(position_, buffer, count);
  position_ += n;
  return n;
}

int32_t TFileView::Write(const void*, int32_t) { throw EWriteError("An archive being read is not written"); }

int64_t TFileView::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : file_.Size();
  if (base + offset < 0) throw EStreamError("Stream seek before the beginning");
  position_ = base + offset;
  return position_;
}
