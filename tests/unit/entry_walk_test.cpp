// The entry walk over archives built by hand: records with their names and offsets, the data
// skipped whatever was read of it, and the two rules for where a walk may end, on archives that
// end after their last entry, inside a record and inside a name.
#include "archive/entry_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand_built_archive.h"
#include "rtl/exception.h"

using namespace archive;
using namespace rtl;

namespace {

using hand_built::Bytes;
using hand_built::Entry;

// What a walk went through: the entries' names and record offsets, and the error that ended it.
struct TWalked {
  std::vector<std::string> names;
  std::vector<int64_t> offsets;
  std::string error;  // empty when the walk ended without one
};

// Walks the archive from behind its header, reading the first stored byte of every entry before
// skipping its data.
TWalked Walk(const Bytes& archive, TWalkEnd end) {
  TMemoryStream source;
  hand_built::Load(source, archive);
  source.SetPosition(kArchiveHeaderSize);
  TEntryWalk walk(source, end);
  TWalked walked;
  try {
    while (walk.Next()) {
      walked.names.push_back(walk.Name());
      walked.offsets.push_back(walk.RecordOffset());
      uint8_t first = 0;
      source.Read(&first, 1);
      walk.SkipData();
    }
  } catch (const EReadError& e) {
    walked.error = e.Message();
  }
  return walked;
}

Entry Named(const std::string& name, size_t size) {
  Entry e;
  e.name = name;
  e.data = Bytes(size, 0x41);
  return e;
}

TEST(EntryWalk, BothRulesReadAWholeArchiveToItsEnd) {
  const Bytes archive = hand_built::ArchiveBytes({}, {Named("\\a", 5), Named("\\bb", 3), Named("\\c", 0)});
  const std::vector<int64_t> offsets = {800, 800 + 804 + 2 + 5, 800 + 2 * 804 + 2 + 5 + 3 + 3};
  for (TWalkEnd end : {TWalkEnd::AtShortRecord, TWalkEnd::AtStreamEnd}) {
    const TWalked walked = Walk(archive, end);
    EXPECT_EQ(walked.names, (std::vector<std::string>{"\\a", "\\bb", "\\c"}));
    EXPECT_EQ(walked.offsets, offsets);
    EXPECT_EQ(walked.error, "");
  }
  const Bytes empty = hand_built::ArchiveBytes({}, {});
  EXPECT_TRUE(Walk(empty, TWalkEnd::AtShortRecord).names.empty());
  EXPECT_TRUE(Walk(empty, TWalkEnd::AtStreamEnd).names.empty());
  EXPECT_EQ(Walk(empty, TWalkEnd::AtStreamEnd).error, "");
}

// Bytes after the last entry that are not a whole entry: the component's walk ends there as at
// the end of an archive; the command line's walk calls it damage and says where.
TEST(EntryWalk, TrailingBytesEndTheComponentsWalkAndAreDamageToTheCommandLines) {
  const Bytes whole = hand_built::ArchiveBytes({}, {Named("\\a", 5)});
  Bytes record = hand_built::EntryBytes(Named("\\next", 4));
  const struct {
    const char* what;
    Bytes tail;
  } cases[] = {
      {"part of a record", Bytes(record.begin(), record.begin() + 100)},
      {"a record and part of its name", Bytes(record.begin(), record.begin() + 804 + 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes archive = whole;
    archive.insert(archive.end(), c.tail.begin(), c.tail.end());
    const TWalked lenient = Walk(archive, TWalkEnd::AtShortRecord);
    EXPECT_EQ(lenient.names, std::vector<std::string>{"\\a"});
    EXPECT_EQ(lenient.error, "");
    const TWalked strict = Walk(archive, TWalkEnd::AtStreamEnd);
    EXPECT_EQ(strict.names, std::vector<std::string>{"\\a"});
    EXPECT_EQ(strict.error, "Damaged archive: " + std::to_string(c.tail.size()) + " bytes at offset " +
                                std::to_string(whole.size()) +
                                " do not form a whole entry (the archive is cut short?)");
  }
}

}  // namespace
