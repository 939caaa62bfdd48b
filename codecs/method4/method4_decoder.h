// The method-4 expander: turns a method-4 stored stream back into the packed bytes.
#pragma once

#include <cstdint>

#include "codecs/common/coder_stream.h"

namespace codecs {

// Reads method-4 stored data through io.GetByte and writes exactly expandedSize bytes through
// io.PutByte (nothing at all for a size of 0 or less). Input that ends early is refused: a block
// header or symbol that needs bits past the end of the stored data raises ETruncatedData, after
// the bytes decoded before it have been written. A run cancelled by its progress handler reads
// zero bits to the end instead and finishes. Block code lengths that do not form a usable code,
// and symbols no code gives, raise ELZHBadDecodeTable.
void ExpandMethod4(TCoderStream& io, int32_t expandedSize);

// The windows of the method-4 stream family: the 8 KB window above (which also reads streams made
// for a 4 KB window), and the 32 KB and 64 KB windows, whose distances take 16 and 17 distance
// classes, their count sent in 5 bits instead of 4.
enum class TMethod4Window { w8K, w32K, w64K };
// As above, with the window the stream was made for.
void ExpandMethod4(TCoderStream& io, int32_t expandedSize, TMethod4Window window);

}  // namespace codecs
