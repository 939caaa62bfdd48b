// What the codec fuzz targets share: the expanded size that prefixes their input, a codec run
// over a channel without an output budget, and the round-trip check. A failed check aborts, which
// the fuzzer reports as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codecs/common/coder_stream.h"
#include "rtl/stream.h"

namespace codec_fuzz {

// Bytes of the little-endian expanded size in front of the stored stream.
constexpr size_t SizePrefixBytes = 4;

// The expanded size an input asks for, taken modulo mostSize + 1. The input holds at least
// SizePrefixBytes bytes.
inline int32_t ExpandedSizeOf(const uint8_t* data, uint32_t mostSize) {
  const uint32_t prefix = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
  return static_cast<int32_t>(prefix % (mostSize + 1));
}

// Runs codec from bytes into dest over a channel with no output budget (an expanding one), so
// that compressing data whose stream is longer than itself is no failure, and without yields, which
// on a busy machine would make every execution wait for every other process.
template <typename Codec>
void RunUnbounded(const uint8_t* bytes, size_t size, TMemoryStream& dest, Codec codec) {
  TCustomMemoryStream source(bytes, static_cast<int64_t>(size));
  TCoderStream::Setup setup{static_cast<int32_t>(size), TCodecDirection::cdExpand};
  setup.onYield = nullptr;
  TCoderStream io(dest, source, setup);
  codec(io);
  io.Finish();
}

// Aborts unless back holds exactly the bytes of plain.
inline void RequireSameBytes(TMemoryStream& plain, TMemoryStream& back) {
  if (back.Size() != plain.Size()) std::abort();
  if (plain.Size() > 0 && std::memcmp(back.Memory(), plain.Memory(), static_cast<size_t>(plain.Size())) != 0)
    std::abort();
}

}  // namespace codec_fuzz
