// Stream implementations: memory blocks and files.
#include "rtl/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "rtl/exception.h"

namespace rtl {

namespace {

constexpr int32_t kCopyChunk = 65536;  // bytes moved per step by CopyFrom

// Uses each platform's 64-bit seek, which returns 0 on success as fseek does, so offsets beyond
// the range of long still work.
int64_t FileSeek(std::FILE* file, int64_t offset, int whence) {
#ifdef _WIN32
  return _fseeki64(file, offset, whence);
#else
  return fseeko(file, offset, whence);
#endif
}

int64_t FileTell(std::FILE* file) {
#ifdef _WIN32
  return _ftelli64(file);
#else
  return ftello(file);
#endif
}

}  // namespace

void TStream::SetSize(int64_t) { throw EStreamError("Stream size cannot be changed"); }

// Finds the size by seeking to the end, then puts the position back so the caller sees no move.
// This relies on Seek returning the new position.
int64_t TStream::Size() {
  const int64_t position = Position();
  const int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(position, TSeekOrigin::soBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, int32_t count) {
  // A count of 0 or less moves nothing and never raises. A short read, such as 10 bytes asked with
  // 4 left, raises.
  if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int32_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // The buffer holds at least one byte and at most one chunk. A count of 0 or less allocates one
  // byte and skips the loop.
  std::vector<uint8_t> chunk(static_cast<size_t>(std::min<int64_t>(std::max<int64_t>(count, 1), kCopyChunk)));
  for (int64_t left = count; left > 0;) {
    // Each step moves min(left, 65536); 150000 bytes go as 65536, 65536 and 18928.
    const int32_t step = static_cast<int32_t>(std::min<int64_t>(left, kCopyChunk));
    source.ReadBuffer(chunk.data(), step);
    WriteBuffer(chunk.data(), step);
    left -= step;
  }
  return count;
}

int32_t TCustomMemoryStream::Read(void* buffer, int32_t count) {
  if (count <= 0 || position_ >= size_) return 0;
  // Only the bytes left are copied: asking for 100 at position 90 of a 120-byte block gives 30.
  const int32_t n = static_cast<int32_t>(std::min<int64_t>(count, size_ - position_));
  std::memcpy(buffer, memory_ + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int32_t TCustomMemoryStream::Write(const void*, int32_t) {
  throw EWriteError("Stream is read-only");
}

int64_t TCustomMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = 0;
  if (origin == TSeekOrigin::soCurrent) base = position_;
  if (origin == TSeekOrigin::soEnd) base = size_;
  const int64_t target = base + offset;
  if (target < 0) throw EStreamError("Stream seek before the beginning");
  position_ = target;
  return position_;
}

void TCustomMemoryStream::SaveToFile(const std::string& fileName) {
  TFileStream file(fileName, TFileMode::fmCreate);
  file.WriteBuffer(memory_, static_cast<int32_t>(size_));
}

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const int64_t end = position_ + count;
  // Writing past the end grows the block first. Any gap between the old end and the position is
  // zero-filled by the vector's resize.
  if (end > size_) SetSize(end);
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

void TMemoryStream::SetSize(int64_t newSize) {
  if (newSize < 0) throw EStreamError("Negative stream size");
  data_.resize(static_cast<size_t>(newSize));
  // Resizing may move the vector's storage, so the base's pointer and size are set again after
  // each resize.
  SetPointer(data_.data(), newSize);
  position_ = std::min(position_, newSize);
}

void TMemoryStream::Clear() {
  data_.clear();
  data_.shrink_to_fit();
  SetPointer(nullptr, 0);
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  // Size() restores whatever position it finds, so the source is set to 0 first and the read below
  // starts at its first byte.
  source.SetPosition(0);
  const int64_t size = source.Size();
  SetSize(size);
  source.ReadBuffer(data_.data(), static_cast<int32_t>(size));
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, TFileMode::fmOpenRead);
  LoadFromStream(file);
}

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) : fileName_(fileName) {
  // "w+b" creates or truncates and also allows reading; "r+b" reads and writes but needs the file
  // to exist.
  const char* how = mode == TFileMode::fmCreate ? "w+b" : mode == TFileMode::fmOpenRead ? "rb" : "r+b";
  file_.reset(std::fopen(fileName.c_str(), how));
  if (!file_) {
    const std::string reason = std::strerror(errno);
    if (mode == TFileMode::fmCreate)
      throw EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
  }
}

int32_t TFileStream::Read(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  // fread may move fewer bytes than asked, at end of file or on error; ReadBuffer turns that
  // shortfall into EReadError.
  return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), file_.get()));
}

int32_t TFileStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  return static_cast<int32_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), file_.get()));
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                     : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                        : SEEK_END;
  if (FileSeek(file_.get(), offset, whence) != 0) throw EStreamError("Cannot seek in \"" + fileName_ + "\"");
  return FileTell(file_.get());
}

void TFileStream::SetSize(int64_t newSize) {
  std::error_code failure;
  // Buffered writes are flushed first so they land before the resize, not past the new end
  // afterwards. A failed flush counts as an I/O error.
  if (std::fflush(file_.get()) == 0) std::filesystem::resize_file(fileName_, static_cast<uintmax_t>(newSize), failure);
  else failure = std::make_error_code(std::errc::io_error);
  if (failure) throw EStreamError("Cannot change the size of "" + fileName_ + """);
}

}  // namespace rtl
