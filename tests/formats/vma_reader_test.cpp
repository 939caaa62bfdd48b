// The archiver's own format read through the archive-format interface: what a written archive
// gives back (names, sizes, folders, notes, the key), and a table of damaged and hostile archives:
// cut at every boundary (the whole entries before the cut kept, the damage said), entries past
// the header's total, a wrong key, damaged notes and records, and methods it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_writer.h"
#include "archive/compress.h"
#include "formats/archive_format.h"
#include "formats/format_errors.h"
#include "formats/vma/vma_format.h"
#include "rtl/stream.h"
#include "tests/unit/hand_built_archive.h"

namespace {

using hand_built::Bytes;
using rtl::TMemoryStream;

// Any nonzero key serves; the locked-entry test also tries kKey + 1 as a wrong key and the default
// 0 as no key at all.
constexpr int32_t kKey = 1234;

// Text that packs well, of size bytes.
Bytes Text(size_t size) {
  // Repeats the 20-character phrase cyclically, so byte i is phrase[i % 20]; for example, size 25
  // gives the whole phrase followed by "the q".
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>("the quick brown fox "[i % 20]);
  return bytes;
}

// One file to pack; a folder is written as empty data with faDirectory in place of the default
// faArchive.
struct TPacked {
  std::string name;  // Windows-1251, "\FOLDER\FILE"
  Bytes data;        // the file's bytes
  uint16_t attributes = archive::faArchive;
};

// An archive written by the archive writer with method 4 (and the key, when given).
Bytes WriteArchive(const std::vector<TPacked>& files, int32_t key = 0) {
  // The comment "remark", the best method, the date 0x5A2B6C3D and mode 0640 set below are the
  // facts the first test expects to read back.
  TMemoryStream out;
  archive::TCompress compress;
  compress.Key = key;
  compress.SetComment("remark");
  archive::TArchiveWriter writer(compress, out, archive::kMethodBest);
  for (const TPacked& file : files) {
    TMemoryStream source;
    // Empty data is left unwritten; the position is then reset to 0 so the writer reads the source
    // from its start.
    if (!file.data.empty()) source.WriteBuffer(file.data.data(), static_cast<int32_t>(file.data.size()));
    source.SetPosition(0);
    archive::TNewEntry entry;
    entry.Name = file.name;
    entry.FileDate = 0x5A2B6C3D;
    entry.FileAttributes = file.attributes;
    entry.Mode = 0640;
    writer.AddEntry(entry, source, static_cast<int64_t>(file.data.size()));
  }
  writer.Finish();
  return hand_built::Contents(out);
}

// The archive name "x.vma" is what the damage messages quote; a key of 0 is the "no key" case in
// the locked-entry test.
std::unique_ptr<formats::TFormatReader> Open(const formats::TMemorySource& source, int32_t key = 0) {
  formats::TReadOptions options;
  options.Key = key;
  options.ArchiveName = "x.vma";
  return formats::vma::VmaFormat().Open(source, options);
}

// Exceptions from the reader (wrong key, refusal, damage) pass straight through to the caller.
Bytes Expand(const formats::TFormatReader& reader, size_t index) {
  TMemoryStream out;
  reader.Expand(index, out);
  return hand_built::Contents(out);
}

// The order matters: index 0 is a file, 1 a folder, 2 a file inside it. Later tests compare
// kThree[i].data against entry i and compute byte offsets from these names.
const std::vector<TPacked> kThree = {
    {"\\one.txt", Text(3000)}, {"\\dir", {}, archive::faDirectory}, {"\\dir\\two.txt", Text(5000)}};

TEST(VmaReader, AWrittenArchiveIsRecognisedFirstAndReadBackWithItsFacts) {
  const Bytes bytes = WriteArchive(kThree);
  const formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
  // The written archive must be recognised as this format. The checks then show Name dropping the
  // leading '\' and using '/', while ListedName and RawName keep the stored form.
  EXPECT_EQ(formats::Recognize(source), &formats::vma::VmaFormat());
  const auto reader = Open(source);
  EXPECT_EQ(reader->Damage(), nullptr);
  EXPECT_EQ(reader->Facts().Kind, "$best");
  EXPECT_EQ(reader->Facts().Comment, "remark");
  const auto& entries = reader->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Name, "one.txt");
  EXPECT_EQ(entries[0].ListedName, "\\one.txt");
  EXPECT_EQ(entries[2].Name, "dir/two.txt");
  EXPECT_EQ(entries[2].RawName, "\\dir\\two.txt");
  EXPECT_EQ(entries[1].Kind, formats::TEntryKind::Folder);
  EXPECT_EQ(entries[2].Kind, formats::TEntryKind::File);
  EXPECT_EQ(entries[2].Size, 5000);
  EXPECT_LT(entries[2].PackedSize, 5000);
  EXPECT_EQ(entries[2].Method, "$best");
  EXPECT_EQ(entries[2].FileDate, 0x5A2B6C3D);
  EXPECT_TRUE(entries[2].HasCrc32);
  EXPECT_TRUE(entries[2].HasUnixMode);
  EXPECT_EQ(entries[2].UnixMode, 0640u);
  EXPECT_FALSE(entries[2].Locked);
  EXPECT_EQ(Expand(*reader, 0), Text(3000));
  EXPECT_EQ(Expand(*reader, 2), Text(5000));
}

TEST(VmaReader, ALockedEntryNeedsItsRightKey) {
  const Bytes bytes = WriteArchive({{"\\secret.txt", Text(4000)}}, kKey);
  const formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
  EXPECT_TRUE(Open(source)->Entries()[0].Locked);
  EXPECT_THROW(Expand(*Open(source), 0), formats::EWrongKey);           // no key
  EXPECT_THROW(Expand(*Open(source, kKey + 1), 0), formats::EWrongKey);  // a wrong one
  EXPECT_EQ(Expand(*Open(source, kKey), 0), Text(4000));
}

// Where each entry's record starts and where the archive ends.
std::vector<size_t> Boundaries(const Bytes& bytes, const formats::TFormatReader& reader) {
  // The layout assumed is an 800-byte header, then per entry 804 bytes plus the raw name plus the
  // packed data. For example, "\one.txt" ends at 800 + 804 + 8 + its packed size.
  std::vector<size_t> starts = {800};
  for (const formats::TFormatEntry& e : reader.Entries())
    starts.push_back(starts.back() + 804 + e.RawName.size() + static_cast<size_t>(e.PackedSize));
  // The last boundary must equal the archive's length, which confirms the layout assumption before
  // the cut test relies on it.
  EXPECT_EQ(starts.back(), bytes.size());
  return starts;
}

TEST(VmaReader, AnArchiveCutAnywhereKeepsItsWholeEntriesAndSaysWhy) {
  const Bytes whole = WriteArchive(kThree);
  const formats::TMemorySource wholeSource(whole.data(), static_cast<int64_t>(whole.size()));
  const std::vector<size_t> starts = Boundaries(whole, *Open(wholeSource));
  // Every length from 0 up to one byte short of the whole archive is tried.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const Bytes bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    const formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
    // With fewer than 800 bytes, not even the header is whole, so the header check must fail and
    // recognition must pick another format or none.
    if (cut < 800) {
      EXPECT_FALSE(formats::vma::HeaderFault(source).empty());
      EXPECT_NE(formats::Recognize(source), &formats::vma::VmaFormat());
      continue;
    }
    const auto reader = Open(source);
    size_t whole = 0;  // the entries wholly before the cut
    while (whole + 1 < starts.size() && starts[whole + 1] <= cut) ++whole;
    ASSERT_EQ(reader->Entries().size(), whole);
    const formats::TArchiveDamage* damage = reader->Damage();
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->Usable, whole);
    EXPECT_EQ(damage->Message.rfind("\"x.vma\": Damaged archive: ", 0), 0u) << damage->Message;
    EXPECT_EQ(damage->Message, damage->ListMessage);
    // At a boundary the total says the archive is short; inside an entry the walk says so.
    const bool atBoundary = std::find(starts.begin(), starts.end(), cut) != starts.end();
    // Only cuts on a boundary must blame the header's total; inside an entry, only the common
    // prefix is checked.
    EXPECT_NE(damage->Message.find(atBoundary ? "bytes its header announces (the archive is cut short?)"
                                              : "Damaged archive: "),
              std::string::npos)
        << damage->Message;
    // Folders have no data to expand, so only the file entries kept before the cut are compared
    // with what was packed.
    for (size_t i = 0; i < whole; ++i) {
      if (reader->Entries()[i].Kind != formats::TEntryKind::File) continue;
      EXPECT_EQ(Expand(*reader, i), kThree[i].data);
    }
  }
}

// A hand-built stored entry of data, with its right checksum.
hand_built::Entry Stored(const std::string& name, const Bytes& data) {
  hand_built::Entry entry;
  entry.name = name;
  entry.data = data;
  // The right checksum is the byte sum of the data; the damage cases below spoil it or other
  // fields one at a time.
  entry.checkSum = static_cast<int32_t>(hand_built::ByteSum(data));
  return entry;
}

TEST(VmaReader, EntriesPastTheHeadersTotalAreListedButNeverExpanded) {
  hand_built::Header header;
  // The two entries expand to 5 + 6 = 11 bytes, which the ListMessage quotes against this total of
  // 5.
  header.totalSize = 5;  // counts "\one" only
  const Bytes bytes = hand_built::ArchiveBytes(header, {Stored("\\one", Text(5)), Stored("\\two", Text(6))});
  const formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
  const auto reader = Open(source);
  ASSERT_EQ(reader->Entries().size(), 2u);
  const formats::TArchiveDamage* damage = reader->Damage();
  ASSERT_NE(damage, nullptr);
  // Both entries are listed, but only the first fits within the total. Message names the first
  // entry past it, while ListMessage gives the sums.
  EXPECT_EQ(damage->Usable, 1u);
  EXPECT_EQ(damage->Message, "\"x.vma\": Damaged archive: entry \"\\two\" of \"x.vma\" would take the expanded sizes "
                             "past the header's total of 5 bytes");
  EXPECT_EQ(damage->ListMessage, "\"x.vma\": Damaged archive: its entries hold 11 bytes, more than the 5 its header "
                                 "announces");
  EXPECT_EQ(Expand(*reader, 0), Text(5));
  EXPECT_THROW(Expand(*reader, 1), formats::EEntryRefused);
}

TEST(VmaReader, DamagedEntriesAreRefusedWithTheirReason) {
  const Bytes data = Text(40);
  hand_built::Entry badSum = Stored("\\sum", data);
  badSum.checkSum += 1;
  hand_built::Entry badNote = Stored("\\note", data);
  badNote.note = "crc32=zz";
  hand_built::Entry badCrc = Stored("\\crc", data);
  badCrc.note = "crc32=00000000";
  hand_built::Entry badRecord = Stored("\\rec", data);
  badRecord.note = "rec=00000000";
  hand_built::Entry custom = Stored("\\custom", data);
  custom.method = 3;
  hand_built::Entry unknown = Stored("\\unknown", data);
  unknown.method = 9;
  hand_built::Entry locked = Stored("\\locked", data);
  locked.keyMode = 2;
  hand_built::Entry shortSize = Stored("\\short", data);
  shortSize.expandedSize = 30;
  const struct {
    hand_built::Entry entry;
    const char* reason;  // the start of the failure's message
    bool refused;        // refused before expanding (EEntryRefused), else damaged or keyed
  } cases[] = {
      {badSum, "Неверная контрольная сумма", false},
      {badNote, "its note of checks is damaged", false},
      {badCrc, "CRC-32 error: the data is damaged (CRC-32 ", false},
      {badRecord, "its record is damaged", false},
      {custom, "stored in the application-defined form (method 3)", true},
      {unknown, "unknown method number 9", true},
      {locked, "locked: give its key with -k", false},
      {shortSize, "expanded to 40 bytes instead of 30", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    hand_built::Header header;
    // The total is set to the entry's claimed expanded size when one is given, otherwise 40, so
    // the header never flags damage. Each fault therefore surfaces only on Expand. For shortSize
    // the total is 30, and expansion yields 40, giving the "40 instead of 30" message.
    header.totalSize = c.entry.expandedSize >= 0 ? c.entry.expandedSize : static_cast<int32_t>(data.size());
    const Bytes bytes = hand_built::ArchiveBytes(header, {c.entry});
    const formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
    const auto reader = Open(source);
    // Opening each one-entry archive must report no damage; the faults are expected only when the
    // entry is expanded.
    ASSERT_EQ(reader->Damage(), nullptr);
    try {
      Expand(*reader, 0);
      ADD_FAILURE() << "expanded";
    } catch (const formats::EEntryRefused& failure) {
      EXPECT_TRUE(c.refused);
      EXPECT_EQ(failure.Message().rfind(c.reason, 0), 0u) << failure.Message();
    } catch (const rtl::Exception& failure) {
      EXPECT_FALSE(c.refused);
      EXPECT_EQ(failure.Message().rfind(c.reason, 0), 0u) << failure.Message();
    }
  }
}

TEST(VmaReader, HostileRecordsEndTheWalkWithTheEntriesBeforeThem) {
  const Bytes data = Text(10);
  hand_built::Entry negativeName = Stored("\\x", data);
  negativeName.nameLength = -1;
  hand_built::Entry negativeStored = Stored("\\x", data);
  negativeStored.compressedSize = -5;
  hand_built::Entry pastTheEnd = Stored("\\x", data);
  // A stored size of 2^30 bytes is far larger than the small archive built here.
  pastTheEnd.compressedSize = 1 << 30;
  const struct {
    hand_built::Entry entry;
    const char* says;  // what the damage names
  } cases[] = {
      {negativeName, "negative name length (-1)"},
      {negativeStored, "negative stored size (-5)"},
      {pastTheEnd, "runs past the end of the archive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    hand_built::Header header;
    // A total of 20 covers the two 10-byte entries, so any damage comes from the hostile record,
    // not the header's total.
    header.totalSize = 20;
    const Bytes bytes = hand_built::ArchiveBytes(header, {Stored("\\good", data), c.entry});
    const formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
    const auto reader = Open(source);
    // The walk stops at the hostile record: only "\good" is listed, the damage counts it as
    // usable, and it still expands to its data.
    ASSERT_EQ(reader->Entries().size(), 1u);
    ASSERT_NE(reader->Damage(), nullptr);
    EXPECT_EQ(reader->Damage()->Usable, 1u);
    EXPECT_NE(reader->Damage()->Message.find(c.says), std::string::npos) << reader->Damage()->Message;
    EXPECT_EQ(Expand(*reader, 0), data);
  }
}

TEST(VmaReader, AStoredCopyIsTheEntrysStoredBytes) {
  const Bytes bytes = WriteArchive(kThree);
  const formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
  const auto reader = Open(source);
  TMemoryStream stored;
  reader->ReadStored(2, stored);
  EXPECT_EQ(stored.Size(), reader->Entries()[2].PackedSize);
  // The offset is the header, entry 0's record with its 8-character name and packed data, and the
  // folder's record with its 4-character name and no stored bytes. Then comes entry 2's record
  // with its 12-character name. Entry 2 is last, so its stored bytes run to the end of the
  // archive.
  const size_t at = 800 + 804 + 8 + static_cast<size_t>(reader->Entries()[0].PackedSize) + 804 + 4 + 804 + 12;
  EXPECT_EQ(hand_built::Contents(stored), Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end()));
}

}  // namespace
