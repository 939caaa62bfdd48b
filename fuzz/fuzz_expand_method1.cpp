// Fuzzes the method-1 expander. The method carries no expanded size, so the whole input is the
// stored stream. Whatever it expands to must survive a round trip: compressed again and
// expanded, it gives the same bytes. Anything else (a crash, a sanitizer report, a hang, a
// failed round trip) is a finding; the system's exceptions are not.
#include <cstddef>
#include <cstdint>

#include "codecs/method1/method1.h"
#include "fuzz/codec_fuzz_support.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

using namespace codecs;
using namespace rtl;

namespace {

// Longer inputs are skipped: a stream expands up to 127 times, and memory stays small.
constexpr size_t kMaxStoredSize = 1u << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace codec_fuzz;
  if (size > kMaxStoredSize) return 0;
  TMemoryStream plain, stored, back;
  try {
    RunUnbounded(data, size, plain, ExpandMethod1);
    RunUnbounded(plain.Memory(), static_cast<size_t>(plain.Size()), stored, CompressMethod1);
    RunUnbounded(stored.Memory(), static_cast<size_t>(stored.Size()), back, ExpandMethod1);
  } catch (const Exception&) {
    return 0;
  }
  RequireSameBytes(plain, back);
  return 0;
}
