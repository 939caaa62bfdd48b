// Choosing entries: the pattern matcher against a table of names and patterns, the selection's
// exclusions and the patterns it found nothing for; and the command line's library as the archiver
// window uses it, in process: extracting and testing a selection of entries, leaving entries out
// of an archive (deleting them) while the others are copied as they are stored, and the classes of
// the failures a user acts on (no archive, a wrong key) and of the damage of one entry found by a
// test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "product/cli/command_line.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_selection.h"
#include "product/cli/extract_entries.h"
#include "product/cli/format_archive.h"
#include "product/cli/format_verbs.h"
#include "product/cli/output_streams.h"
#include "product/cli/pack_files.h"
#include "product/cli/test_entries.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/recording_listener.h"

using namespace cli;
using namespace archive;

namespace {

using namespace cli_test;

// Names below are the archiver's own, Windows-1251 bytes, matched as the listing gives them
// (native text): "\xD2\xF0\xE8" is "Три", "\xF2\xf0\xe8" is "три".
TEST(NamePattern, MatchesNamesFoldersAndWildcardsAsWindowsComparesNames) {
  const struct {
    const char* pattern;  // as typed (UTF-8)
    const char* name;     // the entry's name, Windows-1251
    bool matches;
  } cases[] = {
      // A name, with or without the leading separator, either separator, any letter case.
      {"a.txt", "\\a.txt", true},
      {"\\a.txt", "\\a.txt", true},
      {"/A.TXT", "\\a.txt", true},
      {"a.txt", "\\b.txt", false},
      {"a.tx", "\\a.txt", false},
      {"a.txt", "\\a.txt.bak", false},
      {"sub/c.txt", "\\sub\\c.txt", true},
      {"sub\\c.txt", "\\sub/c.txt", true},
      {"c.txt", "\\sub\\c.txt", false},  // a name is a path from the root
      // Cyrillic letters fold as Windows folds them, the other Cyrillic alphabets' too.
      {"три.txt", "\\\xD2\xF0\xE8.txt", true},
      {"ТРИ.TXT", "\\\xF2\xF0\xE8.txt", true},
      {"ёж", "\\\xA8\xC6", true},           // Ё Ж
      {"ЇҐЄІЎЈЅЂЉ", "\\\xBF\xB4\xBA\xB3\xA2\xBC\xBE\x90\x9A", true},
      {"е", "\\\xA8", false},                 // Ё is no Е
      {"три.txt", "\\\xD2\xF0\xE9.txt", false},
      // A folder chooses everything below it, at any depth, and nothing beside it.
      {"sub", "\\sub\\c.txt", true},
      {"sub/", "\\sub\\deep\\d.txt", true},
      {"SUB", "\\sub", true},
      {"sub", "\\subway\\c.txt", false},
      {"sub/c", "\\sub\\c.txt", false},
      // * and ? stay within one part.
      {"*.txt", "\\a.txt", true},
      {"*.txt", "\\sub\\c.txt", false},
      {"*.TXT", "\\.txt", true},
      {"*", "\\sub\\c.txt", true},           // "*" matches the folder "sub"
      {"?.txt", "\\a.txt", true},
      {"?.txt", "\\ab.txt", false},
      {"??.txt", "\\\xF2\xF0.txt", true},     // one ? is one letter, Cyrillic too
      {"a*b*c", "\\aXXbYYbZZc", true},
      {"a*b*c", "\\aXXbYYcZZ", false},
      {"s*/*.txt", "\\sub\\c.txt", true},
      {"s*/*.txt", "\\sub\\deep\\c.txt", false},
      {"*/c.txt", "\\c.txt", false},
      // ** spans any number of whole parts, none included.
      {"**/*.txt", "\\a.txt", true},
      {"**/*.txt", "\\sub\\deep\\d.txt", true},
      {"**/*.txt", "\\sub\\deep\\d.bin", false},
      {"sub/**/d.txt", "\\sub\\d.txt", true},
      {"sub/**/d.txt", "\\sub\\x\\y\\d.txt", true},
      {"sub/**/d.txt", "\\other\\x\\d.txt", false},
      {"**", "\\anything\\at\\all", true},
      {"**/deep", "\\sub\\deep\\d.txt", true},  // a folder found anywhere
      {"中.txt", "\\a.txt", false},  // no entry name holds it: no "?" stands in for it
      {"**/**/**/**/**/**/**/**/z", "\\a\\a\\a\\a\\a\\a\\a\\a\\a\\a\\a\\a\\a\\a\\a\\a\\y", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TNamePattern(c.pattern).Matches(ArchiveToNative(c.name)), c.matches) << c.pattern << " ~ " << c.name;
}

// Names of other formats come as UTF-8: a character is one code point however many bytes it
// takes, and letters fold in every alphabet Windows folds.
TEST(NamePattern, MatchesUtf8NamesCharacterByCharacter) {
  const struct {
    const char* pattern;  // as typed (UTF-8)
    const char* name;     // the entry's name, UTF-8
    bool matches;
  } cases[] = {
      {"日本*", "\\日本\\二.txt", true},  // the folder 日本 chooses what is in it
      {"日本*", "\\日本語.txt", true},
      {"日本*", "\\日.txt", false},
      {"??", "\\日本", true},  // one "?" per CJK character
      {"?", "\\日本", false},
      {"???", "\\日本", false},
      {"?\?/?.txt", "\\日本\\二.txt", true},
      {"*_?.txt", "\\Привет_日本語_😀.txt", true},  // an emoji is one character
      {"*_??.txt", "\\Привет_日本語_😀.txt", false},
      {"ПРИВЕТ_*", "\\привет_日本語_😀.txt", true},
      {"ЁЖ", "\\ёж", true},
      {"ЇҐЄІЎЈЅЂЉ", "\\їґєіўјѕђљ", true},
      {"ÉTÉ", "\\été", true},      // Latin-1 letters
      {"ŁÓDŹ", "\\łódź", true},    // Latin Extended-A, both parities
      {"ΑΘΉΝΑ", "\\αθήνα", true},  // Greek
      {"Ｗ", "\\ｗ", true},         // full-width Latin
      {"日本", "\\日木", false},
      {"\xFF", "\\\xFF", true},  // a byte that is no UTF-8 matches itself only
      {"\xFF", "\\\xFE", false},
      {"?", "\\\xFF", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TNamePattern(c.pattern).Matches(c.name), c.matches) << c.pattern << " ~ " << c.name;
  EXPECT_TRUE(TEntrySelection({"日本*"}, {}).Includes("\\日本\\二.txt"));
  EXPECT_FALSE(TEntrySelection({"日本*"}, {"**/二*"}).Includes("\\日本\\二.txt"));
}

TEST(EntrySelection, ExcludesAndTellsWhichPatternsMatchedNothing) {
  const TEntrySelection selection({"**/*.txt", "docs", "nothing*"}, {"docs/old", "*/secret.txt"});
  const struct {
    const char* name;
    bool included;
  } entries[] = {{"\\a.txt", true},          {"\\b.bin", false},         {"\\docs\\x.bin", true},
                 {"\\docs\\old\\y.txt", false}, {"\\sub\\secret.txt", false}, {"\\sub\\deep\\secret.txt", true}};
  for (const auto& e : entries) {
    EXPECT_EQ(selection.Includes(e.name), e.included) << e.name;
    EXPECT_EQ(selection.Lists(e.name), e.included) << e.name;
  }
  // A pattern whose every match was excluded still met an entry: only "nothing*" met none.
  EXPECT_EQ(selection.Unmatched(), std::vector<std::string>{"nothing*"});

  // Nothing chosen: every entry but the excluded ones is included, and none listed for removal.
  const TEntrySelection all({}, {"*.bin"});
  EXPECT_TRUE(all.Includes("\\a.txt"));
  EXPECT_FALSE(all.Includes("\\b.bin"));
  EXPECT_FALSE(all.Lists("\\a.txt"));
  // Exact names (the window's, as the archive's listing gives them) are compared exactly: "*" is
  // no wildcard there, and a name in another letter case, or one that differs only in characters
  // outside Windows-1251, is another entry's.
  const TEntrySelection exact(std::vector<std::string>{"\\Три.txt", "\\*", "\\日.txt"});
  EXPECT_TRUE(exact.Includes("\\Три.txt"));
  EXPECT_TRUE(exact.Includes("\\*"));
  EXPECT_TRUE(exact.Lists("\\日.txt"));
  for (const char* other : {"\\три.txt", "\\ТРИ.TXT", "\\a", "\\本.txt"}) {
    EXPECT_FALSE(exact.Includes(other)) << other;
    EXPECT_FALSE(exact.Lists(other)) << other;
  }
  EXPECT_TRUE(exact.Unmatched().empty());
}

class Selection : public Cli {
 protected:
  // a.txt, b.bin and "sub/c.txt" packed into t.vma (with the key, when given).
  void PackSample(int32_t key = 0) {
    WriteAll(dir / "a.txt", TextLike(3000));
    WriteAll(dir / "b.bin", RandomBytes(2000, 3));
    WriteAll(dir / "sub/c.txt", TextLike(500));
    std::vector<TPackItem> items;
    for (const char* path : {"a.txt", "b.bin", "sub"}) {
      const std::vector<TPackItem> named = CollectNamed((dir / path).string(), listener);
      items.insert(items.end(), named.begin(), named.end());
    }
    TPackTarget target(Archive(), false);
    TPackOptions options;
    options.Key = key;
    TRecordingListener packing;
    ASSERT_EQ(PackFiles(target, items, options, packing).Packed, 3);
  }
  std::string Archive() const { return (dir / "t.vma").string(); }
  // Deletes the selected entries from the archive as the window does, through d's operation.
  int Delete(const std::string& archive, const TEntrySelection& selection) {
    TCommandLine line;
    line.Verb = TVerb::Delete;
    line.Archive = archive;
    line.Quiet = true;
    return DeleteFromFormatArchive(line, TFormatArchive::Open(archive, kDefaultNameCodePage), selection, listener);
  }
  // The names the independent reader finds in the archive, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const RawEntry& entry : ReadRaw(ReadAll(Archive())).entries) names.push_back(entry.name);
    return names;
  }
  TRecordingListener listener;                      // hears what the operations tell
  const std::vector<std::string>& reports = listener.failures;  // the lines reported
};

TEST_F(Selection, ExtractsOnlyTheSelectedEntries) {
  PackSample();
  const TExtraction done = ExtractArchive(Archive(), (dir / "out").string(), 0, {{"\\a.txt", "\\sub\\c.txt"}}, 0, listener);
  EXPECT_EQ(done.Written, 2);
  EXPECT_EQ(done.Failed, 0);
  EXPECT_EQ(ReadAll(dir / "out/a.txt"), TextLike(3000));
  EXPECT_EQ(ReadAll(dir / "out/sub/c.txt"), TextLike(500));
  EXPECT_FALSE(fs::exists(dir / "out/b.bin"));
  // No selection: every entry.
  EXPECT_EQ(ExtractArchive(Archive(), (dir / "all").string(), 0, {}, 0, listener).Written, 3);
}

TEST_F(Selection, TestsOnlyTheSelectedEntriesAndReportsADamagedOne) {
  PackSample();
  Bytes bytes = ReadAll(Archive());
  const RawArchive raw = ReadRaw(bytes);
  const RawEntry& damaged = raw.entries[1];  // b.bin
  for (size_t at = damaged.dataOffset + 10; at < damaged.dataOffset + 20; ++at) bytes[at] ^= 0xFF;
  WriteAll(Archive(), bytes);

  const TTestOutcome others = TestArchive(Archive(), 0, {{"\\a.txt", "\\sub\\c.txt"}}, 0, listener);
  EXPECT_EQ(others.Tested, 2);
  EXPECT_EQ(others.Failed, 0);
  EXPECT_TRUE(reports.empty());
  const TTestOutcome all = TestArchive(Archive(), 0, {}, 0, listener);
  EXPECT_EQ(all.Tested, 3);
  EXPECT_EQ(all.Failed, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("\"\\b.bin\""), std::string::npos) << reports[0];
}

TEST_F(Selection, EntriesNamedToBeRemovedAreLeftOutAndTheOthersCopiedAsStored) {
  PackSample(271828);
  const Bytes beforeBytes = ReadAll(Archive());
  const RawArchive before = ReadRaw(beforeBytes);
  EXPECT_EQ(Delete(Archive(), TEntrySelection{{"\\b.bin", "\\no such entry"}}), 0);
  const Bytes after = ReadAll(Archive());
  const RawArchive left = ReadRaw(after);
  EXPECT_EQ(Names(), (std::vector<std::string>{"\\a.txt", "\\sub\\c.txt"}));
  // The kept entries' stored bytes are the old ones (still locked), and the total follows them.
  for (const RawEntry& entry : left.entries) {
    for (const RawEntry& was : before.entries) {
      if (was.name != entry.name) continue;
      EXPECT_EQ(entry.keyMode, was.keyMode) << entry.name;
      EXPECT_EQ(entry.checkSum, was.checkSum) << entry.name;
      EXPECT_EQ(StoredData(after, entry), StoredData(beforeBytes, was)) << entry.name;
    }
  }
  EXPECT_EQ(left.header.totalSize, 3000 + 500);
  EXPECT_EQ(TestArchive(Archive(), 271828, {}, 0, listener).Failed, 0);
}

TEST_F(Selection, OneOfTwoZipEntriesWhoseNamesDifferInLetterCaseOrOutsideWindows1251IsDeletedAlone) {
  ASSERT_TRUE(Shell(dir, "python3 -c \"import zipfile; z = zipfile.ZipFile('t.zip', 'w'); "
                         "[z.writestr(n, n) for n in ('A.txt', 'a.txt', '日.txt', '本.txt')]\""));
  const std::string zip = (dir / "t.zip").string();
  EXPECT_EQ(Delete(zip, TEntrySelection{{"\\A.txt", "\\日.txt"}}), 0);
  const std::unique_ptr<TFormatArchive> left = TFormatArchive::Open(zip, kDefaultNameCodePage);
  ASSERT_EQ(left->Entries().size(), 2u);
  EXPECT_EQ(left->NativeName(0), "\\a.txt");
  EXPECT_EQ(left->NativeName(1), "\\本.txt");
}

TEST_F(Selection, FailuresAUserActsOnHaveTheirOwnClasses) {
  PackSample(271828);
  WriteAll(dir / "notes.txt", Text("not an archive, but long enough to hold no header either way"));
  EXPECT_THROW(TFormatArchive::Open((dir / "notes.txt").string(), kDefaultNameCodePage), ENotAnArchive);
  for (const int32_t key : {0, 314159}) {
    const std::unique_ptr<TFormatArchive> archive = TFormatArchive::Open(Archive(), kDefaultNameCodePage, key);
    TCountingStream nowhere;
    EXPECT_THROW(archive->Expand(0, nowhere, {}), EWrongKey) << "key " << key;
  }
}

}  // namespace
