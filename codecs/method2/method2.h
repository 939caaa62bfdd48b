// Method 2: a 4096-byte sliding-window coder with an adaptive Huffman code, over the coder byte
// stream.
#pragma once

#include <cstdint>

#include "codecs/common/coder_stream.h"

namespace codecs {

// Compresses everything the stream delivers until its end of input.
void CompressMethod2(TCoderStream& io);

// Expands stored data into exactly expandedSize bytes (the stream carries no size of its own); a
// match that would pass that size is cut there. A stream whose symbols need bits past the end of
// the stored data raises ETruncatedData; a cancelled run reads zero bits to its end instead.
void ExpandMethod2(TCoderStream& io, int32_t expandedSize);

}  // namespace codecs
