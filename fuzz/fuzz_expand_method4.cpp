// Fuzzes the method-4 expander: the first 4 bytes (little-endian) give the expanded size, taken
// modulo 256 KiB + 1 (room for several full blocks and many turns of the window), the rest is
// the stored stream. Damaged streams may raise the system's exceptions; anything else (a crash,
// a sanitizer report, a hang, or output of another size) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "codecs/common/coder_stream.h"
#include "codecs/method4/method4_decoder.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

namespace {

constexpr uint32_t MaxExpandedSize = 1u << 18;
constexpr size_t SizePrefixBytes = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < SizePrefixBytes) return 0;
  const uint32_t prefix = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
  const int32_t expandedSize = static_cast<int32_t>(prefix % (MaxExpandedSize + 1));
  TCustomMemoryStream source(data + SizePrefixBytes, static_cast<int64_t>(size - SizePrefixBytes));
  TMemoryStream dest;
  try {
    TCoderStream io(dest, source, {static_cast<int32_t>(size - SizePrefixBytes), TCodecDirection::cdExpand});
    ExpandMethod4(io, expandedSize);
    io.Finish();
  } catch (const Exception&) {
    return 0;
  }
  if (dest.Size() != expandedSize) std::abort();
  return 0;
}
