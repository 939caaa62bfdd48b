// RunCodec: prepares the coder byte stream, dispatches to the codec of the method number, and
// writes out what is still buffered.
#include "archive/run_codec.h"

#include "archive/archive_format.h"
#include "codecs/method1/method1.h"
#include "codecs/method2/method2.h"
#include "codecs/method2/method2_levels.h"
#include "codecs/method4/method4_decoder.h"
#include "codecs/method4/method4_levels.h"

using namespace codecs;

namespace archive {

using namespace rtl;

namespace {

// Compression only covers the fast, good and best methods, and only methods 2 and 4 take the
// level. Any other method number runs no codec.
void Compress(TCoderStream& io, uint8_t methodNumber, int level) {
  switch (methodNumber) {
    case kMethodFast:
      CompressMethod1(io);
      break;
    case kMethodGood:
      CompressMethod2AtLevel(io, level);
      break;
    case kMethodBest:
      CompressMethod4AtLevel(io, level);
      break;
    default:
      break;
  }
}

// The expanded size goes to methods 2 and 4, which need it. Method 1 expands without it.
void Expand(TCoderStream& io, uint8_t methodNumber, int32_t destSize) {
  switch (methodNumber) {
    case kMethodFast:
      ExpandMethod1(io);
      break;
    case kMethodGood:
      ExpandMethod2(io, destSize);
      break;
    case kMethodBest:
      ExpandMethod4(io, destSize);
      break;
    default:
      break;
  }
}

}  // namespace

int32_t RunCodec(TStream& dest, TStream& source, int32_t sourceSize, int32_t destSize, uint8_t methodNumber,
                 int32_t& checkSum, TCodecDirection direction, bool scrambled, int32_t key,
                 const TShowProgressEvent& onShowProgress, TYieldHook onYield, int level) {
  // The coder stream carries the size bound, key, scrambling, progress and yield settings for
  // every codec call of this run.
  TCoderStream io(dest, source, {sourceSize, direction, key, scrambled, onShowProgress, onYield});
  if (direction == TCodecDirection::cdCompress) {
    Compress(io, methodNumber, level);
    // Finish writes out what is still buffered. An exception from the codec skips it, so that
    // output never reaches dest.
    io.Finish();
    // The checksum is always taken over the plain data. That is the input when compressing and the
    // output when expanding.
    checkSum = static_cast<int32_t>(io.InputSum());
  } else {
    Expand(io, methodNumber, destSize);
    io.Finish();
    checkSum = static_cast<int32_t>(io.OutputSum());
  }
  // The return value counts the bytes written to dest, the stored size when compressing.
  return io.OutputCount();
}

}  // namespace archive
