// The method-4 match finder: the longest earlier match at every position, against a brute-force
// search over the same text buffer, across slides; leaf replacement on full-length matches; the
// initial fill and the slide's reads.
#include "codecs/method4/method4_match_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/support/codec_inputs.h"

using namespace codecs;
using namespace rtl;

namespace {

using namespace codec_inputs;
using namespace method4;

// One match finder run over a byte vector, advanced position by position as the encoder does.
class MatchFinderRun {
 public:
  explicit MatchFinderRun(const Bytes& input)
      : source_(input.data(), static_cast<int64_t>(input.size())),
        io_(dest_, source_, {static_cast<int32_t>(input.size()), TCodecDirection::cdCompress}),
        finder_(std::make_unique<TMatchFinder>(io_)) {}

  TMatchFinder& f() { return *finder_; }
  TCustomMemoryStream& source() { return source_; }

  // Initial fill and the first insertion.
  void Start() {
    f().InitDictionary();
    f().FillDictText();
    f().MatchPos = 0;
    f().MatchLen = 0;
    f().InsertPosition();
  }

 private:
  TCustomMemoryStream source_;
  TMemoryStream dest_;
  TCoderStream io_;
  std::unique_ptr<TMatchFinder> finder_;
};

// Length of the longest match at distance 1..maxDistance over the positions coded so far
// (index of CurPos in the input), compared in the finder's own buffer; at most 256.
int LongestMatch(const TMatchFinder& f, long index, int maxDistance) {
  int best = 0;
  const uint8_t* text = f.DictText + f.CurPos;
  for (int d = 1; d <= maxDistance && d <= index; ++d) {
    const uint8_t* earlier = text - d;
    if (earlier[0] != text[0] || earlier[best] != text[best]) continue;
    int k = 0;
    while (k < kMaxMatch && earlier[k] == text[k]) ++k;
    best = std::max(best, k);
    if (best == kMaxMatch) break;
  }
  return best;
}

struct TLongestMatchCase {
  const char* name;
  Bytes input;
  int stride;  // every stride-th position is compared with the brute-force search
};

// At every position the finder reports exactly the longest match (1 when there is no match of
// two bytes), and the bytes at MatchPos really match, at most 8192 back. The inputs cross two
// slides, so matches also reach positions stored before a slide.
TEST(MatchFinder, ReportsTheLongestValidMatchAtEveryPosition) {
  const TLongestMatchCase cases[] = {
      {"text", TextLike(20000, 1), 7},
      {"four letters", SmallAlphabet(20000, 4, 2), 7},
      {"two letters", SmallAlphabet(17000, 2, 3), 11},
      {"runs", Runs(17000, {0, 1, 2}, 400, 4), 37},
      {"period 8191", RepeatToSize(NoRepeatedTriples(8191), 20000), 7},
      {"period 300", RepeatToSize(NoRepeatedTriples(300), 17000), 13},
      {"300 times A", Bytes(300, 'A'), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MatchFinderRun run(c.input);
    TMatchFinder& f = run.f();
    run.Start();
    long mismatches = 0;
    for (long index = 0; f.BytesLeft > 0; ++index) {
      ASSERT_LE(f.MatchLen, kMaxMatch);
      if (f.MatchLen >= 2) {
        ASSERT_LT(f.MatchPos, f.CurPos);
        const int distance = f.CurPos - f.MatchPos;
        ASSERT_LE(distance, kDictionarySize);
        ASSERT_LE(distance, index);
        ASSERT_TRUE(std::equal(f.DictText + f.CurPos, f.DictText + f.CurPos + f.MatchLen, f.DictText + f.MatchPos));
      }
      if (index % c.stride == 0) {
        // The window holds the last 8191 positions; a node may still name the one before them.
        const int inWindow = std::max(LongestMatch(f, index, kDictionarySize - 1), 1);
        const int withOldest = std::max(LongestMatch(f, index, kDictionarySize), 1);
        if (f.MatchLen < inWindow || f.MatchLen > withOldest) {
          ADD_FAILURE() << "position " << index << ": MatchLen " << f.MatchLen << ", longest " << inWindow;
          if (++mismatches > 5) return;
        }
      }
      f.AdvancePosition();
    }
  }
}

// 00 01 .. FF three times: in the second and third copies every position matches 256 bytes,
// and its new leaf replaces the leaf it matched, which then points to the new one.
TEST(MatchFinder, FullLengthMatchReplacesTheMatchedLeaf) {
  Bytes input;
  for (int copy = 0; copy < 3; ++copy)
    for (int b = 0; b < 256; ++b) input.push_back(static_cast<uint8_t>(b));
  MatchFinderRun run(input);
  TMatchFinder& f = run.f();
  run.Start();
  int fullMatches = 0;
  for (int index = 0; f.BytesLeft > 0; ++index) {
    if (index >= 256 && f.BytesLeft >= kMaxMatch) {
      ASSERT_EQ(f.MatchLen, kMaxMatch) << index;
      ASSERT_EQ(f.CurPos - f.MatchPos, 256) << index;
      const int oldLeaf = f.MatchPos | kLeafBase;
      EXPECT_EQ(f.Node[oldLeaf].Parent, 0) << index;
      EXPECT_EQ(f.Node[oldLeaf].Next, f.CurPos) << index;
      EXPECT_NE(f.Node[f.CurPos].Parent, 0) << index;
      ++fullMatches;
    }
    f.AdvancePosition();
  }
  EXPECT_EQ(fullMatches, 257);
}

// The first fill reads 8192 bytes behind the first window, spaces after the end of the input.
TEST(MatchFinder, FillReadsOneWindowAndPadsWithSpaces) {
  const Bytes shortInput = {'h', 'e', 'l', 'l', 'o'};
  MatchFinderRun shortRun(shortInput);
  shortRun.f().FillDictText();
  EXPECT_EQ(shortRun.f().CurPos, kFirstCodedPosition);
  EXPECT_EQ(shortRun.f().BytesLeft, 5);
  EXPECT_TRUE(std::equal(shortInput.begin(), shortInput.end(), shortRun.f().DictText + kFirstCodedPosition));
  EXPECT_TRUE(std::all_of(shortRun.f().DictText + kFirstCodedPosition + 5, shortRun.f().DictText + kDictTextSize,
                          [](uint8_t b) { return b == ' '; }));

  const Bytes longInput = TextLike(20000, 5);
  MatchFinderRun longRun(longInput);
  longRun.f().FillDictText();
  EXPECT_EQ(longRun.f().BytesLeft, kDictionarySize);
  EXPECT_EQ(longRun.source().Position(), kDictionarySize);
  EXPECT_TRUE(std::equal(longInput.begin(), longInput.begin() + kDictionarySize, longRun.f().DictText + kFirstCodedPosition));
}

// The first slide comes after 7936 positions: the coded window and the look-ahead move to the
// front, and the bytes after the first 8192 are read behind them. 7935 bytes need no slide.
TEST(MatchFinder, SlidesAfter7936PositionsAndReadsTheNextBytes) {
  struct TSlideCase {
    size_t size;
    bool slides;
  };
  for (const TSlideCase c : {TSlideCase{7935, false}, TSlideCase{7936, true}, TSlideCase{30000, true}}) {
    SCOPED_TRACE(c.size);
    const Bytes input = TextLike(c.size, 6);
    MatchFinderRun run(input);
    TMatchFinder& f = run.f();
    run.Start();
    for (int i = 0; i < 7935; ++i) f.AdvancePosition();
    EXPECT_EQ(f.CurPos, kSlidePosition - 1);
    if (!c.slides) {
      EXPECT_EQ(f.BytesLeft, 0);
      continue;
    }
    const Bytes before(f.DictText + kDictionarySize, f.DictText + kDictTextSize);
    f.AdvancePosition();
    EXPECT_EQ(f.CurPos, kDictionarySize);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), f.DictText));
    const size_t readAtSlide = c.size > kDictionarySize ? std::min<size_t>(c.size - kDictionarySize, kDictionarySize) : 0;
    const size_t filled = std::min<size_t>(c.size, kDictionarySize);
    EXPECT_EQ(f.BytesLeft, static_cast<int>(filled - 7936 + readAtSlide));
    EXPECT_TRUE(std::equal(input.begin() + kDictionarySize, input.begin() + kDictionarySize + readAtSlide,
                           f.DictText + kFirstCodedPosition));
  }
}

}  // namespace
