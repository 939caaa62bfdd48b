// Codec runs over memory streams for the codec tests: through RunCodec as the archive component
// runs them (with its output budget, sums and key), or straight over a coder byte stream set up
// as a test needs it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numeric>

#include "archive/run_codec.h"
#include "codecs/common/coder_stream.h"
#include "rtl/stream.h"
#include "tests/support/codec_inputs.h"

namespace codec_round_trip {

using codec_inputs::Bytes;

// A byte vector of a codec's format: plain bytes and the stream that stores them.
struct TStreamVector {
  const char* name;  // what the vector shows
  Bytes plain;
  Bytes stored;
};

inline Bytes Contents(rtl::TMemoryStream& stream) { return Bytes(stream.Memory(), stream.Memory() + stream.Size()); }

// The 32-bit wrap-around byte sum that entry checksums are made of.
inline int32_t SumOf(const Bytes& bytes) {
  return static_cast<int32_t>(std::accumulate(bytes.begin(), bytes.end(), uint32_t{0}));
}

// Compresses plain with method through RunCodec, which refuses output longer than the input and
// scrambles the stream with a nonzero key. checkSum, when given, receives the run's sum.
inline Bytes CompressWithRunCodec(uint8_t method, const Bytes& plain, int32_t* checkSum = nullptr, int32_t key = 0) {
  rtl::TCustomMemoryStream source(plain.data(), static_cast<int64_t>(plain.size()));
  rtl::TMemoryStream dest;
  int32_t sum = -1;
  const int32_t written = archive::RunCodec(dest, source, static_cast<int32_t>(plain.size()), 0, method, sum,
                                   codecs::TCodecDirection::cdCompress, false, key, {});
  EXPECT_EQ(written, dest.Size());
  if (checkSum) *checkSum = sum;
  return Contents(dest);
}

// Expands stored with method through RunCodec into expandedSize bytes (methods 2 and 4 need it),
// unscrambling with a nonzero key. checkSum, when given, receives the run's sum.
inline Bytes ExpandWithRunCodec(uint8_t method, const Bytes& stored, int32_t expandedSize, int32_t* checkSum = nullptr,
                                int32_t key = 0) {
  rtl::TCustomMemoryStream source(stored.data(), static_cast<int64_t>(stored.size()));
  rtl::TMemoryStream dest;
  int32_t sum = -1;
  archive::RunCodec(dest, source, static_cast<int32_t>(stored.size()), expandedSize, method, sum, codecs::TCodecDirection::cdExpand,
           key != 0, key, {});
  if (checkSum) *checkSum = sum;
  return Contents(dest);
}

// Compresses plain with method through RunCodec and cancels the run from its progress handler at
// the given report (one report per block read); no report may follow the cancel. checkSum, when
// given, receives the run's sum.
inline Bytes CompressCancelledAtReport(uint8_t method, const Bytes& plain, int report, int32_t* checkSum = nullptr) {
  rtl::TCustomMemoryStream source(plain.data(), static_cast<int64_t>(plain.size()));
  rtl::TMemoryStream dest;
  int32_t sum = -1;
  int reports = 0;
  archive::RunCodec(dest, source, static_cast<int32_t>(plain.size()), 0, method, sum, codecs::TCodecDirection::cdCompress, false, 0,
           [&](int32_t& percentageDone) {
             if (++reports == report) percentageDone = -1;
           });
  EXPECT_EQ(reports, report) << "reports after the cancel";
  if (checkSum) *checkSum = sum;
  return Contents(dest);
}

// What a run straight over a coder byte stream shows.
struct TChannelRun {
  Bytes output;           // the bytes written
  uint32_t inputSum = 0;  // sum of the input bytes the codec asked for
};

// Runs codec over a coder byte stream from input, set up as given.
inline TChannelRun RunOverChannel(const Bytes& input, codecs::TCoderStream::Setup setup,
                                  const std::function<void(codecs::TCoderStream&)>& codec) {
  rtl::TCustomMemoryStream source(input.data(), static_cast<int64_t>(input.size()));
  rtl::TMemoryStream dest;
  codecs::TCoderStream io(dest, source, std::move(setup));
  codec(io);
  io.Finish();
  return {Contents(dest), io.InputSum()};
}

// Compresses over a channel with no output budget (an expanding one), so that data whose stream
// is longer than itself can be round-tripped too.
inline Bytes CompressUnbounded(void (*compress)(codecs::TCoderStream&), const Bytes& plain) {
  return RunOverChannel(plain, {static_cast<int32_t>(plain.size()), codecs::TCodecDirection::cdExpand}, compress).output;
}

}  // namespace codec_round_trip
