// Fuzzes the method-2 expander: the first 4 bytes (little-endian) give the expanded size, taken
// modulo 1 MiB + 1, the rest is the stored stream. The output must have the expected size, or
// more by at most the rest of the last match (59 bytes). Outputs up to 16 KiB must also survive
// a round trip: compressed again and expanded, they give the same bytes. Anything else (a crash,
// a sanitizer report, a hang, a wrong size, a failed round trip) is a finding; the system's
// exceptions are not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codecs/common/coder_stream.h"
#include "codecs/method2/method2.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

namespace {

constexpr uint32_t MaxExpandedSize = 1u << 20;
constexpr size_t SizePrefixBytes = 4;
constexpr int64_t LongestMatchRest = 59;          // a match is copied whole past the expected size
constexpr int64_t MaxRoundTripSize = 1 << 14;     // compressing is slower: round-trip small outputs

void Expand(const uint8_t* bytes, size_t size, int32_t expandedSize, TMemoryStream& dest) {
  TCustomMemoryStream source(bytes, static_cast<int64_t>(size));
  TCoderStream io(dest, source, {static_cast<int32_t>(size), TCodecDirection::cdExpand});
  ExpandMethod2(io, expandedSize);
  io.Finish();
}

// Compresses over a channel with no output budget, so that any data can be round-tripped.
void Compress(const uint8_t* bytes, size_t size, TMemoryStream& dest) {
  TCustomMemoryStream source(bytes, static_cast<int64_t>(size));
  TCoderStream io(dest, source, {static_cast<int32_t>(size), TCodecDirection::cdExpand});
  CompressMethod2(io);
  io.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < SizePrefixBytes) return 0;
  const uint32_t prefix = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
  const int32_t expandedSize = static_cast<int32_t>(prefix % (MaxExpandedSize + 1));
  TMemoryStream plain, stored, back;
  try {
    Expand(data + SizePrefixBytes, size - SizePrefixBytes, expandedSize, plain);
    if (plain.Size() < expandedSize || plain.Size() > expandedSize + (expandedSize > 0 ? LongestMatchRest : 0))
      std::abort();
    if (plain.Size() > MaxRoundTripSize) return 0;
    Compress(plain.Memory(), static_cast<size_t>(plain.Size()), stored);
    Expand(stored.Memory(), static_cast<size_t>(stored.Size()), static_cast<int32_t>(plain.Size()), back);
  } catch (const Exception&) {
    return 0;
  }
  if (back.Size() != plain.Size()) std::abort();
  if (plain.Size() > 0 && std::memcmp(back.Memory(), plain.Memory(), static_cast<size_t>(plain.Size())) != 0)
    std::abort();
  return 0;
}
