// Fuzz target: ExpandEntry over arbitrary bytes, for the first names the archive lists, with no
// key and with the key the seed archives were locked with. Output goes to a sink that refuses to
// hold more than a bounded amount, since a record may announce up to 2 GB of output.
#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/compress.h"
#include "rtl/exception.h"

using namespace archive;
using namespace rtl;

namespace {

constexpr int32_t kSeedKey = 0x01234567;          // the key of the locked seed archives
constexpr int64_t kMostOutput = 256 * 1024;  // bytes the sink accepts per run
constexpr int kMostNames = 4;                      // names expanded per input

class TBoundedSink : public TStream {
 public:
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void*, int32_t count) override {
    if (count < 0 || written_ + count > kMostOutput) throw EWriteError("output bound reached");
    written_ += count;
    return count;
  }
  int64_t Seek(int64_t, TSeekOrigin) override { return written_; }

 private:
  int64_t written_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TCustomMemoryStream source(data, static_cast<int64_t>(size));
  TCompress compress;
  compress.OnYield = nullptr;  // a yield per block would make every execution wait on a busy machine
  compress.OnRecognize = [](const std::string& id, bool& recognized) { recognized = id == "$FUZZ"; };
  // A method-3 handler that copies what it is given, within the stream.
  compress.OnExpand = [](TStream& dest, TStream& src, int32_t sourceSize, int32_t, const std::string&,
                         int32_t& checkSum) {
    uint8_t block[4096];
    uint32_t sum = 0;
    for (int32_t left = sourceSize; left > 0;) {
      const int32_t n = src.Read(block, left < 4096 ? left : 4096);
      if (n <= 0) break;
      for (int32_t i = 0; i < n; ++i) sum += block[i];
      dest.WriteBuffer(block, n);
      left -= n;
    }
    checkSum = static_cast<int32_t>(sum);
  };

  TStringList names;
  try {
    compress.ListEntries(source, names);
  } catch (const Exception&) {
  }
  if (names.Count() == 0) names.Add("\\a");
  for (int32_t key : {0, kSeedKey}) {
    compress.Key = key;
    for (int i = 0; i < names.Count() && i < kMostNames; ++i) {
      source.SetPosition(0);
      TBoundedSink sink;
      try {
        compress.ExpandEntry(source, sink, names[i]);
      } catch (const Exception&) {
      }
    }
  }
  return 0;
}
