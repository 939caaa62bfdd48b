// The streams methods 2 and 4 make from the benchmark's generated corpora, pinned by a hash of
// every byte. Faster encoders must find exactly the same matches and lay out exactly the same
// blocks, so any change of a stream is a fault; the values were taken from the encoders before
// they were first tuned for speed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "archive/archive_format.h"
#include "bench/corpora.h"
#include "codecs/method2/method2.h"
#include "codecs/method4/method4_encoder.h"
#include "tests/support/codec_round_trip.h"

using namespace codecs;
using namespace archive;

namespace {

using codec_round_trip::Bytes;

// Bytes of each generated corpus: several method-4 blocks and many window slides, small enough
// for the sanitizer build and Wine.
constexpr size_t kCorpusSize = 300000;

// 64-bit FNV-1a of bytes.
uint64_t StreamHash(const Bytes& bytes) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001B3ull;
  }
  return hash;
}

// The pinned stream of one corpus under one method.
struct TPinnedStream {
  const char* corpus;   // name of the generated corpus
  uint8_t method;       // kMethodGood or kMethodBest
  size_t storedSize;    // length of the stream
  uint64_t hash;        // StreamHash of the stream
};

const TPinnedStream kPinnedStreams[] = {
    {"text", kMethodBest, 98103, 0x74240841f9472fc2ull},
    {"executable", kMethodBest, 110388, 0x629cc94099245d3cull},
    {"random", kMethodBest, 300995, 0x5941609c229d0dedull},
    {"repetitive", kMethodBest, 1561, 0x5cd7f53800643a3aull},
    {"text", kMethodGood, 107395, 0x056042b39ce0f7dbull},
    {"executable", kMethodGood, 116446, 0x8c5df101f8770b12ull},
    {"random", kMethodGood, 300304, 0x24ef5f238e3b1284ull},
    {"repetitive", kMethodGood, 6697, 0x90250fb62e3ca4c3ull},
};

TEST(CodecStreamHash, EveryCorpusCompressesToItsPinnedStreamUnderMethods2And4) {
  const std::vector<TCorpus> corpora = MakeCorpora(kCorpusSize);
  for (const TPinnedStream& pinned : kPinnedStreams) {
    const TCorpus* corpus = nullptr;
    for (const TCorpus& c : corpora)
      if (c.name == pinned.corpus) corpus = &c;
    ASSERT_NE(corpus, nullptr) << pinned.corpus;
    const Bytes stored = codec_round_trip::CompressUnbounded(
        pinned.method == kMethodBest ? CompressMethod4 : CompressMethod2, corpus->bytes);
    SCOPED_TRACE(std::string(pinned.corpus) + ", method " + std::to_string(pinned.method));
    EXPECT_EQ(stored.size(), pinned.storedSize);
    EXPECT_EQ(StreamHash(stored), pinned.hash) << std::hex << "0x" << StreamHash(stored);
  }
}

}  // namespace
