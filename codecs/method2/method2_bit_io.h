// Method 2: the bit stream. Bits fill bytes from the most significant bit down; the writer pads
// its last byte with zero bits, and the reader reads zero bits once the input has ended, counting
// them so that an expander can refuse a stream that runs out.
#pragma once

#include <cstdint>

#include "codecs/common/coder_stream.h"
#include "codecs/common/stored_bit_reader.h"

namespace codecs {

namespace method2 {

class TBitWriter {
 public:
  explicit TBitWriter(TCoderStream& io) : io_(io) {}

  // Sends the n leading bits (1..16) of the 16-bit value code.
  void PutCode(int n, uint16_t code) {
    OutBits = static_cast<uint16_t>(OutBits | (code >> OutBitCount));
    OutBitCount += n;
    if (OutBitCount < 8) return;
    io_.PutByte(static_cast<uint8_t>(OutBits >> 8));
    OutBitCount -= 8;
    if (OutBitCount >= 8) {
      io_.PutByte(static_cast<uint8_t>(OutBits));
      OutBitCount -= 8;
      OutBits = static_cast<uint16_t>(code << (n - OutBitCount));
    } else {
      OutBits = static_cast<uint16_t>(OutBits << 8);
    }
  }

  // Writes the bits still pending, padded with zero bits to a whole byte.
  void FlushCode() {
    if (OutBitCount > 0) io_.PutByte(static_cast<uint8_t>(OutBits >> 8));
  }

 private:
  TCoderStream& io_;
  uint16_t OutBits = 0;  // pending bits, left-aligned
  int OutBitCount = 0;   // how many of them, 0..7 between calls
};

// Reads the stored stream through the shared stored-stream bit reader: zero bits past the end of
// the input, counted so that a decoder can tell when it has used bits the stream does not have.
class TBitReader {
 public:
  explicit TBitReader(TCoderStream& io) : source_(io), in_(source_.Start()) {}

  // Tops the held bits up when fewer than n (at most codecs::kRefillLowWater) are left.
  void Need(int n) {
    if (in_.count < n) source_.Refill(in_);
  }
  // The held bits, for a decoder's hot loop to take into a local copy and give back.
  codecs::TStoredBits& Held() { return in_; }

  // True once the bits taken reach past the end of the stored stream (not after a cancel).
  bool RanOut() const { return in_.RanOut(); }
  // Ends the run, giving back the bytes taken beyond a 16-bit look-ahead.
  void Finish() { source_.Finish(in_, kLookAheadBits); }

 private:
  static constexpr int kLookAheadBits = 16;

  codecs::TStoredBitSource source_;  // refills from the coder stream
  codecs::TStoredBits in_;           // the bits held
};

}  // namespace method2

}  // namespace codecs
