// The counting pass-through and standard output as streams.
#include "product/cli/output_streams.h"

#include <cstdio>

#include "product/cli/console_text.h"
#include "rtl/exception.h"

int32_t TCountingStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const int32_t written = next_ != nullptr ? next_->Write(buffer, count) : count;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  for (int32_t i = 0; i < written; ++i) sum_ += bytes[i];
  count_ += written;
  return written;
}

int64_t TCountingStream::Seek(int64_t offset, TSeekOrigin origin) {
  if (offset != 0 || origin != TSeekOrigin::soCurrent) throw EStreamError("This stream cannot seek");
  return count_;
}

TStandardOutputStream::TStandardOutputStream() { SetBinaryOutput(); }

int32_t TStandardOutputStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const size_t written = std::fwrite(buffer, 1, static_cast<size_t>(count), stdout);
  if (written != static_cast<size_t>(count) || std::fflush(stdout) != 0) RaiseStandardOutputError();
  count_ += count;
  return count;
}

int64_t TStandardOutputStream::Seek(int64_t offset, TSeekOrigin origin) {
  if (offset != 0 || origin != TSeekOrigin::soCurrent) throw EStreamError("Standard output cannot seek");
  return count_;
}
