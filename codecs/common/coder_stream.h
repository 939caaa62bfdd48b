// The coder byte stream: the one channel through which every codec reads its input and writes
// its output, a byte at a time.
//
// Input is read from the source stream in blocks of kCoderBufferSize bytes, never more than the
// run's source size in all; output is collected in a block of the same size and written to the
// destination whenever it fills, and once more at the end of the run. On the way the channel
// takes the byte sums that entry checksums are made of, XORs the stored side of the data with the
// four key bytes (K0 K1 K2 K3 K0 ..., K0 the key's least significant byte), reports progress once
// per block read, calls the run's yield hook once per block read and once per block written (by
// default it gives up the time slice, so that a window's animation runs on beside the codec), and
// refuses to produce more bytes than the run's output budget (the input size when compressing).
//
// GetByte and PutByte are inline and cost a pointer compare in the common case. Sums and
// scrambling are done a whole block at a time when a block is loaded or flushed, and corrected
// at the end of the run for bytes loaded but never delivered, so the figures are those of the
// bytes actually delivered and stored.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "codecs/common/progress_event.h"
#include "rtl/stream.h"

namespace codecs {

constexpr int32_t kCoderBufferSize = 8192;

enum class TCodecDirection { cdCompress, cdExpand };

// Called once per block a run reads or writes; none (nullptr) for a run that never gives way.
using TYieldHook = void (*)();
// The default hook: hands the processor to any other thread that is ready to run.
void GiveUpTimeSlice();

class TCoderStream {
 public:
  // Everything a run needs to know besides its streams.
  struct Setup {
    int32_t sourceSize = 0;                     // bytes that may be read from the source
    TCodecDirection direction = TCodecDirection::cdExpand;
    int32_t key = 0;                            // the archive key; 0 never scrambles
    bool scrambled = false;                     // expanding: the stored bytes are scrambled
    TShowProgressEvent onShowProgress;          // progress handler, or empty
    TYieldHook onYield = GiveUpTimeSlice;       // called once per block; nullptr: never
  };

  TCoderStream(rtl::TStream& dest, rtl::TStream& source, Setup setup);
  TCoderStream(const TCoderStream&) = delete;
  TCoderStream& operator=(const TCoderStream&) = delete;

  // The next source byte (unscrambled on expansion). When none can be delivered: 0, with
  // EndOfInput() set. Once a cancel has set EndOfInput, bytes still buffered are delivered with
  // the flag standing; codecs stop (or read zero bits) at the first byte that reports it.
  uint8_t GetByte() {
    if (inCursor_ != inEnd_) return *inCursor_++;
    return FetchByte();
  }
  bool EndOfInput() const { return endOfInput_; }
  // The progress handler cancelled the run: the end of input it set is not an end of the data.
  bool Cancelled() const { return cancelled_; }

  // Appends one produced byte (scrambled on compression). Raises EUnableToCompress when the
  // output budget is spent.
  void PutByte(uint8_t b) {
    if (outCursor_ != outLimit_) {
      *outCursor_++ = b;
      return;
    }
    StoreByte(b);
  }

  // Look-ahead for codecs that read bits: the bytes loaded and not yet delivered (none once
  // EndOfInput is set) and a way to take count of them, as count GetByte calls would.
  const uint8_t* InputCursor() const { return inCursor_; }
  int32_t InputAvailable() const { return endOfInput_ ? 0 : static_cast<int32_t>(inEnd_ - inCursor_); }
  void SkipInput(int32_t count) { inCursor_ += count; }
  // Gives back up to count of the bytes delivered from the loaded block, the last first, as if
  // they had never been delivered; never more than the block has delivered.
  void UnreadInput(int32_t count) {
    inCursor_ -= std::min<int64_t>(count, inCursor_ - inBuffer_.get());
  }

  // Appends count produced bytes, exactly as count PutByte calls would.
  void PutBytes(const uint8_t* bytes, int32_t count) {
    while (count > 0) {
      const int32_t room = static_cast<int32_t>(outLimit_ - outCursor_);
      if (room == 0) {
        StoreByte(*bytes++);
        --count;
        continue;
      }
      const int32_t n = room < count ? room : count;
      std::memcpy(outCursor_, bytes, static_cast<size_t>(n));
      outCursor_ += n;
      bytes += n;
      count -= n;
    }
  }

  // Ends a successful run: writes what is still buffered to the destination in one write.
  void Finish();

  // After Finish: the sums of the plain data delivered (compressing) or produced (expanding).
  uint32_t InputSum() const { return inputSum_; }
  uint32_t OutputSum() const { return outputSum_; }
  // Bytes produced so far.
  int32_t OutputCount() const { return static_cast<int32_t>(flushedCount_ + (outCursor_ - outBuffer_.get())); }

 private:
  uint8_t FetchByte();         // refills the input block; the slow path of GetByte
  void StoreByte(uint8_t b);   // budget check and block flush; the slow path of PutByte
  void FlushOutput();          // scrambles, sums and writes the filled part of the output block
  void Scramble(uint8_t* bytes, int32_t count);
  uint32_t UndeliveredInputSum() const;

  rtl::TStream& dest_;                    // where produced bytes go
  rtl::TStream& source_;                  // where input bytes come from
  TShowProgressEvent onShowProgress_;
  TYieldHook onYield_;               // called once per block read or written, when set

  std::unique_ptr<uint8_t[]> inBuffer_;   // kCoderBufferSize bytes read from the source
  const uint8_t* inCursor_ = nullptr;     // next byte to deliver
  const uint8_t* inEnd_ = nullptr;        // end of the bytes loaded
  std::unique_ptr<uint8_t[]> outBuffer_;  // kCoderBufferSize bytes not yet written
  uint8_t* outCursor_ = nullptr;          // next free byte
  uint8_t* outEnd_ = nullptr;             // end of the block
  uint8_t* outLimit_ = nullptr;           // where the fast path must stop: block end or budget
  uint8_t* outCounted_ = nullptr;         // bytes before this are already charged to the budget

  int32_t inputLimit_ = 0;       // source bytes that may still be read
  int32_t readSize_ = kCoderBufferSize;  // bytes asked for per read
  int32_t inputFetched_ = 0;     // source bytes read so far (progress only)
  uint32_t inputSum_ = 0;        // sum of the raw bytes loaded (corrected at Finish)
  uint32_t outputSum_ = 0;       // sum of the stored bytes written
  int64_t flushedCount_ = 0;     // bytes written to the destination so far
  int32_t outputBudget_ = 0;     // bytes that may still be produced
  bool endOfInput_ = false;      // the last refill found no byte (or the run was cancelled)
  bool cancelled_ = false;       // the progress handler answered -1
  bool scrambleInput_ = false;   // unscramble loaded bytes
  bool scrambleOutput_ = false;  // scramble flushed bytes
  uint8_t keyBytes_[4] = {};     // the key, least significant byte first
  unsigned inKeyIndex_ = 0;      // key byte for the next loaded input byte
  unsigned outKeyIndex_ = 0;     // key byte for the next flushed output byte
  unsigned loadKeyIndex_ = 0;    // key byte of the first byte of the current input block
  bool finished_ = false;
};

}  // namespace codecs
