// Fuzzes the method-1 expander. The method carries no expanded size, so the whole input is the
// stored stream. Whatever it expands to must survive a round trip: compressed again and
// expanded, it gives the same bytes. Anything else (a crash, a sanitizer report, a hang, a
// failed round trip) is a finding; the system's exceptions are not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codecs/common/coder_stream.h"
#include "codecs/method1/method1.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

namespace {

// Longer inputs are skipped: a stream expands up to 127 times, and memory stays small.
constexpr size_t MaxStoredSize = 1u << 16;

// Runs one method-1 direction from bytes to dest over a channel with no output budget.
void Run(const uint8_t* bytes, size_t size, TMemoryStream& dest, bool compress) {
  TCustomMemoryStream source(bytes, static_cast<int64_t>(size));
  TCoderStream io(dest, source, {static_cast<int32_t>(size), TCodecDirection::cdExpand});
  if (compress)
    CompressMethod1(io);
  else
    ExpandMethod1(io);
  io.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > MaxStoredSize) return 0;
  TMemoryStream plain, stored, back;
  try {
    Run(data, size, plain, false);
    const size_t plainSize = static_cast<size_t>(plain.Size());
    Run(plain.Memory(), plainSize, stored, true);
    Run(stored.Memory(), static_cast<size_t>(stored.Size()), back, false);
  } catch (const Exception&) {
    return 0;
  }
  if (back.Size() != plain.Size()) std::abort();
  if (plain.Size() > 0 && std::memcmp(back.Memory(), plain.Memory(), static_cast<size_t>(plain.Size())) != 0)
    std::abort();
  return 0;
}
