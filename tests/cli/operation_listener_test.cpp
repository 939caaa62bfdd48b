// The operations' listener, as the window and the command line pass it, with workers: it hears
// the totals first, then every entry started and finished in the entries' order, with how far
// each got, always from the thread that called the operation (a window's listener posts to its
// window and must never be called twice at once); two operations at once in one process each
// tell their own listener alone; a listener's cancel stops a pack, an extraction or a test
// between entries or within one, leaving the old archive, the whole files before it and no
// temporary file; and the questions (a key, a file already there) are asked with their facts
// and their answers followed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "product/cli/console_text.h"
#include "product/cli/extract_entries.h"
#include "product/cli/pack_files.h"
#include "product/cli/test_entries.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/recording_listener.h"

using namespace cli;

namespace {

using namespace cli_test;

constexpr int kFiles = 12;

class ListenerWithWorkers : public Cli, public ::testing::WithParamInterface<int> {
 protected:
  // kFiles text files of a few blocks each under src, named f00..f11, as pack items.
  std::vector<TPackItem> MakeFiles() {
    for (int i = 0; i < kFiles; ++i) WriteAll(dir / "src" / FileName(i), TextLike(FileSize(i)));
    return CollectFolder((dir / "src").string(), "", collecting);
  }
  static size_t FileSize(int i) { return 60000 + 7919 * static_cast<size_t>(i); }
  static std::string FileName(int i) { return "f" + std::string(i < 10 ? "0" : "") + std::to_string(i); }
  static std::vector<std::string> EntryLabels() {
    std::vector<std::string> labels;
    for (int i = 0; i < kFiles; ++i) labels.push_back("\\" + FileName(i));
    return labels;
  }
  std::string ArchivePath() const { return (dir / "t.vma").string(); }
  TPackOutcome Pack(const std::vector<TPackItem>& items, TOperationListener& listener) {
    TPackTarget target(ArchivePath(), false);
    return PackFiles(target, items, {.Method = 4, .Workers = GetParam()}, listener);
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

  TRecordingListener collecting;  // hears the folder walks
};

TEST_P(ListenerWithWorkers, HearsTheTotalsAndEveryEntryInOrderFromTheCallingThreadAlone) {
  const std::vector<TPackItem> items = MakeFiles();
  int64_t fileBytes = 0;
  for (int i = 0; i < kFiles; ++i) fileBytes += static_cast<int64_t>(FileSize(i));
  int64_t storedBytes = 0;  // known once the archive is packed
  struct Step {
    const char* what;
    std::function<void(TOperationListener&)> run;
    std::function<int64_t()> bytes;  // the totals' bytes
  } steps[] = {
      {"pack", [&](TOperationListener& listener) { EXPECT_EQ(Pack(items, listener).Packed, kFiles); },
       [&] { return fileBytes; }},
      {"extract",
       [&](TOperationListener& listener) {
         EXPECT_EQ(ExtractArchive(ArchivePath(), (dir / "out").string(), 0, {}, GetParam(), listener).Written,
                   kFiles);
       },
       [&] { return storedBytes; }},
      {"test",
       [&](TOperationListener& listener) { EXPECT_EQ(TestArchive(ArchivePath(), 0, {}, GetParam(), listener).Failed, 0); },
       [&] { return storedBytes; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    TRecordingListener listener;
    step.run(listener);
    if (storedBytes == 0)
      for (const RawEntry& entry : ReadRaw(ReadAll(ArchivePath())).entries) storedBytes += entry.compressedSize;
    ASSERT_EQ(listener.totals.size(), 1u);
    EXPECT_EQ(listener.totals[0].Entries, kFiles);
    EXPECT_EQ(listener.totals[0].Bytes, step.bytes());
    int64_t startedBytes = 0;
    for (const int64_t bytes : listener.startedBytes) startedBytes += bytes;
    EXPECT_EQ(startedBytes, step.bytes()) << "the entries' bytes add up to the totals";
    EXPECT_EQ(listener.started, EntryLabels());
    EXPECT_EQ(listener.finished, EntryLabels());
    EXPECT_GE(listener.reports, kFiles);
    EXPECT_FALSE(listener.otherThread);
    EXPECT_FALSE(listener.overlapped);
    EXPECT_TRUE(listener.failures.empty());
  }
  EXPECT_EQ(Tree(dir / "out"), Tree(dir / "src"));
}

TEST_P(ListenerWithWorkers, ACancelAnswerStopsTheWorkAndLeavesNoTemporaryFile) {
  TRecordingListener packing;
  const std::vector<TPackItem> items = MakeFiles();
  ASSERT_EQ(Pack(items, packing).Packed, kFiles);
  const Bytes archive = ReadAll(ArchivePath());
  WriteAll(dir / "more/g.txt", TextLike(90000));
  const std::vector<TPackItem> more = CollectFolder((dir / "more").string(), "", collecting);
  constexpr int kCancelAt = 6;
  using TWhen = TRecordingListener::TCancelWhen;
  for (const auto when : {TWhen::Started, TWhen::Progress, TWhen::Finished}) {
    SCOPED_TRACE(when == TWhen::Started    ? "cancelled as an entry starts"
                 : when == TWhen::Progress ? "cancelled as an entry reports progress"
                                           : "cancelled between entries");
    {
      TRecordingListener listener(when, kCancelAt);
      std::vector<TPackItem> all = items;
      all.insert(all.end(), more.begin(), more.end());
      EXPECT_THROW(Pack(all, listener), EOperationCancelled);
      EXPECT_EQ(ReadAll(ArchivePath()), archive) << "the archive changed";
      EXPECT_TRUE(listener.failures.empty());
    }
    {
      fs::remove_all(dir / "out");
      TRecordingListener listener(when, kCancelAt);
      EXPECT_THROW(ExtractArchive(ArchivePath(), (dir / "out").string(), 0, {}, GetParam(), listener),
                   EOperationCancelled);
      // The entries before the cancelled one are in place and whole (the one that finished too,
      // when the cancel came after it); none after it is.
      const std::map<std::string, Bytes> out = Tree(dir / "out");
      EXPECT_EQ(out.size(), static_cast<size_t>(when == TWhen::Finished ? kCancelAt : kCancelAt - 1));
      for (const auto& [name, bytes] : out) EXPECT_EQ(bytes, ReadAll(dir / "src" / name)) << name;
      EXPECT_TRUE(listener.failures.empty());
    }
    {
      TRecordingListener listener(when, kCancelAt);
      EXPECT_THROW(TestArchive(ArchivePath(), 0, {}, GetParam(), listener), EOperationCancelled);
      EXPECT_TRUE(listener.failures.empty());
      EXPECT_EQ(listener.finished.size(), static_cast<size_t>(when == TWhen::Finished ? kCancelAt : kCancelAt - 1));
    }
    EXPECT_EQ(Temporaries(), std::vector<std::string>());
  }
}

TEST_P(ListenerWithWorkers, TwoOperationsAtOnceTellEachItsOwnListenerAlone) {
  // Two archives of different entries, each with one damaged entry; extracted at once by two
  // threads, each with its listener.
  const std::vector<TPackItem> items = MakeFiles();
  std::vector<TPackItem> firstHalf(items.begin(), items.begin() + kFiles / 2);
  std::vector<TPackItem> secondHalf(items.begin() + kFiles / 2, items.end());
  const std::string archives[] = {(dir / "one.vma").string(), (dir / "two.vma").string()};
  const std::vector<TPackItem>* halves[] = {&firstHalf, &secondHalf};
  for (int side = 0; side < 2; ++side) {
    TPackTarget target(archives[side], false);
    ASSERT_EQ(PackFiles(target, *halves[side], {.Method = 4}, collecting).Packed, kFiles / 2);
    Bytes bytes = ReadAll(archives[side]);
    const RawEntry damaged = ReadRaw(bytes).entries[1];
    for (size_t at = damaged.dataOffset + 10; at < damaged.dataOffset + 20; ++at) bytes[at] ^= 0xFF;
    WriteAll(archives[side], bytes);
  }
  struct THeard {
    std::vector<std::string> started, failures;
    bool otherThread = true, overlapped = true;
    TExtraction done;
  } heard[2];
  std::vector<std::thread> jobs;
  for (int side = 0; side < 2; ++side)
    jobs.emplace_back([&, side] {
      TRecordingListener listener;  // made on the thread that runs the operation
      heard[side].done = ExtractArchive(archives[side], (dir / ("out" + std::to_string(side))).string(), 0, {},
                                        GetParam(), listener);
      heard[side] = {listener.started, listener.failures, listener.otherThread, listener.overlapped, heard[side].done};
    });
  for (std::thread& job : jobs) job.join();
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(archives[side]);
    std::vector<std::string> names;
    for (const TPackItem& item : *halves[side]) names.push_back(ArchiveToNative(item.EntryName));
    EXPECT_EQ(heard[side].started, names);
    ASSERT_EQ(heard[side].failures.size(), 1u);
    EXPECT_NE(heard[side].failures[0].find("\"" + names[1] + "\""), std::string::npos) << heard[side].failures[0];
    EXPECT_NE(heard[side].failures[0].find(archives[side]), std::string::npos) << heard[side].failures[0];
    EXPECT_FALSE(heard[side].otherThread);
    EXPECT_FALSE(heard[side].overlapped);
    EXPECT_EQ(heard[side].done.Written, kFiles / 2 - 1);
    EXPECT_EQ(heard[side].done.Failed, 1);
  }
}

// Answers the questions as it is set up to and keeps them.
class TAnsweringListener : public TRecordingListener {
 public:
  std::optional<int32_t> KeyWanted(const TKeyQuestion& question) override {
    keyQuestions.push_back(question);
    return key;
  }
  TReplaceAnswer ReplaceWanted(const TReplaceQuestion& question) override {
    replaceQuestions.push_back(question);
    return replace;
  }

  std::optional<int32_t> key;                      // the key answered
  TReplaceAnswer replace = TReplaceAnswer::Replace;  // what to do with a file there
  std::vector<TKeyQuestion> keyQuestions;          // the questions asked, in order
  std::vector<TReplaceQuestion> replaceQuestions;
};

class Questions : public Cli {
 protected:
  std::string ArchivePath() const { return (dir / "t.vma").string(); }
  // a.txt, b.txt and c.txt packed (locked with key when it is given), in that order.
  void PackSample(int32_t key = 0) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteAll(dir / "src" / name, TextLike(5000 + name[0]));
    TRecordingListener listener;
    TPackTarget target(ArchivePath(), false);
    ASSERT_EQ(PackFiles(target, CollectFolder((dir / "src").string(), "", listener), {.Key = key}, listener).Packed, 3);
  }
  TExtraction Extract(TOperationListener& listener) {
    return ExtractArchive(ArchivePath(), (dir / "out").string(), 0, {}, 2, listener);
  }
};

TEST_F(Questions, ALockedEntryWithoutAKeyAsksForOneOnceAndTheAnswerUnlocksEveryEntry) {
  PackSample(271828);
  struct Case {
    std::optional<int32_t> answer;
    int written, failed;
  } cases[] = {{271828, 3, 0}, {std::nullopt, 0, 3}, {314159, 0, 3}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.answer ? std::to_string(*test.answer) : "no key");
    fs::remove_all(dir / "out");
    TAnsweringListener listener;
    listener.key = test.answer;
    const TExtraction done = Extract(listener);
    EXPECT_EQ(done.Written, test.written);
    EXPECT_EQ(done.Failed, test.failed);
    ASSERT_EQ(listener.keyQuestions.size(), 1u);
    EXPECT_EQ(listener.keyQuestions[0].Archive, ArchivePath());
    EXPECT_EQ(listener.keyQuestions[0].Entry, "\\a.txt");
    if (test.written == 3) {
      EXPECT_EQ(Tree(dir / "out"), Tree(dir / "src"));
    }
    if (!test.answer) {
      EXPECT_NE(listener.failures.at(0).find("locked: give its key with -k"), std::string::npos);
    }
    TAnsweringListener tester;
    tester.key = test.answer;
    EXPECT_EQ(TestArchive(ArchivePath(), 0, {}, 2, tester).Failed, test.failed);
    EXPECT_EQ(tester.keyQuestions.size(), 1u);
  }
  // A key given is used without asking.
  TAnsweringListener given;
  EXPECT_EQ(TestArchive(ArchivePath(), 271828, {}, 2, given).Failed, 0);
  EXPECT_TRUE(given.keyQuestions.empty());
}

TEST_F(Questions, AFileThereIsAskedAboutWithItsFactsAndTheAnswerIsFollowed) {
  PackSample();
  const std::map<std::string, Bytes> packed = Tree(dir / "src");
  const RawArchive raw = ReadRaw(ReadAll(ArchivePath()));
  // The files there: other contents, b.txt read-only.
  const auto placeOldFiles = [&] {
    fs::remove_all(dir / "out");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteAll(dir / "out" / name, Text(std::string("old ") + name));
    fs::permissions(dir / "out/b.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  };
  const std::map<std::string, Bytes> old = [&] {
    placeOldFiles();
    return Tree(dir / "out");
  }();
  std::map<std::string, Bytes> renamed = old;
  for (const auto& [name, bytes] : packed) renamed[name.substr(0, 1) + " (2).txt"] = bytes;
  struct Case {
    TReplaceAnswer answer;
    size_t asked;
    int written, kept;
    const std::map<std::string, Bytes>& tree;
  } cases[] = {
      {TReplaceAnswer::Replace, 3, 3, 0, packed},   {TReplaceAnswer::ReplaceAll, 1, 3, 0, packed},
      {TReplaceAnswer::Keep, 3, 0, 3, old},         {TReplaceAnswer::KeepAll, 1, 0, 3, old},
      {TReplaceAnswer::Rename, 3, 3, 0, renamed},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.answer));
    placeOldFiles();
    TAnsweringListener listener;
    listener.replace = test.answer;
    const TExtraction done = Extract(listener);
    EXPECT_EQ(listener.replaceQuestions.size(), test.asked);
    EXPECT_EQ(done.Written, test.written);
    EXPECT_EQ(done.Kept, test.kept);
    EXPECT_EQ(done.Failed, 0);
    EXPECT_EQ(Tree(dir / "out"), test.tree);
    const TReplaceQuestion& first = listener.replaceQuestions.at(0);
    EXPECT_EQ(first.Path, (dir / "out/a.txt").string());
    EXPECT_EQ(first.ExistingSize, 9);  // "old a.txt"
    EXPECT_FALSE(first.ExistingReadOnly);
    EXPECT_EQ(first.NewSize, raw.entries[0].expandedSize);
    EXPECT_EQ(static_cast<uint32_t>(first.NewDate), raw.entries[0].fileDate);
    EXPECT_NE(first.ExistingDate, 0);
    if (test.asked == 3) {
      EXPECT_TRUE(listener.replaceQuestions[1].ExistingReadOnly) << "b.txt";
    }
  }
  // Quit stops the extraction there, as a cancel does: nothing replaced, no temporary file.
  placeOldFiles();
  TAnsweringListener quitting;
  quitting.replace = TReplaceAnswer::Quit;
  EXPECT_THROW(Extract(quitting), EOperationCancelled);
  EXPECT_EQ(quitting.replaceQuestions.size(), 1u);
  EXPECT_EQ(Tree(dir / "out"), old);
}

INSTANTIATE_TEST_SUITE_P(Workers, ListenerWithWorkers, ::testing::Values(1, 2, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
