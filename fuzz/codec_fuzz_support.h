// What the codec fuzz targets share: the expanded size that prefixes their input, a codec run
// over a channel without an output budget, the round trips' input of a level and data, the
// round-trip check and the round-trip targets' whole body. A failed check aborts, which the
// fuzzer reports as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codecs/common/coder_stream.h"
#include "rtl/stream.h"

namespace codec_fuzz {

// Bytes of the little-endian expanded size in front of the stored stream.
constexpr size_t kSizePrefixBytes = 4;

// The expanded size an input asks for, taken modulo mostSize + 1. The input holds at least
// SizePrefixBytes bytes.
inline int32_t ExpandedSizeOf(const uint8_t* data, uint32_t mostSize) {
  const uint32_t prefix = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
  return static_cast<int32_t>(prefix % (mostSize + 1));
}

// Runs codec from bytes into dest over a channel with no output budget (an expanding one), so
// that compressing data whose stream is longer than itself is no failure, and without yields, which
// on a busy machine would make every execution wait for every other process.
template <typename Codec>
void RunUnbounded(const uint8_t* bytes, size_t size, rtl::TMemoryStream& dest, Codec codec) {
  rtl::TCustomMemoryStream source(bytes, static_cast<int64_t>(size));
  codecs::TCoderStream::Setup setup{static_cast<int32_t>(size), codecs::TCodecDirection::cdExpand};
  setup.onYield = nullptr;
  codecs::TCoderStream io(dest, source, setup);
  codec(io);
  io.Finish();
}

// A round trip's input: a header of a level byte, a form byte and a size (two bytes), then data
// that is either used as it is or, for larger and more repetitive data, read as a little program
// of literal pairs and copies from earlier output, run until the size the header names (up to
// 256 KiB + 1).
constexpr size_t kRoundTripHeaderBytes = 4;
constexpr uint32_t kMostProgramSize = 1u << 18;
constexpr size_t kProgramStepBytes = 3;

// Runs the program ops[0..count-1] (three bytes per step, repeated from the start as often as
// needed) until size bytes: a step with its low bit set copies b + 3 bytes from c * 128 + a / 2 + 1
// back (when the output reaches that far), any other appends b and c.
inline void RunProgram(const uint8_t* ops, size_t count, uint32_t size, rtl::TMemoryStream& out) {
  out.SetSize(size);
  uint8_t* bytes = out.Memory();
  uint32_t at = 0;
  for (size_t step = 0; at < size; step = (step + kProgramStepBytes) % (count - count % kProgramStepBytes)) {
    const uint8_t a = ops[step];
    const uint8_t b = ops[step + 1];
    const uint8_t c = ops[step + 2];
    const uint32_t distance = uint32_t{c} * 128 + a / 2 + 1;
    if ((a & 1) != 0 && distance <= at) {
      for (uint32_t k = 0; k < b + 3u && at < size; ++k, ++at) bytes[at] = bytes[at - distance];
    } else {
      bytes[at++] = b;
      if (at < size) bytes[at++] = c;
    }
  }
}

// Reads a round trip's input (at least RoundTripHeaderBytes bytes) into plain; returns its level,
// 1..levels.
inline int ReadRoundTripInput(const uint8_t* data, size_t size, int levels, rtl::TMemoryStream& plain) {
  const int level = 1 + data[0] % levels;
  const bool program = (data[1] & 1) != 0;
  const uint32_t programSize = (uint32_t{data[2]} | uint32_t{data[3]} << 8) * 4 % (kMostProgramSize + 1);
  const uint8_t* rest = data + kRoundTripHeaderBytes;
  const size_t restSize = size - kRoundTripHeaderBytes;
  if (program && restSize >= kProgramStepBytes) {
    RunProgram(rest, restSize, programSize, plain);
  } else {
    plain.SetSize(static_cast<int64_t>(restSize));
    if (restSize > 0) std::memcpy(plain.Memory(), rest, restSize);
  }
  return level;
}

// Aborts unless back holds exactly the bytes of plain.
inline void RequireSameBytes(rtl::TMemoryStream& plain, rtl::TMemoryStream& back) {
  if (back.Size() != plain.Size()) std::abort();
  if (plain.Size() > 0 && std::memcmp(back.Memory(), plain.Memory(), static_cast<size_t>(plain.Size())) != 0)
    std::abort();
}

// The body of a compressor's round-trip target: reads the input's level (1..levels) and data,
// compresses the data with compress(io, level), expands the stream with expand(io, size) and
// aborts unless that gives the data back. Inputs shorter than the round trip's header are skipped.
template <typename Compress, typename Expand>
int FuzzRoundTrip(const uint8_t* data, size_t size, int levels, Compress compress, Expand expand) {
  if (size < kRoundTripHeaderBytes) return 0;
  rtl::TMemoryStream plain;
  const int level = ReadRoundTripInput(data, size, levels, plain);
  rtl::TMemoryStream stored, back;
  RunUnbounded(plain.Memory(), static_cast<size_t>(plain.Size()), stored,
               [&](codecs::TCoderStream& io) { compress(io, level); });
  RunUnbounded(stored.Memory(), static_cast<size_t>(stored.Size()), back,
               [&](codecs::TCoderStream& io) { expand(io, static_cast<int32_t>(plain.Size())); });
  RequireSameBytes(plain, back);
  return 0;
}

}  // namespace codec_fuzz
