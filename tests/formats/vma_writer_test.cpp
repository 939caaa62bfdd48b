// The archiver's own format written through the archive-format interface: its writer gives the
// archive component's own bytes for every method and key (entries packed apart and appended in
// order), copies an entry as stored (record, name and bytes unchanged, locked ones with their key),
// takes the file's own MS-DOS date, and keeps the format's rules: Windows-1251 names, names
// compared without regard to case A-Z.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_writer.h"
#include "archive/compress.h"
#include "formats/archive_format.h"
#include "formats/format_errors.h"
#include "formats/vma/vma_format.h"
#include "rtl/cp1251.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"
#include "rtl/stream.h"
#include "formats/zip/zip_format.h"
#include "tests/unit/hand_built_archive.h"

namespace {

using hand_built::Bytes;
using rtl::TMemoryStream;

constexpr int32_t kDate = 0x5A2B6C3D;  // an MS-DOS date-time
// The fixed part of each entry record; WithoutStamps adds each entry's raw name and packed bytes
// to it to step from one record to the next.
constexpr size_t kRecordSize = sizeof(archive::EntryRecord);
constexpr char kComment[] = "remark";
constexpr int32_t kKey = 1234;

// Bytes that pack well, then bytes that do not pack at all.
Bytes Mixed(size_t size, uint32_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) {
    // Each file gets its own seed, so the noise halves of the files differ.
    seed = seed * 1103515245u + 12345u;
    // The first size / 2 bytes cycle the 13-character phrase and the rest take the top byte of
    // each new state; for size 20000, bytes 0 to 9999 are phrase and 10000 to 19999 are noise.
    bytes[i] = i < size / 2 ? static_cast<uint8_t>("pack me well "[i % 13]) : static_cast<uint8_t>(seed >> 24);
  }
  return bytes;
}

// One input: its name in UTF-8 with '/' between parts; a folder carries no data.
struct TFile {
  std::string name;  // UTF-8, "FOLDER/FILE"
  Bytes data;
  bool folder = false;
};

// One file, a folder "Папка" (UTF-8 below) with a file "два.bin", noise, an empty file.
const std::vector<TFile> kFiles = {{"one.txt", Mixed(20000, 1)},
                                   {"\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0", {}, true},
                                   {"\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0/\xD0\xB4\xD0\xB2\xD0\xB0.bin", Mixed(70000, 2)},
                                   {"noise.bin", Mixed(3000, 3)},
                                   {"empty", {}}};

// The archive the component's writer makes of kFiles (AddEntry, on one thread).
Bytes ComponentArchive(uint8_t method, int32_t key, int level) {
  TMemoryStream out;
  archive::TCompress compress;
  // The component takes the key and comment from the TCompress object, where the interface takes
  // them from TWriteOptions.
  compress.Key = key;
  compress.SetComment(kComment);
  archive::TArchiveWriter writer(compress, out, method, level);
  for (const TFile& file : kFiles) {
    archive::TNewEntry entry;
    // The component wants a leading backslash and backslash separators, so "Папка/два.bin" becomes
    // "\Папка\два.bin" before the conversion to Windows-1251.
    entry.Name = "\\" + file.name;
    for (char& c : entry.Name)
      if (c == '/') c = '\\';
    entry.Name = rtl::Utf8ToCp1251(entry.Name);
    entry.FileDate = kDate;
    entry.FileAttributes = static_cast<uint16_t>(archive::faArchive | (file.folder ? archive::faDirectory : 0));
    entry.Mode = 0640;
    entry.PackerName = "packer";
    TMemoryStream source;
    if (!file.data.empty()) source.WriteBuffer(file.data.data(), static_cast<int32_t>(file.data.size()));
    source.SetPosition(0);
    // A folder has no data to pack: it is opened with size 0 and closed with the facts of an empty
    // stream written stored, whatever the archive's method.
    if (file.folder) {
      writer.BeginEntry(entry, 0);
      TMemoryStream nothing;
      writer.EndEntry(archive::WriteEntryData(out, nothing, 0, archive::kMethodStore, key, nullptr, nullptr));
    } else {
      // AddEntry packs the whole source, of the given size, at the writer's method and level.
      writer.AddEntry(entry, source, static_cast<int64_t>(file.data.size()));
    }
  }
  // The archive's bytes are taken only after Finish has completed it.
  writer.Finish();
  return hand_built::Contents(out);
}

// The archive's bytes with its time stamps zeroed: the header's two and each record's packing date.
Bytes WithoutStamps(Bytes bytes) {
  const formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Only the entry list is needed here, and the reader gives it without a key.
  const auto reader = formats::vma::VmaFormat().Open(source, {});
  const auto zero = [&](size_t at, size_t size) { std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), size, 0); };
  // Eight bytes from StampCreated cover both of the header's stamps, which would otherwise make
  // two equal archives compare unequal.
  zero(offsetof(archive::ArchiveHeader, StampCreated), 8);
  // Records follow the header back to back, in the order Entries() gives them.
  size_t record = archive::kArchiveHeaderSize;
  for (const formats::TFormatEntry& e : reader->Entries()) {
    zero(record + offsetof(archive::EntryRecord, PackedDate), 4);
    // For example, an entry with a 9-byte raw name and 500 packed bytes moves the offset on by
    // kRecordSize + 509.
    record += kRecordSize + e.RawName.size() + static_cast<size_t>(e.PackedSize);
  }
  return bytes;
}

formats::TNewEntry NewEntry(const TFile& file) {
  formats::TNewEntry entry;
  entry.Name = file.name;
  entry.Folder = file.folder;
  entry.Modified = 0;  // the file's own date is taken instead
  entry.FileDate = kDate;
  // Only faArchive here; whether an entry is a folder goes through entry.Folder, while
  // ComponentArchive sets faDirectory itself, and the first test expects the same record bytes
  // from both.
  entry.Attributes = archive::faArchive;
  entry.UnixMode = 0640;
  entry.HasUnixMode = true;
  return entry;
}

formats::TWriteOptions Options(uint8_t method, int32_t key, int level) {
  formats::TWriteOptions options;
  options.Method = method;
  options.Key = key;
  options.Level = level;
  // Comment and packer name match those of ComponentArchive, so the headers can compare equal.
  options.Comment = kComment;
  options.PackerName = "packer";
  return options;
}

// kFiles written through the interface: each entry's data packed apart, the last first, then
// every entry appended in order around it.
Bytes InterfaceArchive(const formats::TWriteOptions& options) {
  TMemoryStream out;
  const auto writer = formats::vma::VmaFormat().Create(out, options);
  // One output stream and one set of packing facts per entry, both indexed like kFiles.
  std::vector<TMemoryStream> packed(kFiles.size());
  std::vector<formats::TPackedData> facts(kFiles.size());
  // i-- > 0 runs i from the last index down to 0, so every entry is packed, out of order, before
  // any is begun: PackData must not depend on what the writer has already put in out.
  for (size_t i = kFiles.size(); i-- > 0;) {
    TMemoryStream source;
    if (!kFiles[i].data.empty()) source.WriteBuffer(kFiles[i].data.data(), static_cast<int32_t>(kFiles[i].data.size()));
    source.SetPosition(0);
    // A folder gets no source; the packed bytes go to packed[i], apart from out, and the facts
    // wait for EndEntry.
    facts[i] = writer->PackData(NewEntry(kFiles[i]), kFiles[i].folder ? nullptr : &source, packed[i], nullptr);
  }
  for (size_t i = 0; i < kFiles.size(); ++i) {
    // The entry begins with its unpacked size; the caller then puts the packed bytes into out
    // itself before EndEntry.
    writer->BeginEntry(NewEntry(kFiles[i]), static_cast<int64_t>(kFiles[i].data.size()));
    const Bytes bytes = hand_built::Contents(packed[i]);
    // Entries that packed to nothing write nothing.
    if (!bytes.empty()) out.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    writer->EndEntry(facts[i]);
  }
  writer->Finish();
  return hand_built::Contents(out);
}

TEST(VmaWriter, GivesTheComponentsOwnBytesForEveryMethodLevelAndKey) {
  const struct {
    uint8_t method;
    int32_t key;
    int level;
  } cases[] = {{archive::kMethodBest, 0, 6}, {archive::kMethodBest, 0, 9}, {2, 0, 6}, {archive::kMethodStore, 0, 6},
               {archive::kMethodBest, kKey, 6}, {archive::kMethodStore, kKey, 6}, {1, kKey, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + " key " + std::to_string(c.key) + " level " +
                 std::to_string(c.level));
    // Both sides lose their stamps, so only what the method, level and key decide is compared.
    const Bytes expected = WithoutStamps(ComponentArchive(c.method, c.key, c.level));
    EXPECT_EQ(WithoutStamps(InterfaceArchive(Options(c.method, c.key, c.level))), expected);
  }
}

TEST(VmaWriter, EntriesReadBackWithTheFilesOwnDateOrTheirTimeAsOne) {
  const Bytes bytes = InterfaceArchive(Options(archive::kMethodBest, kKey, 6));
  const formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
  formats::TReadOptions read;
  // Every entry was locked with kKey, so expanding needs it.
  read.Key = kKey;
  const auto reader = formats::vma::VmaFormat().Open(source, read);
  // ASSERT stops the test before Entries() is indexed past its end.
  ASSERT_EQ(reader->Entries().size(), kFiles.size());
  EXPECT_EQ(reader->Facts().Comment, kComment);
  for (size_t i = 0; i < kFiles.size(); ++i) {
    SCOPED_TRACE(kFiles[i].name);
    const formats::TFormatEntry& e = reader->Entries()[i];
    EXPECT_EQ(e.Name, kFiles[i].name);
    EXPECT_EQ(e.FileDate, kDate);
    EXPECT_EQ(e.Kind, kFiles[i].folder ? formats::TEntryKind::Folder : formats::TEntryKind::File);
    // Folders and the empty file are locked too.
    EXPECT_TRUE(e.Locked);
    TMemoryStream expanded;
    reader->Expand(i, expanded);
    EXPECT_EQ(hand_built::Contents(expanded), kFiles[i].data);
  }
  // Without a date of its own, the entry's time is written as its MS-DOS date.
  TMemoryStream out;
  const auto writer = formats::vma::VmaFormat().Create(out, {});
  formats::TNewEntry entry = NewEntry(kFiles[0]);
  // With FileDate cleared, the writer must turn Modified into an MS-DOS date; kDate converted to
  // Unix time and back must come out unchanged.
  entry.FileDate.reset();
  entry.Modified = rtl::FileDateToUnixTime(kDate);
  TMemoryStream data;
  data.WriteBuffer(kFiles[0].data.data(), static_cast<int32_t>(kFiles[0].data.size()));
  data.SetPosition(0);
  // Add packs and appends in one call, unlike the PackData, BeginEntry and EndEntry sequence used
  // above.
  writer->Add(entry, &data);
  writer->Finish();
  const Bytes one = hand_built::Contents(out);
  const formats::TMemorySource oneSource(one.data(), static_cast<int64_t>(one.size()));
  EXPECT_EQ(formats::vma::VmaFormat().Open(oneSource, {})->Entries().at(0).FileDate, kDate);
}

TEST(VmaWriter, ACopiedEntryKeepsItsRecordNameAndStoredBytesAndItsKey) {
  const Bytes original = ComponentArchive(archive::kMethodBest, kKey, 6);
  const formats::TMemorySource source(original.data(), static_cast<int64_t>(original.size()));
  const auto reader = formats::vma::VmaFormat().Open(source, {});  // no key needed to copy
  TMemoryStream out;
  // The new writer has key 0, so a locked copy can only carry the key of the entry it came from.
  const auto writer = formats::vma::VmaFormat().Create(out, Options(archive::kMethodBest, 0, 6));
  for (size_t i = 0; i < reader->Entries().size(); ++i) writer->Copy(*reader, i);
  writer->Finish();
  const Bytes copy = hand_built::Contents(out);
  // The copy must have the same length and, after the header, the same bytes; the header itself is
  // left out of the comparison.
  ASSERT_EQ(copy.size(), original.size());
  EXPECT_TRUE(std::equal(copy.begin() + archive::kArchiveHeaderSize, copy.end(),
                         original.begin() + archive::kArchiveHeaderSize))
      << "the entries are not copied as they were";
  const formats::TMemorySource copySource(copy.data(), static_cast<int64_t>(copy.size()));
  formats::TReadOptions read;
  read.Key = kKey;
  TMemoryStream expanded;
  // Entry 2 is "Папка/два.bin", 70000 bytes packed with kMethodBest under kKey.
  formats::vma::VmaFormat().Open(copySource, read)->Expand(2, expanded);
  EXPECT_EQ(hand_built::Contents(expanded), kFiles[2].data);
  TMemoryStream refused;
  // Without the key, the copied entry cannot be expanded, just as in the original.
  EXPECT_THROW(formats::vma::VmaFormat().Open(copySource, {})->Expand(2, refused), formats::EWrongKey);
}

TEST(VmaWriter, CopiesOnlyEntriesOfItsOwnFormat) {
  TMemoryStream zip;
  const auto zipWriter = formats::zip::ZipFormat().Create(zip, {});
  TMemoryStream data;
  data.WriteBuffer("abc", 3);
  data.SetPosition(0);
  // Only the name comes from the TFile; the data goes through the stream, so "abc" is written.
  zipWriter->Add(NewEntry({"a.txt", {}}), &data);
  zipWriter->Finish();
  const Bytes zipBytes = hand_built::Contents(zip);
  const formats::TMemorySource source(zipBytes.data(), static_cast<int64_t>(zipBytes.size()));
  const auto reader = formats::zip::ZipFormat().Open(source, {});
  TMemoryStream out;
  const auto writer = formats::vma::VmaFormat().Create(out, {});
  // An entry from a zip reader is refused rather than copied as stored bytes.
  EXPECT_THROW(writer->Copy(*reader, 0), formats::EEntryRefused);
}

TEST(VmaWriter, KeepsTheFormatsRulesOfNamesAndSize) {
  const formats::TFormat& vma = formats::vma::VmaFormat();
  const struct {
    const char* a;
    const char* b;
    int sign;
  } comparisons[] = {  // the last two: "Я" and "я", "яма" twice (UTF-8)
      {"dir/File.TXT", "DIR/file.txt", 0}, {"a", "B", -1}, {"b", "A", 1}, {"ab", "AB", 0},
                     {"a", "ab", -1},                     {"\xD0\xAF", "\xD1\x8F", -1},  {"\xD1\x8F\xD0\xBC\xD0\xB0", "\xD1\x8F\xD0\xBC\xD0\xB0", 0}};
  // Case is ignored only for A-Z: "Я" against "я" is expected to give -1, not 0, and a name that
  // is a prefix of another sorts first.
  for (const auto& c : comparisons) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int result = vma.CompareNames(c.a, c.b);
    // Only the sign counts: a result of -32 gives 0 - 1 = -1, and a result of 5 gives 1 - 0 = 1.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
  const struct {
    const char* name;
    bool fits;
  } names[] = {  // "Папка/файл.txt", "№ «1»", "日本.txt" and a broken sequence (UTF-8)
      {"plain.txt", true},
      {"\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.txt", true},
      {"\xE2\x84\x96 \xC2\xAB""1\xC2\xBB", true},
      {"\xE6\x97\xA5\xE6\x9C\xAC.txt", false}, {"\xC3\x28", false}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.name);
    // An empty NameFault means the name fits; "日本.txt" has no Windows-1251 form and the broken
    // sequence is no valid UTF-8, so both get a fault.
    EXPECT_EQ(vma.NameFault(n.name, {}).empty(), n.fits);
  }
  TMemoryStream out;
  const auto writer = vma.Create(out, {});
  // int64_t{1} << 31 is 2147483648, one more than the largest int32_t, and BeginEntry must throw
  // for it.
  EXPECT_THROW(writer->BeginEntry(NewEntry({"huge", {}}), int64_t{1} << 31), rtl::Exception);
}

}  // namespace
