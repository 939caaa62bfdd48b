// The tests every codec with compression levels passes, written once: each level's stream expands
// back to every input of the shared table and the codec's own boundary inputs (and passes the
// codec's own stream check, where it has one); the default level is the default encoder byte for byte; levels
// outside the range are taken as the nearest; the output budget holds at every level.
//
// A codec's test file instantiates the suite with a traits type:
//   static constexpr int FastestLevel, DefaultLevel, SmallestLevel;
//   static void Compress(TCoderStream& io, int level);        // the codec at a level
//   static void CompressDefault(TCoderStream& io);            // its default encoder
//   static void Expand(TCoderStream& io, int32_t size);
//   static std::vector<TLevelInput> BoundaryInputs();         // inputs at its own boundaries
//   static void ExpectWellFormed(const Bytes& stored, const Bytes& plain);  // optional: a stream check
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/common/codec_errors.h"
#include "tests/support/codec_inputs.h"
#include "tests/support/codec_round_trip.h"

namespace codec_levels {

using codec_inputs::Bytes;

// An input and what it is.
struct TLevelInput {
  std::string what;
  Bytes plain;
};

// Inputs with the endings every encoder has: nothing, a byte, runs that end inside a match,
// repeats cut short, incompressible and highly repetitive data, text.
inline std::vector<TLevelInput> SharedInputs() {
  using namespace codec_inputs;
  return {
      {"empty", {}},
      {"one byte", {0x41}},
      {"two bytes", FromText("AB")},
      {"AAAA", FromText("AAAA")},
      {"300 zeros", Bytes(300, 0)},
      {"100000 zeros", Bytes(100000, 0)},
      {"ten random bytes, then a run ending inside a match", Join({RandomBytes(10, 1), Bytes(299, 'x')})},
      {"random 20000", RandomBytes(20000, 2)},
      {"text 150000", TextLike(150000, 7)},
      {"a 1000-byte block repeated, the last copy cut short", RepeatToSize(RandomBytes(1000, 3), 50777)},
      {"small alphabet", SmallAlphabet(70000, 3, 5)},
      {"runs", Runs(60000, FromText("ab\0"), 300, 6)},
      {"no repeated triples", NoRepeatedTriples(20000)},
  };
}

template <typename Codec>
Bytes CompressAtLevel(const Bytes& plain, int level) {
  return codec_round_trip::RunOverChannel(plain, {static_cast<int32_t>(plain.size()), codecs::TCodecDirection::cdExpand},
                                          [&](codecs::TCoderStream& io) { Codec::Compress(io, level); })
      .output;
}

template <typename Codec>
Bytes ExpandStream(const Bytes& stored, size_t expandedSize) {
  return codec_round_trip::RunOverChannel(
             stored, {static_cast<int32_t>(stored.size()), codecs::TCodecDirection::cdExpand},
             [&](codecs::TCoderStream& io) { Codec::Expand(io, static_cast<int32_t>(expandedSize)); })
      .output;
}

// The shared inputs, then the codec's own.
template <typename Codec>
std::vector<TLevelInput> InputsOf() {
  std::vector<TLevelInput> inputs = SharedInputs();
  for (TLevelInput& input : Codec::BoundaryInputs()) inputs.push_back(std::move(input));
  return inputs;
}

template <typename Codec>
class CodecLevels : public ::testing::Test {};
TYPED_TEST_SUITE_P(CodecLevels);

TYPED_TEST_P(CodecLevels, EveryLevelExpandsBackToEveryInputAndItsStreamIsWellFormed) {
  using Codec = TypeParam;
  for (const TLevelInput& input : InputsOf<Codec>()) {
    for (int level = Codec::kFastestLevel; level <= Codec::kSmallestLevel; ++level) {
      SCOPED_TRACE(input.what + ", level " + std::to_string(level));
      const Bytes stored = CompressAtLevel<Codec>(input.plain, level);
      if (input.plain.empty()) {
        EXPECT_TRUE(stored.empty());
        continue;
      }
      EXPECT_TRUE(ExpandStream<Codec>(stored, input.plain.size()) == input.plain);
      if constexpr (requires { Codec::ExpectWellFormed(stored, input.plain); })
        Codec::ExpectWellFormed(stored, input.plain);
      if (this->HasFailure()) return;
    }
  }
}

TYPED_TEST_P(CodecLevels, TheDefaultLevelWritesTheDefaultEncodersStreamsByteForByte) {
  using Codec = TypeParam;
  for (const TLevelInput& input : InputsOf<Codec>()) {
    SCOPED_TRACE(input.what);
    EXPECT_TRUE(CompressAtLevel<Codec>(input.plain, Codec::kDefaultLevel) ==
                codec_round_trip::CompressUnbounded(Codec::CompressDefault, input.plain));
  }
}

TYPED_TEST_P(CodecLevels, LevelsOutsideOneToNineAreTakenAsTheNearestLevel) {
  using Codec = TypeParam;
  const Bytes plain = codec_inputs::TextLike(30000, 11);
  EXPECT_TRUE(CompressAtLevel<Codec>(plain, 0) == CompressAtLevel<Codec>(plain, 1));
  EXPECT_TRUE(CompressAtLevel<Codec>(plain, -5) == CompressAtLevel<Codec>(plain, 1));
  EXPECT_TRUE(CompressAtLevel<Codec>(plain, 10) == CompressAtLevel<Codec>(plain, 9));
  EXPECT_FALSE(CompressAtLevel<Codec>(plain, 1) == CompressAtLevel<Codec>(plain, 9));
}

TYPED_TEST_P(CodecLevels, EveryLevelRefusesOutputBeyondTheBudget) {
  using Codec = TypeParam;
  const Bytes plain = codec_inputs::RandomBytes(40000, 12);
  for (int level = Codec::kFastestLevel; level <= Codec::kSmallestLevel; ++level) {
    SCOPED_TRACE(level);
    EXPECT_THROW(codec_round_trip::RunOverChannel(plain, {static_cast<int32_t>(plain.size()), codecs::TCodecDirection::cdCompress},
                                                  [&](codecs::TCoderStream& io) { Codec::Compress(io, level); }),
                 codecs::EUnableToCompress);
  }
}

REGISTER_TYPED_TEST_SUITE_P(CodecLevels, EveryLevelExpandsBackToEveryInputAndItsStreamIsWellFormed,
                            TheDefaultLevelWritesTheDefaultEncodersStreamsByteForByte,
                            LevelsOutsideOneToNineAreTakenAsTheNearestLevel, EveryLevelRefusesOutputBeyondTheBudget);

}  // namespace codec_levels
