// The method-4 expander: turns a method-4 stored stream back into the packed bytes.
#pragma once

#include <cstdint>

#include "codecs/common/coder_stream.h"

// Reads method-4 stored data through io.GetByte and writes exactly expandedSize bytes through
// io.PutByte (nothing at all for a size of 0 or less). Input that ends early is refused: a block
// header or symbol that needs bits past the end of the stored data raises ETruncatedData, after
// the bytes decoded before it have been written. A run cancelled by its progress handler reads
// zero bits to the end instead and finishes. Block code lengths that do not form a usable code,
// and symbols no code gives, raise ELZHBadDecodeTable.
void ExpandMethod4(TCoderStream& io, int32_t expandedSize);
