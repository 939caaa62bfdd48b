// Fuzzes the method-4 expander: the first 4 bytes (little-endian) give the expanded size, taken
// modulo 256 KiB + 1 (room for several full blocks and many turns of the window), the rest is
// the stored stream. Damaged streams may raise the system's exceptions; anything else (a crash,
// a sanitizer report, a hang, or output of another size) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "codecs/method4/method4_decoder.h"
#include "fuzz/codec_fuzz_support.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

using namespace codecs;
using namespace rtl;

namespace {

constexpr uint32_t kMaxExpandedSize = 1u << 18;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace codec_fuzz;
  if (size < kSizePrefixBytes) return 0;
  const int32_t expandedSize = ExpandedSizeOf(data, kMaxExpandedSize);
  TMemoryStream dest;
  try {
    RunUnbounded(data + kSizePrefixBytes, size - kSizePrefixBytes, dest,
                 [&](TCoderStream& io) { ExpandMethod4(io, expandedSize); });
  } catch (const Exception&) {
    return 0;
  }
  if (dest.Size() != expandedSize) std::abort();
  return 0;
}
