// Our streams read by an independent decoder: method-4 streams wrapped as LHA -lh5- members and
// method-2 streams as -lh1- members must expand through lhasa, run as a black box, to exactly the
// bytes they were made from. Our own round trips cannot show a fault that both our directions
// share (a bit order, a table layout); another decoder can.
#include <gtest/gtest.h>

#include "bench/corpora.h"
#include "codecs/method2/method2.h"
#include "codecs/method2/method2_levels.h"
#include "codecs/method4/method4_encoder.h"
#include "codecs/method4/method4_levels.h"
#include "tests/interop/interop_support.h"
#include "tests/support/codec_inputs.h"
#include "tests/support/codec_round_trip.h"

using namespace codecs;

namespace {

using namespace interop;

// Text whose repeats reach across the 8 KB window and whose length spans several method-4 blocks.
Bytes WindowCrossingText(size_t size) {
  Bytes out;
  for (int line = 0; out.size() < size; ++line) {
    const std::string text = "line " + std::to_string(line * 7919 % 1000) + ": the window slides on\n";
    out.insert(out.end(), text.begin(), text.end());
  }
  out.resize(size);
  return out;
}

struct TInput {
  const char* what;
  Bytes plain;
};

std::vector<TInput> Inputs() {
  const std::vector<TCorpus> corpora = MakeCorpora(300000);
  return {
      {"empty", {}},
      {"small", codec_inputs::FromText("Hello, hello, hello: a small entry.")},
      {"window- and block-crossing text", WindowCrossingText(120000)},
      {"300 KB of text", corpora[0].bytes},
      {"300 KB of executable-like binary", corpora[1].bytes},
  };
}

struct TMethod {
  const char* lhaMethod;                 // the member's method identifier
  void (*compress)(TCoderStream& io);   // our compressor
};

TEST(LhasaAgreement, OurMethod4And2StreamsExpandExactlyThroughLhasa) {
  ASSERT_EQ(RunCommand("command -v lhasa").status, 0)
      << "lhasa is not installed (scripts/install-deps.sh installs it)";
  TScratchFolder folder;
  const TMethod methods[] = {{"-lh5-", CompressMethod4}, {"-lh1-", CompressMethod2}};
  for (const TInput& input : Inputs()) {
    for (const TMethod& method : methods) {
      SCOPED_TRACE(std::string(input.what) + ", " + method.lhaMethod);
      const Bytes stored = codec_round_trip::CompressUnbounded(method.compress, input.plain);
      const fs::path file = folder.Path() / "member.lzh";
      WriteFile(file, LhaFile(method.lhaMethod, stored, input.plain));
      const TRunResult expanded = RunCommand("lhasa -pq " + Quoted(file));
      EXPECT_EQ(expanded.status, 0);
      EXPECT_TRUE(expanded.output == std::string(input.plain.begin(), input.plain.end()))
          << "lhasa gave " << expanded.output.size() << " bytes for " << input.plain.size();
    }
  }
}

// Compresses plain at a method-4 level with a window of 2^windowBits bytes, without a budget.
Bytes CompressAtLevel(const Bytes& plain, int level, int windowBits) {
  return codec_round_trip::RunOverChannel(plain, {static_cast<int32_t>(plain.size()), TCodecDirection::cdExpand},
                                          [&](TCoderStream& io) { CompressMethod4AtLevel(io, level, windowBits); })
      .output;
}

TEST(LhasaAgreement, OurMethod4StreamsAtTheFastestDefaultAndSmallestLevelsExpandExactlyThroughLhasa) {
  ASSERT_EQ(RunCommand("command -v lhasa").status, 0)
      << "lhasa is not installed (scripts/install-deps.sh installs it)";
  TScratchFolder folder;
  // The archive's 8 KB window as -lh5-; the wider windows as -lh6- (32 KB) and -lh7- (64 KB).
  struct TWindow {
    const char* lhaMethod;
    int windowBits;
  };
  const TWindow windows[] = {{"-lh5-", 13}, {"-lh6-", 15}, {"-lh7-", 16}};
  for (const TInput& input : Inputs()) {
    for (const TWindow& window : windows) {
      for (const int level : {1, 6, 9}) {
        SCOPED_TRACE(std::string(input.what) + ", " + window.lhaMethod + ", level " + std::to_string(level));
        const Bytes stored = CompressAtLevel(input.plain, level, window.windowBits);
        const fs::path file = folder.Path() / "member.lzh";
        WriteFile(file, LhaFile(window.lhaMethod, stored, input.plain));
        const TRunResult expanded = RunCommand("lhasa -pq " + Quoted(file));
        EXPECT_EQ(expanded.status, 0);
        EXPECT_TRUE(expanded.output == std::string(input.plain.begin(), input.plain.end()))
            << "lhasa gave " << expanded.output.size() << " bytes for " << input.plain.size();
      }
    }
  }
}

TEST(LhasaAgreement, OurMethod2StreamsAtTheFastestDefaultAndSmallestLevelsExpandExactlyThroughLhasa) {
  ASSERT_EQ(RunCommand("command -v lhasa").status, 0)
      << "lhasa is not installed (scripts/install-deps.sh installs it)";
  TScratchFolder folder;
  for (const TInput& input : Inputs()) {
    for (const int level : {1, 6, 9}) {
      SCOPED_TRACE(std::string(input.what) + ", -lh1-, level " + std::to_string(level));
      const Bytes stored =
          codec_round_trip::RunOverChannel(input.plain, {static_cast<int32_t>(input.plain.size()), TCodecDirection::cdExpand},
                                           [&](TCoderStream& io) { CompressMethod2AtLevel(io, level); })
              .output;
      const fs::path file = folder.Path() / "member.lzh";
      WriteFile(file, LhaFile("-lh1-", stored, input.plain));
      const TRunResult expanded = RunCommand("lhasa -pq " + Quoted(file));
      EXPECT_EQ(expanded.status, 0);
      EXPECT_TRUE(expanded.output == std::string(input.plain.begin(), input.plain.end()))
          << "lhasa gave " << expanded.output.size() << " bytes for " << input.plain.size();
    }
  }
}

}  // namespace
