// The progress observer as a window installs it, with workers: it hears every entry begun in the
// entries' order, then how far the entry got, always from the thread that called the library (a
// window's observer posts to its window and must never be called twice at once); and an observer
// that raises to cancel stops a pack, an extraction or a test, leaving the old archive, the whole
// files before it and no temporary file.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "product/cli/extract_entries.h"
#include "product/cli/failure_report.h"
#include "product/cli/pack_files.h"
#include "product/cli/progress_line.h"
#include "product/cli/test_entries.h"
#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

constexpr int kFiles = 12;

// What a cancelling observer raises: no failure of the library, as a window's cancellation is none.
struct TCancelled : std::runtime_error {
  TCancelled() : std::runtime_error("cancelled") {}
};

// Records what it hears and from which thread; raises TCancelled when the entry numbered
// cancelAt (from 1) begins, or at its first progress report.
class TRecordingObserver : public TProgressObserver {
 public:
  enum class TCancelWhen { Never, Begun, Progress };

  TRecordingObserver(TCancelWhen when, int cancelAt) : when_(when), cancelAt_(cancelAt) {}

  void EntryBegun(const std::string& label) override {
    Heard();
    begun.push_back(label);
    if (when_ == TCancelWhen::Begun && static_cast<int>(begun.size()) == cancelAt_) throw TCancelled();
  }
  void EntryProgress(int32_t& percent) override {
    Heard();
    EXPECT_FALSE(begun.empty()) << "progress before any entry was begun";
    EXPECT_GE(percent, 0);
    EXPECT_LE(percent, 100);
    ++reports;
    if (when_ == TCancelWhen::Progress && static_cast<int>(begun.size()) == cancelAt_) throw TCancelled();
  }

  std::vector<std::string> begun;  // the entries begun, in the order heard
  int reports = 0;                 // progress reports heard
  bool otherThread = false;        // a call came from another thread than the library's caller
  bool overlapped = false;         // a call came while another was under way

 private:
  void Heard() {
    if (std::this_thread::get_id() != caller_) otherThread = true;
    std::unique_lock<std::mutex> alone(busy_, std::try_to_lock);
    if (!alone.owns_lock()) overlapped = true;
  }

  const TCancelWhen when_;
  const int cancelAt_;
  const std::thread::id caller_ = std::this_thread::get_id();
  std::mutex busy_;  // held while a call is under way
};

// Installs the observer for the scope, and a report sink that keeps the failure lines.
class TInstalled {
 public:
  TInstalled(TProgressObserver& observer, std::vector<std::string>& reports) {
    SetProgressObserver(&observer);
    SetReportSink([&reports](const std::string& line) { reports.push_back(line); });
  }
  ~TInstalled() {
    SetReportSink({});
    SetProgressObserver(nullptr);
  }
};

class ObserverWithWorkers : public Cli, public ::testing::WithParamInterface<int> {
 protected:
  // kFiles text files of a few blocks each under src, named f00..f11, as pack items.
  std::vector<TPackItem> MakeFiles() {
    for (int i = 0; i < kFiles; ++i) WriteAll(dir / "src" / FileName(i), TextLike(60000 + 7919 * i));
    return CollectFolder((dir / "src").string(), "");
  }
  static std::string FileName(int i) { return "f" + std::string(i < 10 ? "0" : "") + std::to_string(i); }
  static std::vector<std::string> EntryLabels() {
    std::vector<std::string> labels;
    for (int i = 0; i < kFiles; ++i) labels.push_back("\\" + FileName(i));
    return labels;
  }
  std::string ArchivePath() const { return (dir / "t.vma").string(); }
  TPackOutcome Pack(const std::vector<TPackItem>& items) {
    TPackTarget target(ArchivePath(), false);
    return PackFiles(target, items, {.Method = 4, .Quiet = true, .Workers = GetParam()});
  }
  // The names in dir and out that hold a temporary file.
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> found;
    for (const fs::path& folder : {dir, dir / "out"}) {
      if (!fs::exists(folder)) continue;
      for (const std::string& name : Names(folder))
        if (name.find(".part") != std::string::npos) found.push_back(name);
    }
    return found;
  }

  std::vector<std::string> reports;
};

TEST_P(ObserverWithWorkers, HearsEveryEntryInOrderFromTheCallingThreadAlone) {
  const std::vector<TPackItem> items = MakeFiles();
  struct Step {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"pack", [&] { EXPECT_EQ(Pack(items).Packed, kFiles); }},
      {"extract",
       [&] {
         EXPECT_EQ(ExtractArchive(ArchivePath(), (dir / "out").string(), 0, true, {}, GetParam()).Written, kFiles);
       }},
      {"test", [&] { EXPECT_EQ(TestArchive(ArchivePath(), 0, true, {}, GetParam()).Failed, 0); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    TRecordingObserver observer(TRecordingObserver::TCancelWhen::Never, 0);
    TInstalled installed(observer, reports);
    step.run();
    EXPECT_EQ(observer.begun, EntryLabels());
    EXPECT_GE(observer.reports, kFiles);
    EXPECT_FALSE(observer.otherThread);
    EXPECT_FALSE(observer.overlapped);
  }
  EXPECT_EQ(Tree(dir / "out"), Tree(dir / "src"));
  EXPECT_TRUE(reports.empty());
}

TEST_P(ObserverWithWorkers, ACancellationStopsTheWorkAndLeavesNoTemporaryFile) {
  const std::vector<TPackItem> items = MakeFiles();
  ASSERT_EQ(Pack(items).Packed, kFiles);
  const Bytes archive = ReadAll(ArchivePath());
  WriteAll(dir / "more/g.txt", TextLike(90000));
  const std::vector<TPackItem> more = CollectFolder((dir / "more").string(), "");
  constexpr int kCancelAt = 6;
  for (const auto when : {TRecordingObserver::TCancelWhen::Begun, TRecordingObserver::TCancelWhen::Progress}) {
    SCOPED_TRACE(when == TRecordingObserver::TCancelWhen::Begun ? "cancelled as an entry begins"
                                                                : "cancelled as an entry reports progress");
    {
      TRecordingObserver observer(when, kCancelAt);
      TInstalled installed(observer, reports);
      std::vector<TPackItem> all = items;
      all.insert(all.end(), more.begin(), more.end());
      EXPECT_THROW(Pack(all), TCancelled);
      EXPECT_EQ(ReadAll(ArchivePath()), archive) << "the archive changed";
    }
    {
      fs::remove_all(dir / "out");
      TRecordingObserver observer(when, kCancelAt);
      TInstalled installed(observer, reports);
      EXPECT_THROW(ExtractArchive(ArchivePath(), (dir / "out").string(), 0, true, {}, GetParam()), TCancelled);
      // The entries before the cancelled one are in place and whole; none after it is.
      const std::map<std::string, Bytes> out = Tree(dir / "out");
      EXPECT_EQ(out.size(), static_cast<size_t>(kCancelAt - 1));
      for (const auto& [name, bytes] : out) EXPECT_EQ(bytes, ReadAll(dir / "src" / name)) << name;
    }
    {
      TRecordingObserver observer(when, kCancelAt);
      TInstalled installed(observer, reports);
      EXPECT_THROW(TestArchive(ArchivePath(), 0, true, {}, GetParam()), TCancelled);
    }
    EXPECT_EQ(Temporaries(), std::vector<std::string>());
  }
  EXPECT_TRUE(reports.empty()) << reports.front();
}

INSTANTIATE_TEST_SUITE_P(Workers, ObserverWithWorkers, ::testing::Values(1, 2, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
