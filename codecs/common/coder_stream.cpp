// The coder byte stream's slow paths: block refill with progress, cancel and yield, block flush
// with the output budget and yield, block-wise sums and key scrambling.
#include "codecs/common/coder_stream.h"

#include <algorithm>
#include <thread>

#include "codecs/common/codec_errors.h"

namespace codecs {

using namespace rtl;

namespace {

// The largest int32_t value, used as an expanding run's output budget.
constexpr int32_t kUnlimitedBudget = 2147483647;  // expanding: no limit on produced bytes

// Wraps modulo 2^32, so only the low 32 bits of a long sum remain.
uint32_t ByteSum(const uint8_t* bytes, const uint8_t* end) {
  uint32_t sum = 0;
  for (; bytes != end; ++bytes) sum += *bytes;
  return sum;
}

}  // namespace

void GiveUpTimeSlice() { std::this_thread::yield(); }

TCoderStream::TCoderStream(TStream& dest, TStream& source, Setup setup)
    : dest_(dest),
      source_(source),
      onShowProgress_(std::move(setup.onShowProgress)),
      onYield_(setup.onYield),
      inBuffer_(new uint8_t[kCoderBufferSize]),
      outBuffer_(new uint8_t[kCoderBufferSize]) {
  // Equal input pointers mean nothing is loaded, so the first GetByte goes to FetchByte.
  inCursor_ = inEnd_ = inBuffer_.get();
  outCursor_ = outCounted_ = outBuffer_.get();
  outEnd_ = outBuffer_.get() + kCoderBufferSize;
  inputLimit_ = std::max(setup.sourceSize, 0);
  const bool compressing = setup.direction == TCodecDirection::cdCompress;
  outputBudget_ = compressing ? std::max(setup.sourceSize, 0) : kUnlimitedBudget;
  // The fast path stops at the budget if it comes before the block end: compressing 100 bytes puts
  // outLimit_ 100 bytes in, and StoreByte then enforces the budget.
  outLimit_ = outCursor_ + std::min<int32_t>(kCoderBufferSize, outputBudget_);
  scrambleOutput_ = compressing && setup.key != 0;
  scrambleInput_ = !compressing && setup.key != 0 && setup.scrambled;
  const uint32_t key = static_cast<uint32_t>(setup.key);
  // Least significant byte first: key 0x01020304 gives 04 03 02 01.
  for (int i = 0; i < 4; ++i) keyBytes_[i] = static_cast<uint8_t>(key >> (8 * i));
}

void TCoderStream::Scramble(uint8_t* bytes, int32_t count) {
  // Each stream keeps its own key position: only one side of a run is ever scrambled.
  unsigned& index = scrambleInput_ ? inKeyIndex_ : outKeyIndex_;
  for (int32_t i = 0; i < count; ++i) {
    bytes[i] ^= keyBytes_[index];
    index = (index + 1) & 3;
  }
}

uint8_t TCoderStream::FetchByte() {
  // Set before any early return, so each failure path reports end of input; it is cleared only
  // once a block has been loaded and accepted.
  endOfInput_ = true;
  if (inputLimit_ == 0) return 0;
  // Shrinks the request to what remains, so reads never pass the source size.
  readSize_ = std::min(readSize_, inputLimit_);
  const int32_t n = source_.Read(inBuffer_.get(), readSize_);
  if (n <= 0) return 0;
  inputLimit_ -= n;
  inCursor_ = inBuffer_.get();
  inEnd_ = inBuffer_.get() + n;
  // Summed before unscrambling; UndeliveredInputSum relies on this raw sum.
  inputSum_ += ByteSum(inCursor_, inEnd_);
  // Records the key position of the block's first byte, from which UndeliveredInputSum recomputes
  // each buffered byte's key byte.
  loadKeyIndex_ = inKeyIndex_;
  if (scrambleInput_) Scramble(inBuffer_.get(), n);
  if (onShowProgress_) {
    inputFetched_ += n;
    int32_t percentageDone = ProgressPercent(inputFetched_, inputFetched_ + inputLimit_);
    onShowProgress_(percentageDone);
    // The block just loaded stays buffered and is still delivered, with the flag standing.
    if (percentageDone == -1) {
      cancelled_ = true;
      return 0;
    }
  }
  if (onYield_) onYield_();
  endOfInput_ = false;
  return *inCursor_++;
}

void TCoderStream::StoreByte(uint8_t b) {
  // Charges the bytes the fast path wrote since the last charge: with a budget of 100 and 100
  // bytes written, the budget drops to 0 and this throws.
  outputBudget_ -= static_cast<int32_t>(outCursor_ - outCounted_);
  if (outputBudget_ <= 0) throw EUnableToCompress();
  if (outCursor_ == outEnd_) {
    if (onYield_) onYield_();
    FlushOutput();
  }
  *outCursor_++ = b;
  outputBudget_ -= 1;
  outCounted_ = outCursor_;
  outLimit_ = outCursor_ + std::min<int64_t>(outEnd_ - outCursor_, outputBudget_);
}

void TCoderStream::FlushOutput() {
  uint8_t* start = outBuffer_.get();
  const int32_t count = static_cast<int32_t>(outCursor_ - start);
  if (count == 0) return;
  // Scrambled before summing, so outputSum_ covers the bytes actually written.
  if (scrambleOutput_) Scramble(start, count);
  outputSum_ += ByteSum(start, outCursor_);
  dest_.WriteBuffer(start, count);
  flushedCount_ += count;
  outCursor_ = outCounted_ = start;
}

uint32_t TCoderStream::UndeliveredInputSum() const {
  // The bytes still buffered were summed raw when loaded; undo their scrambling to subtract them.
  uint32_t sum = 0;
  // Example: loadKeyIndex_ 3 and the cursor 6 bytes in gives (3 + 6) & 3 = 1.
  unsigned index = (loadKeyIndex_ + static_cast<unsigned>(inCursor_ - inBuffer_.get())) & 3;
  for (const uint8_t* p = inCursor_; p != inEnd_; ++p) {
    sum += scrambleInput_ ? static_cast<uint8_t>(*p ^ keyBytes_[index]) : *p;
    index = (index + 1) & 3;
  }
  return sum;
}

void TCoderStream::Finish() {
  // A second call changes neither the sums nor the output.
  if (finished_) return;
  finished_ = true;
  inputSum_ -= UndeliveredInputSum();
  FlushOutput();
}

}  // namespace codecs
