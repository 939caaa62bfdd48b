// Fuzzes the method-2 expander: the first 4 bytes (little-endian) give the expanded size, taken
// modulo 1 MiB + 1, the rest is the stored stream. The output must have the expected size, or
// more by at most the rest of the last match (59 bytes). Outputs up to 16 KiB must also survive
// a round trip: compressed again and expanded, they give the same bytes. Anything else (a crash,
// a sanitizer report, a hang, a wrong size, a failed round trip) is a finding; the system's
// exceptions are not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "codecs/method2/method2.h"
#include "fuzz/codec_fuzz_support.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

namespace {

constexpr uint32_t MaxExpandedSize = 1u << 20;
constexpr int64_t LongestMatchRest = 59;          // a match is copied whole past the expected size
constexpr int64_t MaxRoundTripSize = 1 << 14;     // compressing is slower: round-trip small outputs

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace codec_fuzz;
  if (size < SizePrefixBytes) return 0;
  const int32_t expandedSize = ExpandedSizeOf(data, MaxExpandedSize);
  TMemoryStream plain, stored, back;
  try {
    RunUnbounded(data + SizePrefixBytes, size - SizePrefixBytes, plain,
                 [&](TCoderStream& io) { ExpandMethod2(io, expandedSize); });
    if (plain.Size() < expandedSize || plain.Size() > expandedSize + (expandedSize > 0 ? LongestMatchRest : 0))
      std::abort();
    if (plain.Size() > MaxRoundTripSize) return 0;
    RunUnbounded(plain.Memory(), static_cast<size_t>(plain.Size()), stored, CompressMethod2);
    RunUnbounded(stored.Memory(), static_cast<size_t>(stored.Size()), back,
                 [&](TCoderStream& io) { ExpandMethod2(io, static_cast<int32_t>(plain.Size())); });
  } catch (const Exception&) {
    return 0;
  }
  RequireSameBytes(plain, back);
  return 0;
}
