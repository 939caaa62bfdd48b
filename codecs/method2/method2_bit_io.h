// Method 2: the bit stream. Bits fill bytes from the most significant bit down; the writer pads
// its last byte with zero bits, and the reader reads zero bits once the input has ended.
#pragma once

#include <cstdint>

#include "codecs/common/coder_stream.h"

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

class TBitReader {
 public:
  explicit TBitReader(TCoderStream& io) : io_(io) {}

  int GetBit() {
    Fill();
    const int bit = InBits >> 15;
    Take(1);
    return bit;
  }

  int GetEightBits() {
    Fill();
    const int bits = InBits >> 8;
    Take(8);
    return bits;
  }

  // The n leading bits (1..6) as a number.
  int GetBitsN(int n) {
    Fill();
    const int bits = InBits >> (16 - n);
    Take(n);
    return bits;
  }

 private:
  // Keeps at least eight bits pending, adding zero bits when the input has ended.
  void Fill() {
    if (InBitCount > 8) return;
    uint8_t b = io_.GetByte();
    if (io_.EndOfInput()) b = 0;
    InBits = static_cast<uint16_t>(InBits | (b << (8 - InBitCount)));
    InBitCount += 8;
  }

  void Take(int n) {
    InBits = static_cast<uint16_t>(InBits << n);
    InBitCount -= n;
  }

  TCoderStream& io_;
  uint16_t InBits = 0;  // pending bits, left-aligned
  int InBitCount = 0;   // how many of them, 0..16
};

}  // namespace method2
