// Fuzzes the method-4 compressor at every level: the input chooses the level and the data, which
// is either the rest of the input as it is or, for larger and more repetitive data, the rest read
// as a little program of literal pairs and copies from earlier output, run until a size the input
// names (up to 256 KiB + 1). The data is compressed, expanded again and compared. A crash, a
// sanitizer report, a hang, an exception or a round trip that gives other bytes is a finding.
#include <cstddef>
#include <cstdint>

#include "codecs/method4/method4_decoder.h"
#include "codecs/method4/method4_levels.h"
#include "fuzz/codec_fuzz_support.h"

using namespace codecs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return codec_fuzz::FuzzRoundTrip(
      data, size, kMethod4SmallestLevel, [](TCoderStream& io, int level) { CompressMethod4AtLevel(io, level); },
      [](TCoderStream& io, int32_t expandedSize) { ExpandMethod4(io, expandedSize); });
}
