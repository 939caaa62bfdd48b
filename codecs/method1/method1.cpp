// Method 1 codec: run-length coding with a marker byte.
//
// Bytes stand for themselves, except the marker 0x94, which starts a two-byte token: 0x94 0x00 is
// one 0x94 byte, and 0x94 n (n = 1..255) is n - 1 more copies of the byte the previous token
// began with. The compressor writes the first byte of a run as a literal and, when three or more
// equal bytes follow one another, a run token counting the whole run (at most 255); a run of two
// is simply the byte twice. Every 0x94 in the input becomes 0x94 0x00, so runs of it are never
// shortened. Both directions keep a few variables that start afresh with every run.
#include "codecs/method1/method1.h"

namespace codecs {

namespace {

constexpr uint8_t kRunMarker = kMethod1RunMarker;  // starts an escaped marker or a run token
constexpr int32_t kMaxRunCount = 255;   // longest run one token can count

// The state of one method-1 run; the expander uses RunByte only.
struct TMethod1State {
  uint8_t RunByte = 0;      // the byte a run token repeats: the first byte of the previous token
  bool InRun = false;       // compressor: a run of RunByte is being counted
  int32_t RunCount = 0;     // compressor: length of that run, its first (literal) byte included
  bool AtStart = true;      // compressor: no byte has been read yet
};

// Ends a run of count equal bytes whose first one was already written as a literal. Count 0
// writes the escaped marker.
void PutRun(TCoderStream& io, int32_t count, uint8_t runByte) {
  if (count == 2) {
    io.PutByte(runByte);
    return;
  }
  io.PutByte(kRunMarker);
  io.PutByte(static_cast<uint8_t>(count));
}

// Writes b as a token of its own: the escaped marker for 0x94, otherwise the literal.
void PutToken(TCoderStream& io, uint8_t b) {
  if (b == kRunMarker)
    PutRun(io, 0, b);
  else
    io.PutByte(b);
}

}  // namespace

void CompressMethod1(TCoderStream& io) {
  TMethod1State state;
  for (;;) {
    const uint8_t b = io.GetByte();
    if (io.EndOfInput()) break;
    if (state.InRun) {
      if (b == state.RunByte && state.RunCount < kMaxRunCount) {
        ++state.RunCount;
      } else {
        PutRun(io, state.RunCount, state.RunByte);
        state.RunByte = b;
        PutToken(io, b);
        state.InRun = false;
      }
    } else if (b == kRunMarker) {
      PutToken(io, b);
      state.RunByte = b;
    } else if (b == state.RunByte && !state.AtStart) {
      state.RunCount = 2;
      state.InRun = true;
    } else {
      io.PutByte(b);
      state.RunByte = b;
    }
    state.AtStart = false;
  }
  if (state.InRun) PutRun(io, state.RunCount, state.RunByte);
}

void ExpandMethod1(TCoderStream& io) {
  TMethod1State state;
  for (;;) {
    const uint8_t b = io.GetByte();
    if (io.EndOfInput()) break;
    if (b != kRunMarker) {
      io.PutByte(b);
    } else {
      const uint8_t n = io.GetByte();  // 0 when the input has ended: a lone marker
      if (n == 0) {
        io.PutByte(kRunMarker);
      } else {
        for (int32_t i = 1; i < n; ++i) io.PutByte(state.RunByte);
      }
    }
    state.RunByte = b;
  }
}

}  // namespace codecs
