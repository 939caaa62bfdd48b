// Exact reads at positions and the stream over one range of a byte source.
#include "formats/source_range.h"

#include <algorithm>
#include <cstring>

#include "formats/format_errors.h"

using namespace rtl;

namespace formats {

// A read that runs past the end is shortened: with size_ 10, position 8 and count 5, it copies 2
// bytes. A position outside the data, or a count of zero or less, gives 0.
int32_t TMemorySource::ReadAt(int64_t position, void* buffer, int32_t count) const {
  if (position < 0 || position >= size_ || count <= 0) return 0;
  const int32_t n = static_cast<int32_t>(std::min<int64_t>(count, size_ - position));
  std::memcpy(buffer, data_ + position, static_cast<size_t>(n));
  return n;
}

// Compares count with Size() - position rather than position + count with Size(), so large values
// cannot overflow. With Size() 100: position 90 and count 10 fit, count 11 does not.
bool InSource(const TByteSource& source, int64_t position, int64_t count) {
  return position >= 0 && count >= 0 && position <= source.Size() && count <= source.Size() - position;
}

void ReadExactAt(const TByteSource& source, int64_t position, void* buffer, int32_t count, const char* what) {
  if (!InSource(source, position, count))
    throw EFormatDamaged(std::string("the archive ends inside ") + what + " (at offset " + std::to_string(position) + ")");
  auto* out = static_cast<uint8_t*>(buffer);
  // ReadAt may return fewer bytes than asked, so this loops until all are read; a return of 0 or
  // less means the source gave out inside the range.
  while (count > 0) {
    const int32_t n = source.ReadAt(position, out, count);
    if (n <= 0) throw EFormatDamaged(std::string("cannot read ") + what + " at offset " + std::to_string(position));
    out += n;
    position += n;
    count -= n;
  }
}

int32_t TSourceRange::Read(void* buffer, int32_t count) {
  const int64_t left = size_ - position_;
  if (count <= 0 || left <= 0) return 0;
  // The count is clamped to what is left of the range, so a read never goes past begin_ + size_. A
  // negative return is reported as 0 and leaves the position unchanged.
  const int32_t n = source_.ReadAt(begin_ + position_, buffer, static_cast<int32_t>(std::min<int64_t>(count, left)));
  if (n > 0) position_ += n;
  return std::max(n, 0);
}

int32_t TSourceRange::Write(const void*, int32_t) { throw EWriteError("an archive's stored data cannot be written"); }

int64_t TSourceRange::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : size_;
  // The new position is clamped into [0, size_]: with size_ 100, at 90, soCurrent and offset 20
  // give 100.
  position_ = std::clamp<int64_t>(base + offset, 0, size_);
  return position_;
}

}  // namespace formats
