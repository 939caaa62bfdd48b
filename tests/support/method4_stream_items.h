// Reads the items of a method-4 stream back bit by bit, independently of the expander: block
// headers, the three codes of each block, and every literal and match, so that tests can check
// what an encoder chose (lengths, distances, block sizes) and that its items describe exactly the
// bytes it was given, no more.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "tests/support/codec_inputs.h"

namespace method4_stream_items {

using codec_inputs::Bytes;

// One coded item: a literal byte, or a match of a length at a distance.
struct TStreamItem {
  int length = 0;  // 0 for a literal
  int value = 0;   // the literal byte, or the match distance (1..window size)
  bool operator==(const TStreamItem&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TStreamItem& item) {
  if (item.length == 0) return out << "lit " << item.value;
  return out << "match " << item.length << "@" << item.value;
}

// Reads bits most significant first; zero bits past the end.
class TBitReader {
 public:
  explicit TBitReader(const Bytes& bytes) : bytes_(bytes) {}
  unsigned Bit() {
    const size_t byte = position_ / 8;
    const unsigned bit = byte < bytes_.size() ? (bytes_[byte] >> (7 - position_ % 8)) & 1 : 0;
    ++position_;
    return bit;
  }
  unsigned Bits(int n) {
    unsigned value = 0;
    while (n-- > 0) value = value << 1 | Bit();
    return value;
  }
  size_t BitPosition() const { return position_; }

 private:
  const Bytes& bytes_;
  size_t position_ = 0;
};

// A canonical prefix code decoded bit by bit from its lengths, or one symbol sent alone.
class TPrefixCode {
 public:
  static TPrefixCode Single(int symbol) {
    TPrefixCode code;
    code.single_ = symbol;
    return code;
  }
  explicit TPrefixCode(const std::vector<int>& lengths = {}) {
    for (int len = 1; len <= 16; ++len)
      for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] == len) byLength_[len].push_back(static_cast<int>(s));
  }
  int Decode(TBitReader& in) const {
    if (single_ >= 0) return single_;
    unsigned code = 0;
    unsigned first = 0;
    for (int len = 1; len <= 16; ++len) {
      code = code << 1 | in.Bit();
      const unsigned count = static_cast<unsigned>(byLength_[len].size());
      if (code - first < count) return byLength_[len][code - first];
      first = (first + count) << 1;
    }
    ADD_FAILURE() << "no code matches";
    return 0;
  }

 private:
  int single_ = -1;
  std::vector<int> byLength_[17];
};

inline TPrefixCode ReadSmallCode(TBitReader& in, int countBits, bool zeroRun) {
  const int n = static_cast<int>(in.Bits(countBits));
  if (n == 0) return TPrefixCode::Single(static_cast<int>(in.Bits(countBits)));
  std::vector<int> lengths;
  while (static_cast<int>(lengths.size()) < n) {
    int v = static_cast<int>(in.Bits(3));
    if (v == 7)
      while (in.Bit()) ++v;
    lengths.push_back(v);
    if (zeroRun && lengths.size() == 3) lengths.insert(lengths.end(), in.Bits(2), 0);
  }
  return TPrefixCode(lengths);
}

inline TPrefixCode ReadLitLenCode(TBitReader& in, const TPrefixCode& lengthCode) {
  const int n = static_cast<int>(in.Bits(9));
  if (n == 0) return TPrefixCode::Single(static_cast<int>(in.Bits(9)));
  std::vector<int> lengths;
  while (static_cast<int>(lengths.size()) < n) {
    const int t = lengthCode.Decode(in);
    if (t == 0) {
      lengths.push_back(0);
    } else if (t == 1) {
      lengths.insert(lengths.end(), in.Bits(4) + 3, 0);
    } else if (t == 2) {
      lengths.insert(lengths.end(), in.Bits(9) + 20, 0);
    } else {
      lengths.push_back(t - 2);
    }
  }
  return TPrefixCode(lengths);
}

// The items of a stream, block by block, read until expandedSize bytes are described (or
// further, if the last item runs past it).
struct TParsedStream {
  std::vector<std::vector<TStreamItem>> blocks;
  size_t described = 0;  // bytes the items stand for
  size_t bytesUsed = 0;  // whole bytes the blocks occupy
};

// Reads a stream whose window holds 2^windowBits bytes (13: 8 KB; 15 and 16 widen the
// distance-class code's count field to 5 bits).
inline TParsedStream ParseStream(const Bytes& stream, size_t expandedSize, int windowBits = 13) {
  TParsedStream parsed;
  TBitReader in(stream);
  const int distCountBits = windowBits <= 13 ? 4 : 5;
  while (parsed.described < expandedSize && in.BitPosition() < 8 * stream.size()) {
    const unsigned count = in.Bits(16);
    const TPrefixCode lengthCode = ReadSmallCode(in, 5, true);
    const TPrefixCode litLenCode = ReadLitLenCode(in, lengthCode);
    const TPrefixCode distanceCode = ReadSmallCode(in, distCountBits, false);
    auto& items = parsed.blocks.emplace_back();
    for (unsigned i = 0; i < (count == 0 ? 65536u : count); ++i) {
      const int c = litLenCode.Decode(in);
      if (c < 256) {
        items.push_back({0, c});
        ++parsed.described;
        continue;
      }
      const int d = distanceCode.Decode(in);
      const int value = d == 0 ? 0 : (1 << (d - 1)) + static_cast<int>(in.Bits(d - 1));
      items.push_back({c - 253, value + 1});
      parsed.described += static_cast<size_t>(c - 253);
    }
  }
  parsed.bytesUsed = (in.BitPosition() + 7) / 8;
  return parsed;
}

}  // namespace method4_stream_items
