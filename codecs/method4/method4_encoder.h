// The method-4 compressor.
#pragma once

#include "codecs/common/coder_stream.h"

namespace codecs {

// Reads the whole input through io.GetByte and writes its method-4 stream through io.PutByte:
// blocks of literals and (length, distance) matches, each block with its own Huffman codes.
// Empty input writes nothing. Output beyond the run's budget raises EUnableToCompress.
void CompressMethod4(TCoderStream& io);

}  // namespace codecs
