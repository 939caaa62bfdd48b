// Output streams of the archiver: a pass-through that counts and sums what is written (to check an
// expansion), and standard output as a stream.
#pragma once

#include <cstdint>
#include <memory>

#include "rtl/stream.h"

namespace cli {

// Passes writes on to another stream (or nowhere) while counting the bytes and their sum.
class TCountingStream : public rtl::TStream {
 public:
  TCountingStream() = default;
  explicit TCountingStream(rtl::TStream& next) : next_(&next) {}

  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* buffer, int32_t count) override;
  // Only the current position can be asked for: it is the number of bytes written.
  int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override;

  int64_t Count() const { return count_; }
  uint32_t Sum() const { return sum_; }

 private:
  rtl::TStream* next_ = nullptr;  // where the bytes go on to; none discards them
  int64_t count_ = 0;        // bytes written
  uint32_t sum_ = 0;         // their 32-bit wrap-around sum
};

// Standard output, written in binary mode and in large pieces: written bytes are collected and
// passed on whenever kStandardOutputPiece of them have gathered, and at Flush, which the user of
// the stream calls at its end so that a failing output is reported.
class TStandardOutputStream : public rtl::TStream {
 public:
  TStandardOutputStream();
  ~TStandardOutputStream() override;
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override;
  // Writes what is collected; raises EWriteError when standard output fails.
  void Flush();
  // Drops what was written since the stream's position was mark, as far as it is still collected
  // (not yet passed on): the data of an entry found damaged does not reach the output.
  void DropSince(int64_t mark);

 private:
  std::unique_ptr<uint8_t[]> piece_;  // bytes written and not yet passed on
  int32_t pieceCount_ = 0;            // how many of them
  int64_t count_ = 0;                 // bytes written
};

}  // namespace cli
