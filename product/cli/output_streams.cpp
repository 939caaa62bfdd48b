// The counting pass-through and standard output as streams.
#include "product/cli/output_streams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "product/cli/console_text.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

int32_t TCountingStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  // With no next stream every byte counts as written; otherwise only what next accepted is counted
  // and summed.
  const int32_t written = next_ != nullptr ? next_->Write(buffer, count) : count;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  uint32_t sum = 0;  // a local, which the byte loads cannot alias
  for (int32_t i = 0; i < written; ++i) sum += bytes[i];
  sum_ += sum;
  count_ += written;
  return written;
}

int64_t TCountingStream::Seek(int64_t offset, TSeekOrigin origin) {
  // Only Seek(0, soCurrent), the position query, is answered: it returns the bytes written so far.
  if (offset != 0 || origin != TSeekOrigin::soCurrent) throw EStreamError("This stream cannot seek");
  return count_;
}

namespace {

constexpr int32_t kStandardOutputPiece = 1 << 20;  // bytes passed to standard output at once

}  // namespace

TStandardOutputStream::TStandardOutputStream() : piece_(new uint8_t[kStandardOutputPiece]) { SetBinaryOutput(); }

TStandardOutputStream::~TStandardOutputStream() {
  try {
    // A destructor is noexcept by default, so an escaping EWriteError would end the program; it is
    // caught here.
    Flush();
  } catch (const EWriteError&) {
    // Only reached when an earlier failure is already on its way; Flush reports it otherwise.
  }
}

int32_t TStandardOutputStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  for (int32_t left = count; left > 0;) {
    // The piece is flushed only when full and more bytes remain, so a write ending exactly at its
    // size leaves it for the next Write or Flush.
    if (pieceCount_ == kStandardOutputPiece) Flush();
    const int32_t n = std::min(left, kStandardOutputPiece - pieceCount_);
    std::memcpy(piece_.get() + pieceCount_, bytes, static_cast<size_t>(n));
    pieceCount_ += n;
    bytes += n;
    left -= n;
  }
  count_ += count;
  return count;
}

void TStandardOutputStream::Flush() {
  const size_t n = static_cast<size_t>(pieceCount_);
  // Reset before writing, so a failed write drops the piece rather than writing it again from the
  // destructor.
  pieceCount_ = 0;
  if ((n > 0 && std::fwrite(piece_.get(), 1, n, stdout) != n) || std::fflush(stdout) != 0)
    RaiseStandardOutputError();
}

void TStandardOutputStream::DropSince(int64_t mark) {
  // Only bytes still collected can be taken back: with count_ 5000, mark 1000 and 3000 collected,
  // 3000 are dropped and count_ becomes 2000.
  const int64_t dropped = std::min<int64_t>(count_ - mark, pieceCount_);
  pieceCount_ -= static_cast<int32_t>(dropped);
  count_ -= dropped;
}

int64_t TStandardOutputStream::Seek(int64_t offset, TSeekOrigin origin) {
  if (offset != 0 || origin != TSeekOrigin::soCurrent) throw EStreamError("Standard output cannot seek");
  return count_;
}

}  // namespace cli
