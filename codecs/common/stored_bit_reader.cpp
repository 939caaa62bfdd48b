// The bit reader's work with the coder stream: the byte-wise refill and the end of a run.
#include "codecs/common/stored_bit_reader.h"

#include <algorithm>

namespace codecs {

namespace {

// Where a word refill may start no more: 7 bytes before the end of the loaded block.
const uint8_t* WordEnd(const TCoderStream& io) { return io.InputCursor() + std::max(io.InputAvailable() - 7, 0); }

}  // namespace

TStoredBits TStoredBitSource::Start() const {
  TStoredBits in;
  in.next = io_.InputCursor();
  in.wordEnd = WordEnd(io_);
  return in;
}

void TStoredBitSource::RefillBytes(TStoredBits& in) {
  io_.SkipInput(static_cast<int32_t>(in.next - io_.InputCursor()));
  // Nothing but zeros below the bits held (a full buffer, which a run cancelled at its end may
  // ask to top up, has none below them).
  if (in.count < kBitBufferBits) in.bits &= ~(~uint64_t{0} >> in.count);
  while (in.count <= kRefillLowWater) {
    uint8_t b = 0;
    if (!inputEnded_) {
      b = io_.GetByte();
      inputEnded_ = io_.EndOfInput();
    }
    if (inputEnded_) {
      b = 0;
      if (!io_.Cancelled()) in.zeroTail += 8;
    }
    in.bits |= uint64_t{b} << (kRefillLowWater - in.count);
    in.count += 8;
  }
  in.next = io_.InputCursor();
  in.wordEnd = WordEnd(io_);
}

void TStoredBitSource::Finish(const TStoredBits& in, int lookAheadBits) {
  io_.SkipInput(static_cast<int32_t>(in.next - io_.InputCursor()));
  const int realBits = in.count - in.zeroTail;
  if (realBits > lookAheadBits) io_.UnreadInput((realBits - lookAheadBits) / 8);
}

}  // namespace codecs
