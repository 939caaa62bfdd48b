// Fuzzes the method-2 compressor at every level: the input chooses the level and the data, which
// is either the rest of the input as it is or, for larger and more repetitive data, the rest read
// as a little program of literal pairs and copies from earlier output, run until a size the input
// names (up to 256 KiB + 1). The data is compressed, expanded again and compared. A crash, a
// sanitizer report, a hang, an exception or a round trip that gives other bytes is a finding.
#include <cstddef>
#include <cstdint>

#include "codecs/method2/method2.h"
#include "codecs/method2/method2_levels.h"
#include "fuzz/codec_fuzz_support.h"
#include "rtl/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace codec_fuzz;
  if (size < RoundTripHeaderBytes) return 0;
  TMemoryStream plain;
  const int level = ReadRoundTripInput(data, size, Method2SmallestLevel, plain);
  TMemoryStream stored, back;
  RunUnbounded(plain.Memory(), static_cast<size_t>(plain.Size()), stored,
               [&](TCoderStream& io) { CompressMethod2AtLevel(io, level); });
  RunUnbounded(stored.Memory(), static_cast<size_t>(stored.Size()), back,
               [&](TCoderStream& io) { ExpandMethod2(io, static_cast<int32_t>(plain.Size())); });
  RequireSameBytes(plain, back);
  return 0;
}
