// The LZH format handler: recognising (also inside a self-extracting program), reading and
// writing LZH archives (lzh_reader.cpp, lzh_writer.cpp).
#pragma once

#include <memory>

#include "formats/archive_format.h"

namespace formats::lzh {

const TFormat& LzhFormat();

int64_t FindLzh(const TByteSource& source);
std::unique_ptr<TFormatReader> OpenLzh(const TByteSource& source, const TReadOptions& options);
std::unique_ptr<TFormatWriter> CreateLzh(rtl::TStream& dest, const TWriteOptions& options);

}  // namespace formats::lzh
