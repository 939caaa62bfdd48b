// Codec benchmark: throughput of every method in both directions on four generated corpora,
// with zlib's deflate (level 6) and inflate measured in the same run on the same data as a
// yardstick. After the Google Benchmark listing it prints a summary: MB/s per method and
// direction, compressed sizes, and the method-4 / zlib throughput ratios.
//
// Run: build/native/bench/codec_bench [--corpus-mb=N] [benchmark flags]
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_errors.h"
#include "archive/run_codec.h"
#include "bench/corpora.h"

namespace {

constexpr size_t kDefaultCorpusMb = 8;
constexpr int kZlibLevel = 6;

// A coded form of one corpus: what the expand benchmarks start from.
struct TCoded {
  std::vector<uint8_t> bytes;  // compressed stream; empty when the method refused the data
  bool refused = false;        // the method would have grown the data (EUnableToCompress)
};

// One measured figure of the summary.
struct TFigure {
  double mbPerSecond = 0;  // throughput over the plain size
  size_t codedSize = 0;    // compressed size (0 when refused)
  bool refused = false;
};

std::vector<TCorpus> gCorpora;
std::map<std::string, TFigure> gFigures;  // key: corpus/method/direction

TCoded CodeWithMethod(const std::vector<uint8_t>& plain, uint8_t method) {
  TCustomMemoryStream source(plain.data(), static_cast<int64_t>(plain.size()));
  TMemoryStream dest;
  int32_t sum = 0;
  TCoded coded;
  try {
    RunCodec(dest, source, static_cast<int32_t>(plain.size()), 0, method, sum, TCodecDirection::cdCompress, false, 0, {}, nullptr);
    coded.bytes.assign(dest.Memory(), dest.Memory() + dest.Size());
  } catch (const EUnableToCompress&) {
    coded.refused = true;
  }
  return coded;
}

void CompressBench(benchmark::State& state, const TCorpus* corpus, uint8_t method) {
  const auto& plain = corpus->bytes;
  TMemoryStream dest;
  dest.SetSize(static_cast<int64_t>(plain.size()));
  bool refused = false;
  for (auto _ : state) {
    TCustomMemoryStream source(plain.data(), static_cast<int64_t>(plain.size()));
    dest.SetPosition(0);
    int32_t sum = 0;
    try {
      RunCodec(dest, source, static_cast<int32_t>(plain.size()), 0, method, sum, TCodecDirection::cdCompress, false, 0, {}, nullptr);
    } catch (const EUnableToCompress&) {
      refused = true;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
  const TCoded coded = CodeWithMethod(plain, method);
  state.counters["coded_bytes"] = static_cast<double>(coded.bytes.size());
  if (refused) state.SetLabel("refused: output would exceed input");
}

void ExpandBench(benchmark::State& state, const TCorpus* corpus, uint8_t method) {
  const auto& plain = corpus->bytes;
  const TCoded coded = CodeWithMethod(plain, method);
  if (coded.refused) {
    state.SkipWithError("refused: the method cannot shrink this corpus (stored as method 0)");
    for (auto _ : state) {
    }
    return;
  }
  TMemoryStream dest;
  dest.SetSize(static_cast<int64_t>(plain.size()));
  for (auto _ : state) {
    TCustomMemoryStream source(coded.bytes.data(), static_cast<int64_t>(coded.bytes.size()));
    dest.SetPosition(0);
    int32_t sum = 0;
    RunCodec(dest, source, static_cast<int32_t>(coded.bytes.size()), static_cast<int32_t>(plain.size()), method, sum,
             TCodecDirection::cdExpand, false, 0, {}, nullptr);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
  if (dest.Position() != static_cast<int64_t>(plain.size()) || std::memcmp(dest.Memory(), plain.data(), plain.size()) != 0)
    state.SkipWithError("expanded bytes differ from the corpus");
  state.counters["coded_bytes"] = static_cast<double>(coded.bytes.size());
}

void DeflateBench(benchmark::State& state, const TCorpus* corpus) {
  const auto& plain = corpus->bytes;
  std::vector<uint8_t> out(compressBound(plain.size()));
  uLongf size = 0;
  for (auto _ : state) {
    size = out.size();
    compress2(out.data(), &size, plain.data(), plain.size(), kZlibLevel);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
  state.counters["coded_bytes"] = static_cast<double>(size);
}

void InflateBench(benchmark::State& state, const TCorpus* corpus) {
  const auto& plain = corpus->bytes;
  std::vector<uint8_t> packed(compressBound(plain.size()));
  uLongf packedSize = packed.size();
  compress2(packed.data(), &packedSize, plain.data(), plain.size(), kZlibLevel);
  std::vector<uint8_t> out(plain.size());
  for (auto _ : state) {
    uLongf size = out.size();
    uncompress(out.data(), &size, packed.data(), packedSize);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
  if (out != plain) state.SkipWithError("inflated bytes differ from the corpus");
  state.counters["coded_bytes"] = static_cast<double>(packedSize);
}

// Keeps the console listing and collects the figures for the summary.
class TSummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      TFigure figure;
      const auto bytesPerSecond = run.counters.find("bytes_per_second");
      if (bytesPerSecond != run.counters.end()) figure.mbPerSecond = bytesPerSecond->second.value / 1e6;
      const auto coded = run.counters.find("coded_bytes");
      if (coded != run.counters.end()) figure.codedSize = static_cast<size_t>(coded->second.value);
      figure.refused = run.error_occurred || run.report_label.rfind("refused", 0) == 0;
      gFigures[run.benchmark_name()] = figure;
    }
  }
};

std::optional<TFigure> Find(const std::string& key) {
  const auto it = gFigures.find(key);
  if (it == gFigures.end()) return std::nullopt;
  return it->second;
}

void PrintSummary() {
  std::printf("\nSummary (MB/s of plain data; size in bytes; '-' = method refused the corpus)\n");
  std::printf("%-11s %-9s %10s %10s %12s\n", "corpus", "method", "compress", "expand", "size");
  const std::vector<std::pair<std::string, std::string>> methods = {
      {"m1", "method 1"}, {"m2", "method 2"}, {"m4", "method 4"}, {"zlib", "zlib-6"}};
  for (const TCorpus& corpus : gCorpora) {
    for (const auto& [tag, label] : methods) {
      const auto c = Find(corpus.name + "/" + tag + "/compress");
      const auto e = Find(corpus.name + "/" + tag + "/expand");
      if (!c) continue;
      char expand[32] = "-";
      if (e && !e->refused) std::snprintf(expand, sizeof expand, "%.1f", e->mbPerSecond);
      char size[32] = "-";
      if (!c->refused) std::snprintf(size, sizeof size, "%zu", c->codedSize);
      std::printf("%-11s %-9s %10.1f %10s %12s\n", corpus.name.c_str(), label.c_str(), c->mbPerSecond, expand, size);
    }
    const auto m4c = Find(corpus.name + "/m4/compress"), m4e = Find(corpus.name + "/m4/expand");
    const auto zc = Find(corpus.name + "/zlib/compress"), ze = Find(corpus.name + "/zlib/expand");
    if (m4c && zc && !m4c->refused) std::printf("%-11s method-4 compress / zlib deflate-6: %.2f x\n", "", m4c->mbPerSecond / zc->mbPerSecond);
    if (m4e && ze && !m4e->refused) std::printf("%-11s method-4 expand / zlib inflate:     %.2f x\n", "", m4e->mbPerSecond / ze->mbPerSecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  size_t corpusMb = kDefaultCorpusMb;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--corpus-mb=", 12) == 0) corpusMb = std::strtoul(argv[i] + 12, nullptr, 10);
    else args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  gCorpora = MakeCorpora(corpusMb << 20);
  for (const TCorpus& corpus : gCorpora) {
    for (const uint8_t method : {1, 2, 4}) {
      const std::string tag = corpus.name + "/m" + std::to_string(method);
      benchmark::RegisterBenchmark((tag + "/compress").c_str(), CompressBench, &corpus, method)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((tag + "/expand").c_str(), ExpandBench, &corpus, method)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark((corpus.name + "/zlib/compress").c_str(), DeflateBench, &corpus)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((corpus.name + "/zlib/expand").c_str(), InflateBench, &corpus)->Unit(benchmark::kMillisecond);
  }
  TSummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
