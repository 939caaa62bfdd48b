// Fuzzes the method-4 compressor at every level: the input chooses the level and the data, which
// is either the rest of the input as it is or, for larger and more repetitive data, the rest read
// as a little program of literal pairs and copies from earlier output, run until a size the input
// names (up to 256 KiB + 1). The data is compressed, expanded again and compared. A crash, a
// sanitizer report, a hang, an exception or a round trip that gives other bytes is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codecs/method4/method4_decoder.h"
#include "codecs/method4/method4_levels.h"
#include "fuzz/codec_fuzz_support.h"
#include "rtl/stream.h"

namespace {

constexpr size_t HeaderBytes = 4;  // level, form, size (two bytes)
constexpr uint32_t MostProgramSize = 1u << 18;
constexpr size_t OpBytes = 3;

// Runs the program ops[0..count-1] (three bytes per step, repeated from the start as often as
// needed) until size bytes: a step with its low bit set copies b + 3 bytes from c * 128 + a / 2 + 1
// back (when the output reaches that far), any other appends b and c.
void RunProgram(const uint8_t* ops, size_t count, uint32_t size, TMemoryStream& out) {
  out.SetSize(size);
  uint8_t* bytes = out.Memory();
  uint32_t at = 0;
  for (size_t step = 0; at < size; step = (step + OpBytes) % (count - count % OpBytes)) {
    const uint8_t a = ops[step];
    const uint8_t b = ops[step + 1];
    const uint8_t c = ops[step + 2];
    const uint32_t distance = uint32_t{c} * 128 + a / 2 + 1;
    if ((a & 1) != 0 && distance <= at) {
      for (uint32_t k = 0; k < b + 3u && at < size; ++k, ++at) bytes[at] = bytes[at - distance];
    } else {
      bytes[at++] = b;
      if (at < size) bytes[at++] = c;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace codec_fuzz;
  if (size < HeaderBytes) return 0;
  const int level = 1 + data[0] % 9;
  const bool program = (data[1] & 1) != 0;
  const uint32_t programSize = (uint32_t{data[2]} | uint32_t{data[3]} << 8) * 4 % (MostProgramSize + 1);
  const uint8_t* rest = data + HeaderBytes;
  const size_t restSize = size - HeaderBytes;
  TMemoryStream plain;
  if (program && restSize >= OpBytes) {
    RunProgram(rest, restSize, programSize, plain);
  } else {
    plain.SetSize(static_cast<int64_t>(restSize));
    if (restSize > 0) std::memcpy(plain.Memory(), rest, restSize);
  }
  TMemoryStream stored, back;
  RunUnbounded(plain.Memory(), static_cast<size_t>(plain.Size()), stored,
               [&](TCoderStream& io) { CompressMethod4AtLevel(io, level); });
  RunUnbounded(stored.Memory(), static_cast<size_t>(stored.Size()), back,
               [&](TCoderStream& io) { ExpandMethod4(io, static_cast<int32_t>(plain.Size())); });
  RequireSameBytes(plain, back);
  return 0;
}
