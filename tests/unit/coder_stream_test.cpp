// The coder byte stream: budget, sums, key scrambling, block-wise source and destination access,
// progress and cancel.
#include "codecs/common/coder_stream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "codecs/common/codec_errors.h"

using namespace codecs;
using namespace rtl;

namespace {

using Bytes = std::vector<uint8_t>;

// A memory stream that records the size of every read and write it serves.
class RecordingStream : public TMemoryStream {
 public:
  int32_t Read(void* buffer, int32_t count) override {
    const int32_t n = TMemoryStream::Read(buffer, count);
    reads.push_back(count);
    return n;
  }
  int32_t Write(const void* buffer, int32_t count) override {
    writes.push_back(count);
    return TMemoryStream::Write(buffer, count);
  }
  std::vector<int32_t> reads;
  std::vector<int32_t> writes;
};

void Fill(TMemoryStream& stream, const Bytes& bytes) {
  stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  stream.SetPosition(0);
}

Bytes Contents(TMemoryStream& stream) { return Bytes(stream.Memory(), stream.Memory() + stream.Size()); }

// Copies every input byte through the channel, as a codec that stores bytes unchanged would.
void CopyAll(TCoderStream& io) {
  for (;;) {
    const uint8_t b = io.GetByte();
    if (io.EndOfInput()) break;
    io.PutByte(b);
  }
}

TEST(CoderStream, EmptySourceIsNeverRead) {
  RecordingStream source, dest;
  TCoderStream io(dest, source, {0, TCodecDirection::cdExpand});
  EXPECT_EQ(io.GetByte(), 0);
  EXPECT_TRUE(io.EndOfInput());
  EXPECT_TRUE(source.reads.empty());
}

TEST(CoderStream, ReadsNoFurtherThanSourceSizeAndStopsAtRealEnd) {
  RecordingStream source, dest;
  Fill(source, Bytes(20000, 7));
  {
    TCoderStream io(dest, source, {10000, TCodecDirection::cdExpand});
    CopyAll(io);
    io.Finish();
  }
  EXPECT_EQ(source.reads, (std::vector<int32_t>{8192, 1808}));
  EXPECT_EQ(source.Position(), 10000);
  EXPECT_EQ(dest.Size(), 10000);

  RecordingStream shortSource, out;
  Fill(shortSource, Bytes(100, 1));
  TCoderStream io(out, shortSource, {5000, TCodecDirection::cdExpand});
  CopyAll(io);
  io.Finish();
  EXPECT_EQ(out.Size(), 100);
}

TEST(CoderStream, OutputReachesDestInBlocks) {
  for (const auto& [count, writes] : std::vector<std::pair<int, std::vector<int32_t>>>{
           {100, {100}}, {8192, {8192}}, {8193, {8192, 1}}, {0, {}}}) {
    RecordingStream source, dest;
    Fill(source, Bytes(static_cast<size_t>(count), 3));
    TCoderStream io(dest, source, {count, TCodecDirection::cdExpand});
    CopyAll(io);
    io.Finish();
    EXPECT_EQ(dest.writes, writes) << count;
    EXPECT_EQ(io.OutputCount(), count);
  }
}

// Counts the calls of the yield hook of the runs below.
int yieldCalls = 0;
void CountYield() { ++yieldCalls; }

TEST(CoderStream, YieldHookIsCalledOncePerBlockReadAndPerBlockWrittenAndNeverWhenUnset) {
  struct TCase {
    int bytes;       // copied through the channel
    int hookCalls;   // blocks read plus full blocks written before the end
  };
  for (const TCase c : {TCase{0, 0}, TCase{100, 1}, TCase{8192, 1}, TCase{8193, 3}, TCase{3 * 8192, 5}}) {
    for (const bool hooked : {true, false}) {
      TMemoryStream source, dest;
      Fill(source, Bytes(static_cast<size_t>(c.bytes), 5));
      TCoderStream::Setup setup{c.bytes, TCodecDirection::cdExpand};
      setup.onYield = hooked ? CountYield : nullptr;
      yieldCalls = 0;
      TCoderStream io(dest, source, setup);
      CopyAll(io);
      io.Finish();
      EXPECT_EQ(yieldCalls, hooked ? c.hookCalls : 0) << c.bytes << " bytes, hooked " << hooked;
      EXPECT_EQ(dest.Size(), c.bytes);
    }
  }
}

TEST(CoderStream, CompressBudgetIsTheSourceSize) {
  TMemoryStream source, dest;
  Fill(source, Bytes(10, 1));
  TCoderStream io(dest, source, {10, TCodecDirection::cdCompress});
  for (int i = 0; i < 10; ++i) io.PutByte(static_cast<uint8_t>(i));
  EXPECT_THROW(io.PutByte(10), EUnableToCompress);
  EXPECT_EQ(dest.Size(), 0);  // nothing buffered is written when the run fails

  TMemoryStream big, bigDest;
  Fill(big, Bytes(20000, 1));
  TCoderStream io2(bigDest, big, {20000, TCodecDirection::cdCompress});
  for (int i = 0; i < 20000; ++i) io2.PutByte(1);
  EXPECT_THROW(io2.PutByte(1), EUnableToCompress);
  EXPECT_EQ(bigDest.Size(), 16384);
}

TEST(CoderStream, ChecksumOfPlainBytesBothWaysScrambledOrNot) {
  const Bytes plain{0x01, 0x02, 0xFF};
  for (int32_t key : {0, 0x12345678, -1}) {
    TMemoryStream source, stored;
    Fill(source, plain);
    TCoderStream compress(stored, source, {3, TCodecDirection::cdCompress, key});
    CopyAll(compress);
    compress.Finish();
    EXPECT_EQ(compress.InputSum(), 258u);

    stored.SetPosition(0);
    TMemoryStream back;
    TCoderStream expand(back, stored, {3, TCodecDirection::cdExpand, key, key != 0});
    CopyAll(expand);
    expand.Finish();
    EXPECT_EQ(expand.OutputSum(), 258u);
    EXPECT_EQ(Contents(back), plain);
  }
}

TEST(CoderStream, KeyBytesRepeatLeastSignificantFirst) {
  // Only the second-lowest key byte is nonzero: every fourth stored byte changes, from the second.
  TMemoryStream source, stored;
  Fill(source, Bytes(9, 0));
  TCoderStream io(stored, source, {9, TCodecDirection::cdCompress, 0x0000AB00});
  CopyAll(io);
  io.Finish();
  EXPECT_EQ(Contents(stored), (Bytes{0, 0xAB, 0, 0, 0, 0xAB, 0, 0, 0}));

  // The sequence K0 K1 K2 K3 restarts with every run and spans block boundaries.
  TMemoryStream zeros, out;
  Fill(zeros, Bytes(8195, 0));
  TCoderStream run(out, zeros, {8195, TCodecDirection::cdCompress, 0x44332211});
  CopyAll(run);
  run.Finish();
  const Bytes all = Contents(out);
  for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], 0x11 * ((i % 4) + 1)) << i;
}

TEST(CoderStream, KeyWithoutScrambledFlagReadsStoredBytesUnchanged) {
  TMemoryStream source, dest;
  Fill(source, Bytes{5, 6, 7});
  TCoderStream io(dest, source, {3, TCodecDirection::cdExpand, 0x01010101, false});
  CopyAll(io);
  io.Finish();
  EXPECT_EQ(Contents(dest), (Bytes{5, 6, 7}));
}

TEST(CoderStream, ProgressOncePerBlockAndCancel) {
  TMemoryStream source, dest;
  Fill(source, Bytes(20000, 1));
  std::vector<int32_t> seen;
  TCoderStream io(dest, source, {20000, TCodecDirection::cdCompress, 0, false,
                                 [&](int32_t& percent) { seen.push_back(percent); }});
  CopyAll(io);
  io.Finish();
  EXPECT_EQ(seen, (std::vector<int32_t>{40, 81, 100}));

  // A handler that answers -1 ends the input at once; the block it was told about stays undelivered.
  TMemoryStream source2, dest2;
  Fill(source2, Bytes(20000, 1));
  int calls = 0;
  TCoderStream cancelled(dest2, source2, {20000, TCodecDirection::cdCompress, 0, false, [&](int32_t& percent) {
                                            if (++calls == 2) percent = -1;
                                          }});
  CopyAll(cancelled);
  cancelled.Finish();
  EXPECT_EQ(dest2.Size(), 8192);
  EXPECT_EQ(cancelled.InputSum(), 8192u);
}

}  // namespace
