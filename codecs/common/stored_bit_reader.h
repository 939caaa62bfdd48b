// Reading a stored stream bit by bit, most significant bit of each byte first, for the expanders
// of methods 2 and 4.
//
// A 64-bit buffer holds the next unread bits, the first in bit 63. It is refilled a whole word at
// a time by looking into the coder stream's loaded block and taking the bytes that fit, so that a
// refill costs a load, a shift and an add; only when fewer than eight bytes are left in the block
// does a refill take single bytes through GetByte, which loads the next block. Past the end of
// the input the buffer is topped up with zero bits, which are counted: once a symbol has consumed
// any of them it has used bits the stored stream does not have, and the entry is damaged. A run
// cancelled by its progress handler sees the end of its input too, but its zero bits are not
// counted, so that it finishes normally.
//
// TStoredBits is the buffer as a plain value, so that a decoder's hot loop can keep a copy in
// locals that the byte stores into its output cannot force out of registers. TStoredBitSource
// does what needs the coder stream: the byte-wise refill, and the end of the run.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "codecs/common/coder_stream.h"

namespace codecs {

constexpr int kBitBufferBits = 64;
// A refill leaves at least this many bits in the buffer.
constexpr int kRefillLowWater = kBitBufferBits - 8;

// The next 8 bytes at p as a big-endian number.
inline uint64_t LoadBigEndian64(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

struct TStoredBits {
  uint64_t bits = 0;                 // unread bits, the next in bit 63; the bits below count are
                                     // zero or the bits that follow in the loaded block
  int count = 0;                     // unread bits held
  int zeroTail = 0;                  // of them, zero bits put in past the end of the stored stream
  const uint8_t* next = nullptr;     // next byte of the loaded block not yet taken into bits
  const uint8_t* wordEnd = nullptr;  // a word refill may start below this (block end - 7)

  // The next n bits (0..32) as a number; bits beyond count read as what follows them, or zeros.
  uint32_t Peek(int n) const { return static_cast<uint32_t>((bits >> 32) >> (32 - n)); }
  void Drop(int n) {
    bits <<= n;
    count -= n;
  }
  // True once a symbol has consumed bits past the end of the stored stream.
  bool RanOut() const { return count < zeroTail; }
  bool CanRefillFromWord() const { return next < wordEnd; }
  // Tops the buffer up to 56..63 bits from a word of the loaded block.
  void RefillFromWord() {
    bits |= LoadBigEndian64(next) >> count;
    next += (kBitBufferBits - 1 - count) >> 3;
    count |= kRefillLowWater;
  }
};

class TStoredBitSource {
 public:
  // Starts reading at the coder stream's next byte.
  explicit TStoredBitSource(TCoderStream& io) : io_(io) {}

  // The empty buffer of a run's start.
  TStoredBits Start() const;
  // Tops the buffer up to at least kRefillLowWater bits, through GetByte when need be.
  void Refill(TStoredBits& in) {
    if (in.CanRefillFromWord())
      in.RefillFromWord();
    else
      RefillBytes(in);
  }
  // The next n bits (0..16) as a number, refilling first when fewer than 16 are held.
  uint32_t ReadBits(TStoredBits& in, int n) {
    if (in.count < 16) Refill(in);
    const uint32_t value = in.Peek(n);
    in.Drop(n);
    return value;
  }
  // Ends the run: the bytes taken into the buffer are delivered, except those beyond the
  // lookAheadBits that follow the last bit used, which go back to the coder stream, so that the
  // run has asked for exactly what a reader with that look-ahead would have.
  void Finish(const TStoredBits& in, int lookAheadBits);

 private:
  void RefillBytes(TStoredBits& in);

  TCoderStream& io_;         // the stored bytes
  bool inputEnded_ = false;  // GetByte has reported the end of the input
};

}  // namespace codecs
