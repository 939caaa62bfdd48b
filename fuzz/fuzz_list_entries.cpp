// Fuzz target: ListEntries over arbitrary bytes. Any input must end in a listing or one of the
// system's exceptions; never a crash, an out-of-bounds access or unbounded memory.
#include <cstddef>
#include <cstdint>

#include "archive/compress.h"
#include "rtl/exception.h"

using namespace archive;
using namespace rtl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TCustomMemoryStream source(data, static_cast<int64_t>(size));
  TCompress compress;
  // Accept any identifier, so that the entry walk is reached behind foreign headers too.
  compress.OnRecognize = [](const std::string&, bool& recognized) { recognized = true; };
  TStringList list;
  try {
    compress.ListEntries(source, list);
  } catch (const Exception&) {
  }
  return 0;
}
