// Method 1: byte-oriented run-length coding over the coder byte stream.
#pragma once

#include "codecs/common/coder_stream.h"

// Compresses everything the stream delivers until its end of input.
void CompressMethod1(TCoderStream& io);

// Expands stored data until its end of input; the stored data carries no size.
void ExpandMethod1(TCoderStream& io);
