// CRC-32 through zlib's crc32, fed in pieces that fit its length type.
#include "archive/crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "rtl/exception.h"

namespace archive {

using namespace rtl;

// Feeds zlib's crc32 in steps of at most the largest uInt, so a size_t longer than uInt can hold
// is split rather than cut. Each step continues from value_, so pieces added one after another
// give the CRC-32 of all of them together.
void TCrc32::Add(const void* data, size_t size) {
  const auto* bytes = static_cast<const Bytef*>(data);
  while (size > 0) {
    const uInt step = static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
    value_ = static_cast<uint32_t>(crc32(value_, bytes, step));
    bytes += step;
    size -= step;
  }
}

int32_t TCrc32PassThrough::Write(const void* buffer, int32_t count) {
  // A zero or negative count writes nothing and leaves the CRC-32 and the count as they were.
  if (count <= 0) return 0;
  next_.WriteBuffer(buffer, count);
  crc_.Add(buffer, static_cast<size_t>(count));
  count_ += count;
  return count;
}

int64_t TCrc32PassThrough::Seek(int64_t offset, TSeekOrigin origin) {
  // Only Seek(0, soCurrent), the position query, is answered, with the number of bytes passed on.
  // Any real move is refused because the CRC-32 could not follow it.
  if (offset != 0 || origin != TSeekOrigin::soCurrent) throw EStreamError("A checked output stream only goes forward");
  return count_;
}

}  // namespace archive
