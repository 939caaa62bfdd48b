// Fuzz target: the reader of the archiver's own format over arbitrary bytes: recognising, opening
// (the entry walk, the damage kept), expanding every entry with every check, and reading every
// entry's stored bytes (format_fuzz_support.h).
#include <cstddef>
#include <cstdint>

#include "formats/vma/vma_format.h"
#include "fuzz/format_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const formats::TFormat& format = formats::vma::VmaFormat();
  ReadEveryEntry(data, size, format.Find, format.Open);
  return 0;
}
