// The ZIP format handler: recognising, reading and writing ZIP archives (zip_reader.cpp,
// zip_writer.cpp).
#pragma once

#include <memory>

#include "formats/archive_format.h"

namespace formats::zip {

const TFormat& ZipFormat();

// The handler's three functions, as ZipFormat() registers them.
int64_t FindZip(const TByteSource& source);
std::unique_ptr<TFormatReader> OpenZip(const TByteSource& source, const TReadOptions& options);
std::unique_ptr<TFormatWriter> CreateZip(rtl::TStream& dest, const TWriteOptions& options);

}  // namespace formats::zip
