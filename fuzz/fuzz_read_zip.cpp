// Fuzz target: the ZIP reader over arbitrary bytes: recognising, opening, listing and expanding
// every entry, and reading every entry's stored bytes. Any input must end in entries or one of the
// system's exceptions; never a crash, an out-of-bounds access, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>

#include "formats/zip/zip_format.h"
#include "rtl/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  formats::TMemorySource source(data, static_cast<int64_t>(size));
  try {
    if (formats::zip::FindZip(source) < 0) return 0;
    auto reader = formats::zip::OpenZip(source, {});
    for (size_t i = 0; i < reader->Entries().size(); ++i) {
      try {
        TMemoryStream out;
        reader->Expand(i, out);
        TMemoryStream stored;
        reader->ReadStored(i, stored);
      } catch (const Exception&) {
      }
    }
  } catch (const Exception&) {
  }
  return 0;
}
