// Codec benchmark: throughput of every method in both directions on four generated corpora
// (method 4 at its fastest, default and smallest levels),
// with zlib's deflate (level 6) and inflate measured in the same run on the same data as a
// yardstick; and the whole archive: a generated folder of a few hundred files of mixed sizes
// (archive_folder.h) packed with method 4 and extracted through the command line's library with
// 1..N workers, in wall time. After the Google Benchmark listing it prints a summary: MB/s per
// method and direction, compressed sizes, the method-4 / zlib throughput ratios, and the whole
// archive's MB/s and speed-up over one worker.
//
// Run: build/native/bench/codec_bench [--corpus-mb=N] [--workers=N] [benchmark flags]
//      build/native/bench/codec_bench --make-folder=DIR   writes the whole-archive folder and ends
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_errors.h"
#include "archive/run_codec.h"
#include "bench/archive_folder.h"
#include "bench/corpora.h"
#include "product/cli/console_listener.h"
#include "product/cli/extract_entries.h"
#include "product/cli/ordered_jobs.h"
#include "product/cli/pack_files.h"

using namespace cli;
using namespace codecs;
using namespace archive;
using namespace rtl;

namespace {

constexpr size_t kDefaultCorpusMb = 8;
constexpr int kZlibLevel = 6;
constexpr int kLeastWorkersMeasured = 2;  // the whole archive is measured with 1..N workers, N at least this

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
std::map<std::string, TFigure> gFigures;  // key: corpus/method/direction, or archive/verb/jN
std::string gFolder;                      // the whole-archive folder, below the bench's temporary folder
int64_t gFolderBytes = 0;                 // the bytes of its files
int gMostWorkers = 0;                     // the whole archive is measured with 1..gMostWorkers workers

TCoded CodeWithMethod(const std::vector<uint8_t>& plain, uint8_t method, int level) {
  TCustomMemoryStream source(plain.data(), static_cast<int64_t>(plain.size()));
  TMemoryStream dest;
  int32_t sum = 0;
  TCoded coded;
  try {
    RunCodec(dest, source, static_cast<int32_t>(plain.size()), 0, method, sum, TCodecDirection::cdCompress, false, 0, {}, nullptr,
             level);
    coded.bytes.assign(dest.Memory(), dest.Memory() + dest.Size());
  } catch (const EUnableToCompress&) {
    coded.refused = true;
  }
  return coded;
}

void CompressBench(benchmark::State& state, const TCorpus* corpus, uint8_t method, int level) {
  const auto& plain = corpus->bytes;
  TMemoryStream dest;
  dest.SetSize(static_cast<int64_t>(plain.size()));
  bool refused = false;
  for (auto _ : state) {
    TCustomMemoryStream source(plain.data(), static_cast<int64_t>(plain.size()));
    dest.SetPosition(0);
    int32_t sum = 0;
    try {
      RunCodec(dest, source, static_cast<int32_t>(plain.size()), 0, method, sum, TCodecDirection::cdCompress, false, 0, {}, nullptr,
               level);
    } catch (const EUnableToCompress&) {
      refused = true;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
  const TCoded coded = CodeWithMethod(plain, method, level);
  state.counters["coded_bytes"] = static_cast<double>(coded.bytes.size());
  if (refused) state.SetLabel("refused: output would exceed input");
}

void ExpandBench(benchmark::State& state, const TCorpus* corpus, uint8_t method, int level) {
  const auto& plain = corpus->bytes;
  const TCoded coded = CodeWithMethod(plain, method, level);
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

// The listener of the benchmarks' operations: failures on standard error, no progress line.
TConsoleListener& Quiet() {
  static TConsoleListener quiet("codec_bench", false);
  return quiet;
}

// The archive of the folder that the extract benchmarks read, packed once.
std::string FolderArchivePath() { return gFolder + ".vma"; }

void PackFolderBench(benchmark::State& state, int workers) {
  const std::vector<TPackItem> items = CollectFolder(gFolder, "", Quiet());
  const std::string archive = gFolder + "-j" + std::to_string(workers) + ".vma";
  for (auto _ : state) {
    TPackTarget target(archive, true);
    PackFiles(target, items, {.Method = 4, .Workers = workers}, Quiet());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * gFolderBytes);
  state.counters["coded_bytes"] = static_cast<double>(std::filesystem::file_size(archive));
  std::filesystem::remove(archive);
}

void ExtractFolderBench(benchmark::State& state, int workers) {
  const std::string out = gFolder + "-out";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(out);
    state.ResumeTiming();
    const TExtraction done = ExtractArchive(FolderArchivePath(), out, 0, {}, workers, Quiet());
    if (done.Failed != 0 || done.Written != archive_folder::kFileCount) state.SkipWithError("the extraction failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * gFolderBytes);
  std::filesystem::remove_all(out);
}

// Makes the whole-archive folder and its archive in a temporary folder of the bench's own.
void PrepareFolder(const std::filesystem::path& scratch) {
  std::filesystem::create_directories(scratch);
  gFolder = (scratch / "folder").string();
  gFolderBytes = WriteArchiveFolder(gFolder, gCorpora);
  TPackTarget target(FolderArchivePath(), true);
  PackFiles(target, CollectFolder(gFolder, "", Quiet()), {.Method = 4}, Quiet());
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
      std::string name = run.benchmark_name();
      const std::string realTime = "/real_time";  // the suffix of the benchmarks measured in wall time
      if (name.size() > realTime.size() && name.compare(name.size() - realTime.size(), realTime.size(), realTime) == 0)
        name.resize(name.size() - realTime.size());
      gFigures[name] = figure;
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
      {"m1", "method 1"}, {"m2", "method 2"}, {"m4-1", "m4 -1"}, {"m4", "m4 -6"}, {"m4-9", "m4 -9"}, {"zlib", "zlib-6"}};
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
  std::printf("\nWhole archive: %d files, %.1f MB, method 4 (MB/s of plain data, wall time; speed-up over 1 worker)\n",
              archive_folder::kFileCount, static_cast<double>(gFolderBytes) / 1e6);
  for (const char* verb : {"pack", "extract"}) {
    const auto one = Find(std::string("archive/") + verb + "/j1");
    for (int workers = 1; workers <= gMostWorkers; ++workers) {
      const auto figure = Find(std::string("archive/") + verb + "/j" + std::to_string(workers));
      if (!figure || !one) continue;
      std::printf("%-11s %-9s %2d workers %10.1f MB/s %6.2f x\n", "archive", verb, workers, figure->mbPerSecond,
                  figure->mbPerSecond / one->mbPerSecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  size_t corpusMb = kDefaultCorpusMb;
  std::string makeFolder;
  gMostWorkers = std::max(WorkerCount(0), kLeastWorkersMeasured);
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--corpus-mb=", 12) == 0) corpusMb = std::strtoul(argv[i] + 12, nullptr, 10);
    else if (std::strncmp(argv[i], "--workers=", 10) == 0) gMostWorkers = WorkerCount(std::atoi(argv[i] + 10));
    else if (std::strncmp(argv[i], "--make-folder=", 14) == 0) makeFolder = argv[i] + 14;
    else args.push_back(argv[i]);
  }
  const size_t corpusBytes = std::max<size_t>(corpusMb << 20, archive_folder::kLargestFile);
  if (!makeFolder.empty()) {
    const int64_t bytes = WriteArchiveFolder(makeFolder, MakeCorpora(corpusBytes));
    std::printf("%d files, %lld bytes below %s\n", archive_folder::kFileCount, static_cast<long long>(bytes),
                makeFolder.c_str());
    return 0;
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  gCorpora = MakeCorpora(corpusBytes);
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("vellamix_codec_bench_" + std::to_string(getpid()));
  PrepareFolder(scratch);
  for (const TCorpus& corpus : gCorpora) {
    for (const uint8_t method : {1, 2, 4}) {
      const std::string tag = corpus.name + "/m" + std::to_string(method);
      benchmark::RegisterBenchmark((tag + "/compress").c_str(), CompressBench, &corpus, method, kMethod4DefaultLevel)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((tag + "/expand").c_str(), ExpandBench, &corpus, method, kMethod4DefaultLevel)->Unit(benchmark::kMillisecond);
    }
    // Method 4 at its fastest and smallest levels beside the default.
    for (const int level : {kMethod4FastestLevel, kMethod4SmallestLevel}) {
      const std::string tag = corpus.name + "/m4-" + std::to_string(level);
      benchmark::RegisterBenchmark((tag + "/compress").c_str(), CompressBench, &corpus, uint8_t{4}, level)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((tag + "/expand").c_str(), ExpandBench, &corpus, uint8_t{4}, level)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark((corpus.name + "/zlib/compress").c_str(), DeflateBench, &corpus)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((corpus.name + "/zlib/expand").c_str(), InflateBench, &corpus)->Unit(benchmark::kMillisecond);
  }
  for (const char* verb : {"pack", "extract"}) {
    for (int workers = 1; workers <= gMostWorkers; ++workers) {
      const std::string name = std::string("archive/") + verb + "/j" + std::to_string(workers);
      benchmark::RegisterBenchmark(name.c_str(), verb[0] == 'p' ? PackFolderBench : ExtractFolderBench, workers)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  TSummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary();
  std::filesystem::remove_all(scratch);
  benchmark::Shutdown();
  return 0;
}
