// Compresses one file with method 4 (or, with --method2, method 2) at a chosen level and writes
// the raw stream to standard output, as a whole process to time beside other compressors
// (hyperfine, bench/compare.sh); with --check it expands the stream again, compares it with the
// file and prints the sizes instead.
//
// Run: build/native/bench/method4_level_bench LEVEL FILE [--check] [--method2]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codecs/common/coder_stream.h"
#include "codecs/method2/method2.h"
#include "codecs/method2/method2_levels.h"
#include "codecs/method4/method4_decoder.h"
#include "codecs/method4/method4_levels.h"
#include "rtl/stream.h"

using namespace codecs;
using namespace rtl;

namespace {

std::vector<uint8_t> ReadWholeFile(const char* path) {
  std::vector<uint8_t> bytes;
  FILE* file = std::fopen(path, "rb");
  if (!file) return bytes;
  uint8_t piece[1 << 16];
  for (size_t n; (n = std::fread(piece, 1, sizeof piece, file)) > 0;) bytes.insert(bytes.end(), piece, piece + n);
  std::fclose(file);
  return bytes;
}

// Runs codec from bytes into dest over a channel without an output budget or yields.
template <typename Codec>
void Run(const uint8_t* bytes, size_t size, TMemoryStream& dest, Codec codec) {
  TCustomMemoryStream source(bytes, static_cast<int64_t>(size));
  TCoderStream::Setup setup{static_cast<int32_t>(size), TCodecDirection::cdExpand};
  setup.onYield = nullptr;
  TCoderStream io(dest, source, setup);
  codec(io);
  io.Finish();
}

// Standard output as a stream to write to.
class TStandardOutput : public TStream {
 public:
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* buffer, int32_t count) override {
    return static_cast<int32_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), stdout));
  }
  int64_t Seek(int64_t, TSeekOrigin) override { return 0; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LEVEL FILE [--check] [--method2]\n", argv[0]);
    return 2;
  }
  const int level = std::atoi(argv[1]);
  bool check = false, method2 = false;
  for (int i = 3; i < argc; ++i) {
    check = check || std::strcmp(argv[i], "--check") == 0;
    method2 = method2 || std::strcmp(argv[i], "--method2") == 0;
  }
  const auto compress = [&](TCoderStream& io) {
    if (method2)
      CompressMethod2AtLevel(io, level);
    else
      CompressMethod4AtLevel(io, level);
  };
  if (!check) {
    // As an archiver packs a file: read through a file stream, the stream written as it comes.
    TFileStream source(argv[2], TFileMode::fmOpenRead);
    TStandardOutput dest;
    TCoderStream::Setup setup{static_cast<int32_t>(source.Size()), TCodecDirection::cdExpand};
    setup.onYield = nullptr;
    TCoderStream io(dest, source, setup);
    compress(io);
    io.Finish();
    return 0;
  }
  const std::vector<uint8_t> plain = ReadWholeFile(argv[2]);
  TMemoryStream stored;
  Run(plain.data(), plain.size(), stored, compress);
  TMemoryStream back;
  Run(stored.Memory(), static_cast<size_t>(stored.Size()), back,
      [&](TCoderStream& io) {
        if (method2)
          ExpandMethod2(io, static_cast<int32_t>(plain.size()));
        else
          ExpandMethod4(io, static_cast<int32_t>(plain.size()));
      });
  const bool same = back.Size() == static_cast<int64_t>(plain.size()) &&
                    std::memcmp(back.Memory(), plain.data(), plain.size()) == 0;
  std::printf("level %d: %zu -> %lld bytes (%.4f)%s\n", level, plain.size(), static_cast<long long>(stored.Size()),
              plain.empty() ? 0.0 : static_cast<double>(stored.Size()) / static_cast<double>(plain.size()),
              same ? "" : "  EXPANDS WRONG");
  return same ? 0 : 1;
}
