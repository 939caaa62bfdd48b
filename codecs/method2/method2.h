// Method 2: a 4096-byte sliding-window coder with an adaptive Huffman code, over the coder byte
// stream.
#pragma once

#include <cstdint>

#include "codecs/common/coder_stream.h"

// Compresses everything the stream delivers until its end of input.
void CompressMethod2(TCoderStream& io);

// Expands stored data into expandedSize bytes (the stream carries no size of its own). Any bit
// sequence decodes; input that ends early reads as zero bits. The last match is copied whole,
// so damaged data may give up to 59 bytes more than expandedSize.
void ExpandMethod2(TCoderStream& io, int32_t expandedSize);
