// Fuzz target: the ZIP reader over arbitrary bytes: recognising, opening, listing and expanding
// every entry, and reading every entry's stored bytes (format_fuzz_support.h).
#include <cstddef>
#include <cstdint>

#include "formats/zip/zip_format.h"
#include "fuzz/format_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadEveryEntry(data, size, formats::zip::FindZip, formats::zip::OpenZip);
  return 0;
}
