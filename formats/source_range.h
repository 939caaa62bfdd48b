// Reading a byte source by ranges: exact reads that say plainly where the archive ends too soon,
// and a stream over one range (an entry's stored data) with a position of its own, so that each
// expansion reads without moving any other.
#pragma once

#include <cstdint>
#include <string>

#include "formats/archive_format.h"
#include "rtl/stream.h"

namespace formats {

// True when [position, position + count) lies inside the source (no overflow).
bool InSource(const TByteSource& source, int64_t position, int64_t count);

// Reads exactly count bytes at position; raises EFormatDamaged naming what (e.g. "the end
// record") when the source ends before them.
void ReadExactAt(const TByteSource& source, int64_t position, void* buffer, int32_t count, const char* what);

// A read-only stream over [begin, begin + size) of a source; reads stop at the range's end.
class TSourceRange : public rtl::TStream {
 public:
  TSourceRange(const TByteSource& source, int64_t begin, int64_t size) : source_(source), begin_(begin), size_(size) {}

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override;

 private:
  const TByteSource& source_;  // the archive
  int64_t begin_;              // the range's first byte in the source
  int64_t size_;               // bytes in the range
  int64_t position_ = 0;       // next byte to read, from begin_
};

}  // namespace formats
