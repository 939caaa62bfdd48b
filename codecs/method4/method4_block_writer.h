// Writes method-4 blocks from lists of chosen items, for the encoders of the levels other than
// the default: each block gets its own Huffman codes, built from the counts of its items, and is
// laid out exactly as the default encoder lays out its blocks. It can also price a block (its
// exact size in bits) without writing it, so that an encoder can choose where blocks end.
//
// The window may be 8 KB (the archive's method 4) or, for LHA members that want a wider one,
// 32 or 64 KB: a wider window only adds distance classes and widens their count field.
#pragma once

#include <cstdint>
#include <memory>

#include "codecs/common/coder_stream.h"
#include "codecs/method4/method4_constants.h"
#include "codecs/method4/method4_huffman_tables.h"

namespace codecs {

namespace method4 {

// One coded item: a literal byte (its value, 0..255), or a match: the literal/length symbol of
// its length (256..509) in the low 16 bits and its distance minus one above them.
using TItem = uint32_t;
constexpr int kItemDistanceShift = 16;
constexpr TItem LiteralItem(uint8_t byte) { return byte; }
constexpr TItem MatchItem(int length, int distance) {
  return static_cast<TItem>(length + kMatchSymbolOffset) | static_cast<TItem>(distance - 1) << kItemDistanceShift;
}
constexpr int ItemSymbol(TItem item) { return static_cast<int>(item & 0xFFFF); }
constexpr int ItemDistanceValue(TItem item) { return static_cast<int>(item >> kItemDistanceShift); }
// The number of input bytes an item stands for.
constexpr int ItemLength(TItem item) {
  return ItemSymbol(item) < kLiteralSymbols ? 1 : ItemSymbol(item) - kMatchSymbolOffset;
}

// A block's symbol counts are 16-bit, and so is its item count: no block holds more items.
constexpr int kMaxBlockItems = 65535;

// The window of a stream: its size fixes the distances and the distance-class code.
struct TWindowFormat {
  int windowBits = 13;  // the window holds 2^windowBits bytes: 13 (8 KB), 15 (32 KB) or 16 (64 KB)

  int Size() const { return 1 << windowBits; }
  // Distance classes: the bit lengths 0..windowBits of distance - 1.
  int DistClasses() const { return windowBits + 1; }
  // Width of the distance-class code's count field.
  int DistCountBits() const { return windowBits <= 13 ? kDistClassCountBits : kDistClassCountBits + 1; }
};
constexpr int kMostDistClasses = 17;  // the 64 KB window's

// Bits of a stream, most significant first, gathered a word at a time and handed to the coder
// byte stream in large pieces.
class TStreamBitWriter {
 public:
  explicit TStreamBitWriter(TCoderStream& io) : io_(io), bytes_(new uint8_t[kByteRoom]) {}

  // Writes the rightmost n (0..32) bits of x; x has no bits above them.
  void Put(int n, uint32_t x) {
    acc_ = acc_ << n | x;
    count_ += n;
    if (count_ >= 32) {
      count_ -= 32;
      const uint32_t word = static_cast<uint32_t>(acc_ >> count_);
      uint8_t* p = bytes_.get() + used_;
      p[0] = static_cast<uint8_t>(word >> 24);
      p[1] = static_cast<uint8_t>(word >> 16);
      p[2] = static_cast<uint8_t>(word >> 8);
      p[3] = static_cast<uint8_t>(word);
      used_ += 4;
      if (used_ >= kByteRoom) Hand();
    }
  }
  // Hands the whole bytes gathered so far on (raising EUnableToCompress beyond the budget).
  void Hand() {
    io_.PutBytes(bytes_.get(), used_);
    used_ = 0;
  }
  // Pads the last byte with zero bits and hands everything on.
  void Finish();

 private:
  static constexpr int kByteRoom = 1 << 16;  // bytes gathered before they are handed on

  TCoderStream& io_;
  std::unique_ptr<uint8_t[]> bytes_;  // whole bytes not yet handed on
  int used_ = 0;                      // how many
  uint64_t acc_ = 0;                  // bits not yet in bytes_, the last in bit 0
  int count_ = 0;                     // how many (0..31 between calls)
};

// The three codes of one block, built from its item counts.
struct TBlockCodes {
  uint16_t litLenFreq[2 * kLitLenSymbols - 1];           // symbol counts, then tree weights
  uint16_t distFreq[2 * kMostDistClasses - 1];           // distance-class counts, then weights
  uint16_t lenCodeFreq[2 * kLenCodeSymbols - 1];         // code-length symbol counts, then weights
  uint8_t litLenLengths[kLitLenSymbols];                 // literal/length code lengths
  uint16_t litLenCodes[kLitLenSymbols];                  // their codes, right-aligned
  uint8_t distLengths[kMostDistClasses];                 // distance-class code lengths
  uint16_t distCodes[kMostDistClasses];                  // their codes, right-aligned
  uint8_t lenCodeLengths[kLenCodeSymbols];               // code-length code lengths
  uint16_t lenCodeCodes[kLenCodeSymbols];                // their codes, right-aligned
  int litLenRoot = 0;                                   // BuildHuffmanCode's roots
  int distRoot = 0;
  int lenCodeRoot = 0;
};

// Writes blocks of items into one stream.
class TMethod4BlockWriter {
 public:
  TMethod4BlockWriter(TCoderStream& io, TWindowFormat format);

  // Writes items[0..count-1] (1..kMaxBlockItems) as one block.
  void WriteBlock(const TItem* items, int count);
  // The exact size in bits of items[0..count-1] written as one block.
  int64_t BlockBits(const TItem* items, int count);
  // The codes items[0..count-1] would be written with, valid until the next call.
  const TBlockCodes& CodesOf(const TItem* items, int count) {
    BuildCodes(items, count);
    return *codes_;
  }
  // Pads the stream's last byte and hands everything on.
  void Finish() { bits_.Finish(); }

 private:
  // Counts the items and builds the three codes into codes_.
  void BuildCodes(const TItem* items, int count);
  template <typename Sink>
  void PutHeader(Sink& sink, int count);

  TWindowFormat format_;
  TStreamBitWriter bits_;
  std::unique_ptr<TBlockCodes> codes_;  // the codes of the block being written or priced
  THuffmanTree tree_;                    // links of the Huffman trees being built
};

}  // namespace method4

}  // namespace codecs
