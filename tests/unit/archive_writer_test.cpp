// The archive writer: every method with and without keys read back through TCompress, the fields
// of what it writes (checked on the raw bytes), scrambling, the fall-back to storing, method 3
// through the application's handlers, and the format's size limits.
#include "archive/archive_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "archive/archive_errors.h"
#include "archive/crc32.h"
#include "archive/entry_note.h"
#include "archive/entry_walk.h"
#include "hand_built_archive.h"
#include "rtl/dos_datetime.h"

using namespace codecs;
using namespace archive;
using namespace rtl;

namespace {

using hand_built::Bytes;
using hand_built::Get32;

// A fixed seed makes every call with the same size give the same bytes, so later tests can compare
// TextLike(30000) with what was packed earlier. The last word is cut so that the result is exactly
// size bytes.
Bytes TextLike(size_t size) {
  static const char* words[] = {"archive ", "entry ", "method ", "Vellamix ", "packed\r\n", "data ", "the "};
  Bytes out;
  std::mt19937 rng(7);
  while (out.size() < size) {
    const char* w = words[rng() % 7];
    out.insert(out.end(), w, w + std::char_traits<char>::length(w));
  }
  out.resize(size);
  return out;
}

// Each byte is the low byte of one draw from a generator seeded with seed. The tests expect such
// data not to shrink under any codec.
Bytes Random(size_t size, unsigned seed) {
  Bytes out(size);
  std::mt19937 rng(seed);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

// The methods hold what AddEntry returned for each entry, which can differ from the method asked
// for.
struct Written {
  Bytes archive;
  std::vector<uint8_t> methods;  // method each entry was stored with
};

// Writes the given entries with one method and key into a fresh archive.
Written Write(uint8_t method, int32_t key, const std::vector<std::pair<std::string, Bytes>>& files,
              const std::string& comment = "", int method4Level = kMethod4DefaultLevel) {
  TCompress compress;
  compress.Key = key;
  compress.SetComment(comment);
  TMemoryStream out;
  TArchiveWriter writer(compress, out, method, method4Level);
  Written w;
  for (const auto& [name, data] : files) {
    TMemoryStream source;
    hand_built::Load(source, data);
    TNewEntry entry;
    entry.Name = name;
    // Date, attributes, packer, organization, note "n" and mode 0640 are the same for every entry,
    // so the tests know the record fields to expect.
    entry.FileDate = 0x5A2B6C3D;
    entry.FileAttributes = 0x21;
    entry.PackerName = "Иван";
    entry.PackerOrganization = "Quistarel";
    entry.EntryNote = "n";
    entry.Mode = 0640;
    // The check after this call requires AddEntry to consume exactly the announced number of bytes
    // from source.
    w.methods.push_back(writer.AddEntry(entry, source, static_cast<int64_t>(data.size())));
    EXPECT_EQ(source.Position(), static_cast<int64_t>(data.size()));
  }
  writer.Finish();
  EXPECT_EQ(out.Position(), out.Size());
  w.archive = hand_built::Contents(out);
  return w;
}

// Locked entries expand only when key matches the writer's key; otherwise TCompress raises
// EInvalidKey, as several tests expect.
Bytes ExpandNamed(const Bytes& archive, const std::string& name, int32_t key) {
  TCompress compress;
  compress.Key = key;
  TMemoryStream source, dest;
  hand_built::Load(source, archive);
  compress.ExpandEntry(source, dest, name);
  return hand_built::Contents(dest);
}

// One entry's record fields read straight from the bytes.
struct RawEntry {
  std::string name;
  int32_t expandedSize, compressedSize, checkSum, keyMode, fileDate;
  uint8_t method;
  uint16_t attributes;
  // The offset of the entry's first stored byte, right after its name.
  size_t dataOffset;
};

// Entries start after the 800-byte header. Each is an 804-byte record, then NameLength name bytes,
// then CompressedSize stored bytes. Fields are read little-endian at record offsets 0 (name
// length), 260, 264, 268, 272, 276, 280 and 284. For example, with one entry named "\a" holding 5
// stored bytes, the name is at 1604, the data at 1606, and the walk ends at 1611.
std::vector<RawEntry> WalkRaw(const Bytes& a) {
  std::vector<RawEntry> out;
  size_t at = 800;
  // The loop stops once less than a whole record remains, and the check after it fails if any
  // bytes are left over.
  while (at + 804 <= a.size()) {
    RawEntry e;
    const int16_t nameLength = static_cast<int16_t>(a[at] | a[at + 1] << 8);
    e.fileDate = static_cast<int32_t>(Get32(&a[at + 260]));
    e.attributes = static_cast<uint16_t>(a[at + 264] | a[at + 265] << 8);
    e.expandedSize = static_cast<int32_t>(Get32(&a[at + 268]));
    e.compressedSize = static_cast<int32_t>(Get32(&a[at + 272]));
    e.method = a[at + 276];
    e.checkSum = static_cast<int32_t>(Get32(&a[at + 280]));
    e.keyMode = static_cast<int32_t>(Get32(&a[at + 284]));
    e.name.assign(a.begin() + static_cast<long>(at + 804), a.begin() + static_cast<long>(at + 804 + nameLength));
    e.dataOffset = at + 804 + static_cast<size_t>(nameLength);
    out.push_back(e);
    at = e.dataOffset + static_cast<size_t>(e.compressedSize);
  }
  EXPECT_EQ(at, a.size()) << "entries must end exactly at the archive's end";
  return out;
}

// The parameters are (method, key); the instantiation crosses methods 0, 1, 2 and 4 with keys 0,
// positive and negative, 12 cases in all.
class RoundTrip : public ::testing::TestWithParam<std::tuple<int, int32_t>> {};

TEST_P(RoundTrip, EveryEntryExpandsBackAndCarriesItsKeyRules) {
  const uint8_t method = static_cast<uint8_t>(std::get<0>(GetParam()));
  const int32_t key = std::get<1>(GetParam());
  // The five files are an empty one, short text, long text, random bytes and a long run of one
  // byte under a non-ASCII path.
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"\\empty", {}},
      {"\\small.txt", TextLike(100)},
      {"\\dir\\big.txt", TextLike(100000)},
      {"\\random.bin", Random(20000, 1)},
      {"\\Папка\\один.bin", Bytes(30000, 0x41)},
  };
  const Written w = Write(method, key, files, "comment");
  const std::vector<RawEntry> raw = WalkRaw(w.archive);
  ASSERT_EQ(raw.size(), files.size());

  // Header.
  EXPECT_EQ(std::string(w.archive.begin() + 3, w.archive.begin() + 8), std::string(kMethodTable[method]));
  // The total at header offset 8 is the sum of the expanded sizes. The key-mode field at 276 is 2
  // only for a positive key, so -5 writes the archive as open.
  int32_t total = 0;
  for (const auto& f : files) total += static_cast<int32_t>(f.second.size());
  EXPECT_EQ(static_cast<int32_t>(Get32(&w.archive[8])), total);
  EXPECT_EQ(static_cast<int32_t>(Get32(&w.archive[276])), key > 0 ? 2 : 0);

  for (size_t i = 0; i < files.size(); ++i) {
    const Bytes& data = files[i].second;
    const RawEntry& e = raw[i];
    SCOPED_TRACE(files[i].first);
    EXPECT_EQ(e.name, files[i].first);
    EXPECT_EQ(e.method, w.methods[i]);
    EXPECT_EQ(e.expandedSize, static_cast<int32_t>(data.size()));
    // Random data cannot be made smaller: stored instead, and with a key as a locked literal
    // stream of method 1, since a stored entry cannot be locked.
    const bool locked = key > 0;
    // Method 0, or random data under a codec, ends up as method 0 without a key and as method 1
    // with one.
    if ((method != 0 && files[i].first == "\\random.bin") || method == 0) {
      EXPECT_EQ(e.method, locked ? 1 : 0);
    }
    // Long runs shrink under every codec; text under the dictionary coders.
    const bool shrinks = i == 4 || (i == 2 && method != 1);
    if (method != 0 && shrinks) {
      EXPECT_EQ(e.method, method);
      EXPECT_LT(e.compressedSize, static_cast<int32_t>(data.size()));
    }
    EXPECT_EQ(e.keyMode, locked ? 2 : 0);
    const uint32_t sum = hand_built::ByteSum(data);
    // The stored sum is the byte sum of the expanded data, plus the key taken as unsigned when the
    // entry is locked.
    EXPECT_EQ(static_cast<uint32_t>(e.checkSum), locked ? sum + static_cast<uint32_t>(key) : sum);
    EXPECT_EQ(ExpandNamed(w.archive, files[i].first, key), data);
    // The note: the caller's, then the CRC-32 of the data, of the record and name, and the mode.
    EntryRecord record;
    // The record is found by stepping back from the data over the name and one record size.
    std::memcpy(&record, &w.archive[e.dataOffset - e.name.size() - kEntryRecordSize], kEntryRecordSize);
    const std::string noteText = GetShortText(record.EntryNote);
    // rfind from position 0 returning 0 means the note begins with the caller's "n", a space and
    // the CRC field.
    EXPECT_EQ(noteText.rfind("n crc32=", 0), 0u) << noteText;
    const TEntryNote note = ReadEntryNote(noteText);
    TCrc32 crc;
    crc.Add(data.data(), data.size());
    EXPECT_EQ(note.Crc32, crc.Value());
    EXPECT_EQ(note.Record, RecordCrc32(record, e.name));
    EXPECT_EQ(note.Mode, 0640u);
    if (locked) {
      EXPECT_THROW(ExpandNamed(w.archive, files[i].first, 0), EInvalidKey);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MethodsAndKeys, RoundTrip,
                         ::testing::Combine(::testing::Values(0, 1, 2, 4),
                                            ::testing::Values(0, 0x01020304, -5)));

// Key 0x00AB0000 has bytes 00, 00, AB, 00 from the least significant first. So open and locked
// data of equal size differ only by 0xAB at every byte with i % 4 == 2, counted from the entry's
// first stored byte, for each codec.
TEST(ArchiveWriter, PositiveKeyScramblesTheStoredBytesOfCodecEntries) {
  const int32_t key = 0x00AB0000;  // only the third key byte is nonzero
  const Bytes data = TextLike(50000);
  for (uint8_t method : {1, 2, 4}) {
    const Written open = Write(method, 0, {{"\\a", data}});
    const Written locked = Write(method, key, {{"\\a", data}});
    const RawEntry o = WalkRaw(open.archive)[0];
    const RawEntry l = WalkRaw(locked.archive)[0];
    ASSERT_EQ(o.compressedSize, l.compressedSize);
    for (int32_t i = 0; i < o.compressedSize; ++i) {
      const uint8_t x = open.archive[o.dataOffset + static_cast<size_t>(i)] ^
                        locked.archive[l.dataOffset + static_cast<size_t>(i)];
      ASSERT_EQ(x, i % 4 == 2 ? 0xAB : 0) << "method " << int(method) << " byte " << i;
    }
  }
}

TEST(ArchiveWriter, DataStoredUnderAKeyBecomesAScrambledLiteralStream) {
  // Every byte stands for itself, the marker 0x94 as 0x94 0x00; then the stream is XORed with the
  // key bytes, least significant first, from the entry's first stored byte.
  const int32_t key = 0x44332211;
  const Bytes data = {0x94, 0x41, 0x94, 0x94, 0x00};
  // Each 0x94 in the data becomes 94 00 and the other bytes stay as they are, which turns the five
  // data bytes into these eight.
  const Bytes stream = {0x94, 0x00, 0x41, 0x94, 0x00, 0x94, 0x00, 0x00};
  const Written w = Write(0, key, {{"\\a", data}});
  const RawEntry e = WalkRaw(w.archive)[0];
  EXPECT_EQ(e.method, 1);
  EXPECT_EQ(e.keyMode, 2);
  ASSERT_EQ(e.compressedSize, static_cast<int32_t>(stream.size()));
  for (size_t i = 0; i < stream.size(); ++i)
    EXPECT_EQ(w.archive[e.dataOffset + i], stream[i] ^ static_cast<uint8_t>(key >> (8 * (i % 4)))) << i;
  EXPECT_EQ(ExpandNamed(w.archive, "\\a", key), data);
  EXPECT_THROW(ExpandNamed(w.archive, "\\a", 0), EInvalidKey);
}

TEST(ArchiveWriter, CopiedEntriesKeepTheirRecordNameAndStoredBytes) {
  const Written first = Write(4, 777, {{"\\one", TextLike(30000)}, {"\\two", Random(5000, 4)}});
  const std::vector<RawEntry> raw = WalkRaw(first.archive);
  TCompress compress;
  TMemoryStream out, source, added;
  hand_built::Load(source, first.archive);
  hand_built::Load(added, TextLike(100));
  TArchiveWriter writer(compress, out, 2);
  // Position 800 is the first record, right after the header, where ReadEntryRecord expects to
  // start.
  source.SetPosition(800);
  EntryRecord record;
  std::string name;
  ASSERT_TRUE(ReadEntryRecord(source, record, name));
  // The entry is copied from a method-4 archive locked with key 777 into a writer set up for
  // method 2 without a key; the copy must not repack it.
  writer.CopyEntry(record, name, source);
  writer.AddEntry({"\\three"}, added, 100);
  writer.Finish();
  const Bytes copy = hand_built::Contents(out);
  const size_t firstEntryEnd = raw[0].dataOffset + static_cast<size_t>(raw[0].compressedSize);
  // From the first record through the end of its data, the copy is identical to the source.
  EXPECT_TRUE(std::equal(first.archive.begin() + 800, first.archive.begin() + static_cast<long>(firstEntryEnd),
                         copy.begin() + 800));
  // The header total counts the copied entry's expanded size as well: 30000 + 100.
  EXPECT_EQ(static_cast<int32_t>(Get32(&copy[8])), 30000 + 100);
  // The copied entry still needs key 777, while the newly added one opens with key 0.
  EXPECT_EQ(ExpandNamed(copy, "\\one", 777), TextLike(30000));
  EXPECT_EQ(ExpandNamed(copy, "\\three", 0), TextLike(100));
}

TEST(ArchiveWriter, WrongKeyIsRefused) {
  const Bytes data = TextLike(20000);
  for (uint8_t method : {1, 2, 4}) {
    const Written w = Write(method, 1234567, {{"\\a", data}});
    EXPECT_THROW(ExpandNamed(w.archive, "\\a", 7654321), EInvalidKey) << int(method);
  }
}

TEST(ArchiveWriter, RecordFieldsAndHeaderAsWritten) {
  // Taken before writing, so the entry's PackedDate must not be earlier than this.
  const int32_t before = NowFileDate();
  const Written w = Write(0, 0, {{"\\x.txt", Bytes{1, 2, 3}}}, "Комментарий");
  TCompress compress;
  TMemoryStream source;
  hand_built::Load(source, w.archive);
  TStringList list;
  compress.ListEntries(source, list);
  ASSERT_EQ(list.Count(), 1);
  const auto* info = dynamic_cast<const TCompressedFileInfo*>(list.Objects(0));
  // The caller's note comes first, the checks after it.
  EXPECT_EQ(info->EntryNote, "n " + EntryNoteText("", {0x55bc801du, ReadEntryNote(info->EntryNote).Record, 0640u}));
  EXPECT_EQ(info->FileDate, 0x5A2B6C3D);
  EXPECT_EQ(info->FileAttributes, 0x21);
  EXPECT_EQ(info->PackerName, "Иван");
  EXPECT_EQ(info->PackerOrganization, "Quistarel");
  EXPECT_GE(static_cast<uint32_t>(info->PackedDate), static_cast<uint32_t>(before));
  // The first record starts right after the 800-byte header.
  EXPECT_EQ(info->RecordOffset, 800);
  EXPECT_EQ(compress.Comment(), "Комментарий");
  EXPECT_EQ(compress.UserName(), "");
  EXPECT_EQ(w.archive[12], 1);
  // After a single write, the two 32-bit fields at 792 and 796 hold the same value.
  EXPECT_EQ(Get32(&w.archive[792]), Get32(&w.archive[796]));
}

TEST(ArchiveWriter, ArchiveMayStartInsideALargerStream) {
  TCompress compress;
  TMemoryStream out;
  out.WriteBuffer("prefix", 6);
  TArchiveWriter writer(compress, out, 1);
  TMemoryStream source;
  hand_built::Load(source, TextLike(5000));
  writer.AddEntry({"\\a"}, source, 5000);
  writer.Finish();
  // The archive was written from position 6, and expanding from position 6 finds the entry. So an
  // archive need not start at the beginning of its stream.
  out.SetPosition(6);
  TMemoryStream dest;
  compress.ExpandEntry(out, dest, "\\a");
  EXPECT_EQ(hand_built::Contents(dest), TextLike(5000));
}

TEST(ArchiveWriter, ProgressIsReportedWhilePacking) {
  TCompress compress;
  std::vector<int32_t> seen;
  compress.OnShowProgress = [&](int32_t& percent) { seen.push_back(percent); };
  TMemoryStream out, source;
  hand_built::Load(source, TextLike(3 * 8192));
  TArchiveWriter writer(compress, out, 2);
  writer.AddEntry({"\\a"}, source, 3 * 8192);
  // Percentages are truncated: 8192 * 100 / 24576 = 33.3 gives 33, 16384 gives 66, and 24576 gives
  // 100.
  EXPECT_EQ(seen, (std::vector<int32_t>{33, 66, 100}));
}

// Counts the calls of the component's yield hook.
// The stored data of every entry, in order.
std::vector<Bytes> StoredData(const Bytes& archive) {
  std::vector<Bytes> out;
  // Only the stored bytes are compared, so header and record fields that depend on the time of
  // writing do not affect the comparison.
  for (const RawEntry& e : WalkRaw(archive))
    out.emplace_back(archive.begin() + static_cast<long>(e.dataOffset),
                     archive.begin() + static_cast<long>(e.dataOffset + static_cast<size_t>(e.compressedSize)));
  return out;
}

TEST(ArchiveWriter, TheLevelReachesMethods4And2AndMethod1IgnoresIt) {
  const std::vector<std::pair<std::string, Bytes>> files = {{"\\a.txt", TextLike(200000)},
                                                            {"\\b.bin", Random(5000, 3)}};
  for (const uint8_t method : {1, 2, 4}) {
    for (const int32_t key : {0, 0x1234}) {
      // The default-level write is the reference, or "classic", data.
      const std::vector<Bytes> classic = StoredData(Write(method, key, files).archive);
      std::vector<size_t> textSizes;
      for (const int level : {kMethod4FastestLevel, kMethod4DefaultLevel, kMethod4SmallestLevel}) {
        const Written w = Write(method, key, files, "", level);
        for (const auto& [name, data] : files)
          EXPECT_EQ(ExpandNamed(w.archive, name, key), data) << "method " << int{method} << ", level " << level;
        const std::vector<Bytes> stored = StoredData(w.archive);
        ASSERT_EQ(stored.size(), files.size());
        textSizes.push_back(stored[0].size());
        // Method 1 ignores the level altogether, and the default level must reproduce the
        // reference bytes under every codec.
        if (method == 1 || level == kMethod4DefaultLevel) {
          EXPECT_EQ(stored, classic) << "method " << int{method} << ", level " << level << " must write the classic data";
        }
      }
      // textSizes holds the fastest, default and smallest levels in that order; only the
      // dictionary coders must show the difference.
      if (method != 1) {
        EXPECT_LT(textSizes[2], textSizes[1]) << "level 9 must pack the text smaller than level 6";
        EXPECT_GE(textSizes[0], textSizes[1]) << "level 1 must not pack the text smaller than level 6";
      }
    }
  }
}

// The hook is set to CountYield or to nullptr, so the calls are counted in a global that is reset
// before each run.
int yieldCalls = 0;
void CountYield() { ++yieldCalls; }

TEST(ArchiveWriter, TheComponentsYieldHookReachesEveryCodecRunAndNullptrSilencesIt) {
  for (const uint8_t method : {2, 4}) {
    for (const bool hooked : {true, false}) {
      TCompress compress;
      compress.OnYield = hooked ? CountYield : nullptr;
      TMemoryStream out, source;
      hand_built::Load(source, TextLike(3 * 8192));
      yieldCalls = 0;
      {
        TArchiveWriter writer(compress, out, method);
        writer.AddEntry({"\\a"}, source, 3 * 8192);
        writer.Finish();
      }
      // Three blocks read; the stream, shorter than one block, is written once at the end.
      EXPECT_EQ(yieldCalls, hooked ? 3 : 0) << "packing, method " << int{method};
      yieldCalls = 0;
      TMemoryStream dest;
      // After Finish, out stands at its end, and the archive starts at position 0.
      out.SetPosition(0);
      compress.ExpandEntry(out, dest, "\\a");
      // One block read; three blocks written, two of them before the end.
      EXPECT_EQ(yieldCalls, hooked ? 3 : 0) << "expanding, method " << int{method};
      EXPECT_EQ(hand_built::Contents(dest), TextLike(3 * 8192));
    }
  }
}

// Method 3: a handler pair that stores the bytes reversed, behind an identifier of its own.
void ReverseInto(TStream& dest, TStream& source, int32_t& outputSize, int32_t& checkSum) {
  // Reads the source to its end, writes the bytes reversed and reports their count and byte sum.
  // Empty input writes nothing and reports 0 and 0.
  Bytes in;
  uint8_t b;
  while (source.Read(&b, 1) == 1) in.push_back(b);
  std::reverse(in.begin(), in.end());
  if (!in.empty()) dest.WriteBuffer(in.data(), static_cast<int32_t>(in.size()));
  outputSize = static_cast<int32_t>(in.size());
  checkSum = static_cast<int32_t>(hand_built::ByteSum(in));
}

TEST(ArchiveWriter, Method3GoesThroughOnCompressAndReadsBackThroughOnExpand) {
  for (int32_t key : {0, 99}) {
    TCompress compress;
    compress.Key = key;
    compress.OnCompress = [](TStream& dest, TStream& source, std::string& id, int32_t& outputSize, int32_t& checkSum) {
      id = "$rev!";
      ReverseInto(dest, source, outputSize, checkSum);
    };
    TMemoryStream out, source;
    hand_built::Load(source, Bytes{1, 2, 3, 4, 5, 6});
    TArchiveWriter writer(compress, out, 3);
    // The handler reads to the end of what it is given, yet source stops at 4, so the writer hands
    // it only the entry's bytes.
    EXPECT_EQ(writer.AddEntry({"\\a"}, source, 4), 3);  // only the entry's 4 bytes are handed over
    EXPECT_EQ(source.Position(), 4);
    writer.AddEntry({"\\b"}, source, 2);
    writer.Finish();
    const Bytes archive = hand_built::Contents(out);
    // The handler's identifier replaces the method's own at header bytes 3 to 7.
    EXPECT_EQ(std::string(archive.begin() + 3, archive.begin() + 8), "$rev!");
    const std::vector<RawEntry> raw = WalkRaw(archive);
    // With a key, a method-3 entry gets key mode 1, where the codecs' entries get 2.
    EXPECT_EQ(raw[0].keyMode, key > 0 ? 1 : 0);  // locked, never scrambled
    // The reversed data 4, 3, 2, 1 sums to 10, and the key is added to it.
    EXPECT_EQ(static_cast<uint32_t>(raw[0].checkSum), 10u + static_cast<uint32_t>(key));

    TCompress reader;
    reader.Key = key;
    reader.OnRecognize = [](const std::string& id, bool& ok) { ok = id == "$rev!"; };
    reader.OnExpand = [](TStream& dest, TStream& source, int32_t, int32_t, const std::string&, int32_t& checkSum) {
      int32_t ignored = 0;
      ReverseInto(dest, source, ignored, checkSum);
    };
    TMemoryStream whole, dest;
    // Only the bytes up to the end of the first entry's 4 stored bytes are loaded, so expanding it
    // needs nothing past its own data.
    hand_built::Load(whole, Bytes(archive.begin(), archive.begin() + static_cast<long>(raw[0].dataOffset + 4)));
    reader.ExpandEntry(whole, dest, "\\a");
    EXPECT_EQ(hand_built::Contents(dest), (Bytes{1, 2, 3, 4}));
  }
}

TEST(ArchiveWriter, Method3WithoutAHandlerOrWithAWrongCountIsRefused) {
  TCompress compress;
  TMemoryStream out, source;
  hand_built::Load(source, Bytes{1, 2});
  TArchiveWriter writer(compress, out, 3);
  // Method 3 with no OnCompress handler is refused.
  EXPECT_THROW(writer.AddEntry({"\\a"}, source, 2), Exception);
  compress.OnCompress = [](TStream& dest, TStream&, std::string&, int32_t& outputSize, int32_t&) {
    dest.WriteBuffer("x", 1);
    outputSize = 2;
  };
  // The position is reset so that the second call sees the same two bytes. That call's handler
  // writes 1 byte but reports 2, and the mismatch is refused.
  source.SetPosition(0);
  EXPECT_THROW(writer.AddEntry({"\\a"}, source, 2), Exception);
}

TEST(ArchiveWriter, SizesTheFormatCannotHoldAreRefused) {
  TCompress compress;
  TMemoryStream out, source;
  hand_built::Load(source, Bytes(10, 1));
  // Method 5 lies beyond the method table and is refused when the writer is built.
  EXPECT_THROW(TArchiveWriter(compress, out, 5), Exception);
  TArchiveWriter writer(compress, out, 0);
  // A name of 32768 characters is refused and one of 32767 is accepted, the limit of a signed
  // 16-bit name length.
  EXPECT_THROW(writer.AddEntry({std::string(32768, 'a')}, source, 10), Exception);
  // A size of 2^31 does not fit the record's 32-bit signed size fields.
  EXPECT_THROW(writer.AddEntry({"\\a"}, source, int64_t{1} << 31), Exception);
  writer.AddEntry({std::string(32767, 'a')}, source, 10);
  EXPECT_EQ(source.Position(), 10);
  EXPECT_EQ(writer.TotalSize(), 10);
  // A source that ends before its announced size is a read error, not a short entry.
  source.SetPosition(5);
  // From position 5, only 5 of the 10 announced bytes remain.
  EXPECT_THROW(writer.AddEntry({"\\b"}, source, 10), EReadError);
}

}  // namespace
