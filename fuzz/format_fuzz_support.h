// What the fuzz targets of the archive formats share: recognise the bytes as the format, open
// them, and expand and read back as stored every entry listed. Any input must end in entries or
// one of the system's exceptions; never a crash, an out-of-bounds access, a hang or unbounded
// memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/archive_format.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

// find: the format's recogniser (an offset, or -1); open: its reader's opener.
template <typename Find, typename Open>
void ReadEveryEntry(const uint8_t* data, size_t size, Find find, Open open) {
  formats::TMemorySource source(data, static_cast<int64_t>(size));
  try {
    if (find(source) < 0) return;
    auto reader = open(source, formats::TReadOptions{});
    for (size_t i = 0; i < reader->Entries().size(); ++i) {
      try {
        rtl::TMemoryStream out;
        reader->Expand(i, out);
        rtl::TMemoryStream stored;
        reader->ReadStored(i, stored);
      } catch (const rtl::Exception&) {
      }
    }
  } catch (const rtl::Exception&) {
  }
}
