// Fuzzes the method-2 expander: the first 4 bytes (little-endian) give the expanded size, taken
// modulo 64 KiB + 1, the rest is the stored stream. The expander must give exactly that many
// bytes or refuse the stream as cut short; outputs up to 4 KiB must also survive a round trip:
// compressed again and expanded, they give the same bytes. Anything else (a crash, a sanitizer
// report, a hang, a wrong size, a failed round trip) is a finding; the system's exceptions are not.
//
// The bounds keep every execution short: an adaptive model is updated for every symbol, so large
// outputs and round trips would only repeat the same paths more slowly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "codecs/method2/method2.h"
#include "fuzz/codec_fuzz_support.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

using namespace codecs;
using namespace rtl;

namespace {

constexpr uint32_t kMaxExpandedSize = 1u << 16;
constexpr int64_t kMaxRoundTripSize = 1 << 12;  // compressing is slower: round-trip small outputs

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace codec_fuzz;
  if (size < kSizePrefixBytes) return 0;
  const int32_t expandedSize = ExpandedSizeOf(data, kMaxExpandedSize);
  TMemoryStream plain, stored, back;
  try {
    RunUnbounded(data + kSizePrefixBytes, size - kSizePrefixBytes, plain,
                 [&](TCoderStream& io) { ExpandMethod2(io, expandedSize); });
    if (plain.Size() != expandedSize) std::abort();
    if (plain.Size() > kMaxRoundTripSize) return 0;
    RunUnbounded(plain.Memory(), static_cast<size_t>(plain.Size()), stored, CompressMethod2);
    RunUnbounded(stored.Memory(), static_cast<size_t>(stored.Size()), back,
                 [&](TCoderStream& io) { ExpandMethod2(io, static_cast<int32_t>(plain.Size())); });
  } catch (const Exception&) {
    return 0;
  }
  RequireSameBytes(plain, back);
  return 0;
}
