// The input of the level encoders of methods 2 and 4: the bytes read so far through the coder byte stream, kept in
// one buffer of a window of history and a large chunk ahead of it, addressed by their position
// in the whole input. When the chunk is used up the buffer slides, keeping the window before the
// coding position, and reads on. Match finders store whole-input positions, so a slide changes
// none of their entries.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "codecs/common/coder_stream.h"
#include "codecs/common/common_length.h"

namespace codecs {

class TSlidingInput {
 public:
  // Bytes kept readable past the last byte read: a match compared a word at a time may read there.
  static constexpr int kPadding = kCommonLengthOverread + 8;

  // lookAhead: the longest match the encoder sends, which every coded position may need to read.
  TSlidingInput(TCoderStream& io, int historySize, int chunkSize, int lookAhead)
      : io_(io),
        historySize_(historySize),
        lookAhead_(lookAhead),
        capacity_(historySize + chunkSize + lookAhead),
        buffer_(new uint8_t[static_cast<size_t>(capacity_) + kPadding]()) {}

  // The byte at whole-input position pos (pos within the loaded bytes, or up to kPadding after).
  const uint8_t* At(int32_t pos) const { return buffer_.get() + (pos - base_); }
  // Position after the last byte read.
  int32_t End() const { return end_; }
  // The input has no more bytes.
  bool Ended() const { return ended_; }
  // Positions before this can be coded with a full look-ahead (or the input's end) behind them.
  int32_t SafeEnd() const { return ended_ ? end_ : end_ - lookAhead_; }

  // Reads on, first sliding the buffer so that the history before keepFrom stays. Returns
  // whether anything came.
  bool Load(int32_t keepFrom) {
    if (ended_) return false;
    const int32_t keep = std::max(base_, keepFrom - historySize_);
    if (keep > base_) {
      std::memmove(buffer_.get(), At(keep), static_cast<size_t>(end_ - keep));
      base_ = keep;
    }
    const int32_t before = end_;
    uint8_t* out = buffer_.get() + (end_ - base_);
    uint8_t* const limit = buffer_.get() + capacity_;
    while (out < limit) {
      const int32_t available = io_.InputAvailable();
      if (available > 0) {
        const int32_t n = std::min<int32_t>(available, static_cast<int32_t>(limit - out));
        std::memcpy(out, io_.InputCursor(), static_cast<size_t>(n));
        io_.SkipInput(n);
        out += n;
        continue;
      }
      const uint8_t b = io_.GetByte();
      if (io_.EndOfInput()) {
        ended_ = true;
        break;
      }
      *out++ = b;
    }
    end_ = base_ + static_cast<int32_t>(out - buffer_.get());
    std::memset(out, 0, kPadding);
    return end_ > before;
  }

 private:
  TCoderStream& io_;
  int historySize_;                   // bytes kept before the coding position on a slide
  int lookAhead_;                     // bytes a coded position may read ahead of it
  int32_t capacity_;                  // bytes the buffer holds (the padding not counted)
  std::unique_ptr<uint8_t[]> buffer_;
  int32_t base_ = 0;                  // whole-input position of buffer_[0]
  int32_t end_ = 0;                   // whole-input position after the last byte read
  bool ended_ = false;                // the input has no more bytes
};

}  // namespace codecs
