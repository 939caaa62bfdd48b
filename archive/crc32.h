// CRC-32 of data given piece by piece (the polynomial ZIP uses, computed by zlib), and a stream
// that passes writes on while taking their CRC-32.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rtl/stream.h"

namespace archive {

// The CRC-32 of every byte added so far, in the order added.
class TCrc32 {
 public:
  void Add(const void* data, size_t size);
  uint32_t Value() const { return value_; }

 private:
  uint32_t value_ = 0;  // the CRC-32 of the bytes added (0 for none)
};

// Passes writes on to another stream while taking the CRC-32 of the bytes written. Only the
// current position can be asked for: it is the number of bytes written.
class TCrc32PassThrough : public rtl::TStream {
 public:
  explicit TCrc32PassThrough(rtl::TStream& next) : next_(next) {}

  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override;

  uint32_t Crc32() const { return crc_.Value(); }

 private:
  rtl::TStream& next_;     // where the bytes go on to
  TCrc32 crc_;        // the CRC-32 of the bytes passed on
  int64_t count_ = 0; // bytes passed on
};

}  // namespace archive
