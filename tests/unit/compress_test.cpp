// TCompress on archives built by hand: header checks, listing, expansion by name, keys and
// checksums, method 3 through the application's handler, damaged records and the properties.
#include "archive/compress.h"

#include <gtest/gtest.h>

#include <cstring>

#include "archive/archive_errors.h"
#include "hand_built_archive.h"
#include "rtl/dos_datetime.h"
#include "tests/support/codec_inputs.h"
#include "tests/support/codec_round_trip.h"

using namespace codecs;
using namespace archive;
using namespace rtl;

namespace {

using hand_built::Bytes;
using hand_built::Entry;
using hand_built::Header;

// Gives the entry the byte sum of its data as its checksum, so an entry that is copied as it
// stands passes the sum check. Every other field keeps its Entry default until a test sets it.
Entry StoredEntry(const std::string& name, const Bytes& data) {
  Entry e;
  e.name = name;
  e.data = data;
  e.checkSum = static_cast<int32_t>(hand_built::ByteSum(data));
  return e;
}

// A negative expandedSize stands for "same as the data", so the data length is counted instead.
// For example, entries with expandedSize 35840 and a 10-byte entry left negative total 35850.
int32_t TotalOf(const std::vector<Entry>& entries) {
  int32_t total = 0;
  for (const Entry& e : entries) total += e.expandedSize >= 0 ? e.expandedSize : static_cast<int32_t>(e.data.size());
  return total;
}

// An archive in a memory stream, with its expansion into a second one.
class CompressTest : public ::testing::Test {
 protected:
  // A zero totalSize is replaced by the sum of every entry, so expansion never stops early. A test
  // that wants expansion to stop sooner sets its own nonzero total.
  void Build(const std::vector<Entry>& entries, Header header = {}) {
    if (header.totalSize == 0) header.totalSize = TotalOf(entries);
    hand_built::Load(source, hand_built::ArchiveBytes(header, entries));
  }
  // dest is cleared so the result holds only this expansion. source is not rewound, so callers
  // call SetPosition(0) between expansions.
  Bytes Expand(const std::string& name) {
    dest.Clear();
    compress.ExpandEntry(source, dest, name);
    return hand_built::Contents(dest);
  }

  // One component serves every step of a test, so Key, handlers and comment set earlier stay in
  // force.
  TCompress compress;
  TMemoryStream source;
  TMemoryStream dest;
};

// --- Header ---

TEST_F(CompressTest, HeaderRejectionsAndTheirMessages) {
  Header badType;
  badType.archiveType = 0;
  Bytes badSignature = hand_built::HeaderBytes({});
  // A built header begins 0x73 0x74 0x1A (see the layout test below). Changing the third byte
  // breaks the signature, which must give the plain EInvalidHeader rather than a subclass.
  badSignature[2] = 0x1B;
  Header upper;
  // This id is the table's lower-case one in upper case. With no OnRecognize handler set, it is
  // unknown.
  upper.compressId = "$BEST";

  ArchiveHeader header;
  std::string id;
  hand_built::Load(source, badSignature);
  EXPECT_THROW(compress.ReadArchiveHeader(source, header, id), EInvalidHeader);
  hand_built::Load(source, hand_built::HeaderBytes(badType));
  // try/catch is used instead of EXPECT_THROW so that the exact subclass and its message are both
  // checked.
  try {
    compress.ReadArchiveHeader(source, header, id);
    FAIL();
  } catch (const EInvalidHeaderArchiveType& e) {
    EXPECT_STREQ(e.what(), "Archive type must be caMulti");
  }
  hand_built::Load(source, hand_built::HeaderBytes(upper));
  try {
    compress.ReadArchiveHeader(source, header, id);
    FAIL();
  } catch (const EUnrecognizedCompressionMethod& e) {
    EXPECT_EQ(std::string(e.what()), "Неизвестный метод сжатия: '$BEST'.");
  }
}

TEST_F(CompressTest, OnRecognizeAcceptsForeignIdentifiersAsMethod3) {
  std::string asked;
  // The handler records the id it was asked about and accepts only "$BEST". Any id it accepts maps
  // to method 3.
  compress.OnRecognize = [&](const std::string& id, bool& recognized) {
    asked = id;
    recognized = id == "$BEST";
  };
  EXPECT_EQ(compress.LookupMethod("$BEST"), 3);
  EXPECT_EQ(asked, "$BEST");
  EXPECT_EQ(compress.LookupMethod("$good"), 2);  // the table comes first
  // The handler answers false here, so the lookup fails as it would with no handler.
  EXPECT_THROW(compress.LookupMethod("$zzzz"), EUnrecognizedCompressionMethod);
}

TEST_F(CompressTest, HeaderReadSetsCommentWithoutTheEvent) {
  int fired = 0;
  // Counts the comment events, so the test can show that reading a header sets the comment without
  // firing one.
  compress.OnUpdateComment = [&](TObject*) { ++fired; };
  Header h;
  h.comment = "Комментарий";
  h.compressId = "$best";
  hand_built::Load(source, hand_built::HeaderBytes(h));
  ArchiveHeader header;
  // id starts with other text to show that the read replaces it with the header's id.
  std::string id = "xy";
  compress.ReadArchiveHeader(source, header, id);
  EXPECT_EQ(id, "$best");
  EXPECT_EQ(compress.Comment(), "Комментарий");
  EXPECT_EQ(fired, 0);
  // The header is 800 bytes, and a successful read leaves the stream just past it.
  EXPECT_EQ(source.Position(), 800);
}

TEST_F(CompressTest, ShortStreamGetsAFreshHeaderAndIsNotRead) {
  // 799 bytes is one short of a header. Instead of reading, ReadArchiveHeader builds a fresh
  // header from the given id and the current comment, and leaves the position at 0.
  hand_built::Load(source, Bytes(799, 0x11));
  compress.SetComment("c");
  ArchiveHeader header;
  // Zeroed first, so the checks below prove that each field was written.
  std::memset(&header, 0, sizeof header);
  std::string id = "$fast";
  compress.ReadArchiveHeader(source, header, id);
  EXPECT_EQ(source.Position(), 0);
  EXPECT_TRUE(HasArchiveSignature(header));
  EXPECT_EQ(GetCompressID(header), "$fast");
  EXPECT_EQ(header.TotalSize, 0);
  EXPECT_EQ(header.ArchiveType, caMulti);
  EXPECT_EQ(GetShortText(header.Comment), "c");
}

TEST_F(CompressTest, BuildArchiveHeaderFillsFieldsAndLeavesPadding) {
  ArchiveHeader header;
  // 0xCC marks every byte BuildArchiveHeader leaves alone, so its layout can be read back by
  // offset.
  std::memset(&header, 0xCC, sizeof header);
  compress.SetComment("hello");
  const struct {
    int32_t key;
    int32_t keyMode;
  } cases[] = {{0, 0}, {-5, 0}, {1, 2}, {0x7FFFFFFF, 2}};
  for (const auto& c : cases) {
    compress.Key = c.key;
    // The date is read before and after the build. If the clock steps during the call, the
    // header's date still equals one of the two readings.
    const int32_t before = NowFileDate();
    compress.BuildArchiveHeader(header, "$good", 1234, caMulti);
    const int32_t after = NowFileDate();
    Bytes raw(reinterpret_cast<uint8_t*>(&header), reinterpret_cast<uint8_t*>(&header) + sizeof header);
    EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 8), (Bytes{0x73, 0x74, 0x1A, '$', 'g', 'o', 'o', 'd'}));
    EXPECT_EQ(hand_built::Get32(&raw[8]), 1234u);
    // Byte 12 is the archive type written for caMulti. Byte 13 is the comment length, 5 for
    // "hello", followed by only that many text bytes.
    EXPECT_EQ(raw[12], 1);
    EXPECT_EQ(raw[13], 5);
    EXPECT_EQ(std::string(raw.begin() + 14, raw.begin() + 19), "hello");
    EXPECT_EQ(raw[19], 0xCC);  // text tail untouched
    EXPECT_EQ(Bytes(raw.begin() + 269, raw.begin() + 272), Bytes(3, 0xCC));
    // Bytes 272–275 are zero, bytes 276–279 hold the key mode, and bytes 792 and 796 both hold the
    // creation date.
    EXPECT_EQ(hand_built::Get32(&raw[272]), 0u);
    EXPECT_EQ(static_cast<int32_t>(hand_built::Get32(&raw[276])), c.keyMode) << c.key;
    EXPECT_EQ(raw[280], 0);
    EXPECT_EQ(raw[281], 0xCC);
    EXPECT_EQ(raw[536], 0);
    const int32_t created = static_cast<int32_t>(hand_built::Get32(&raw[792]));
    EXPECT_EQ(created, static_cast<int32_t>(hand_built::Get32(&raw[796])));
    EXPECT_TRUE(created == before || created == after);
  }
}

// --- Listing ---

TEST_F(CompressTest, ListEntriesFillsTheInformationOfEveryEntry) {
  // Key mode 2 makes this entry Locked. Entry c's mode of -1 leaves it unlocked, so only some
  // values count as locking.
  Entry a = StoredEntry("\\unsetup.exe", Bytes{1, 2, 3});
  a.note = "note";
  a.keyMode = 2;
  a.method = 4;
  a.expandedSize = 35840;
  a.attributes = 0x21;
  // A zero name length must list as an empty string, not end the walk.
  Entry b = StoredEntry("", Bytes(10, 9));  // NameLength 0: an empty name
  Entry c = StoredEntry("\\Папка\\файл.txt", Bytes{});
  c.keyMode = -1;
  Header h;
  h.userName = "user";
  h.orgName = "org";
  h.comment = "cmt";
  Build({a, b, c}, h);

  TStringList list;
  // A pre-existing item shows that ListEntries appends to the list instead of clearing it.
  list.Add("kept");
  compress.ListEntries(source, list);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0], "kept");
  EXPECT_EQ(list[1], "\\unsetup.exe");
  EXPECT_EQ(list[2], "");
  EXPECT_EQ(list[3], "\\Папка\\файл.txt");
  EXPECT_EQ(compress.UserName(), "user");
  EXPECT_EQ(compress.OrgName(), "org");
  EXPECT_EQ(compress.Comment(), "cmt");
  // A complete walk leaves the source at its end.
  EXPECT_EQ(source.Position(), source.Size());

  const auto* ia = dynamic_cast<TCompressedFileInfo*>(list.Objects(1));
  ASSERT_NE(ia, nullptr);
  EXPECT_EQ(ia->EntryNote, "note");
  EXPECT_EQ(ia->FileDate, a.fileDate);
  EXPECT_EQ(ia->FileAttributes, 0x21);
  EXPECT_EQ(ia->ExpandedSize, 35840);
  EXPECT_EQ(ia->CompressedSize, 3);
  EXPECT_EQ(ia->MethodNumber, 4);
  // The checksum 6 is 1+2+3, the StoredEntry sum of a's data.
  EXPECT_EQ(ia->EntryCheckSum, 6);
  EXPECT_EQ(ia->RecordOffset, 800);
  EXPECT_TRUE(ia->Locked);
  EXPECT_EQ(ia->PackerName, "packer");
  EXPECT_EQ(ia->PackerOrganization, "org");
  EXPECT_EQ(ia->PackedDate, a.packedDate);

  const auto* ib = dynamic_cast<TCompressedFileInfo*>(list.Objects(2));
  EXPECT_EQ(ib->RecordOffset, 800 + 804 + 12 + 3);
  const auto* ic = dynamic_cast<TCompressedFileInfo*>(list.Objects(3));
  // c starts after two records, a's 12-byte name and 3 data bytes, b's empty name and b's 10 data
  // bytes: 2433.
  EXPECT_EQ(ic->RecordOffset, 800 + 2 * 804 + 12 + 3 + 10);
  EXPECT_FALSE(ic->Locked);

  TCompress::ClearEntryList(&list);
  EXPECT_EQ(list.Count(), 0);
  // A null list is accepted and nothing happens.
  TCompress::ClearEntryList(nullptr);
}

TEST_F(CompressTest, FirstNameStartsAt1604) {
  // The first name follows the 800-byte header and the first 804-byte record: 1604. With a 9-byte
  // name, the data byte is at 1613.
  Build({StoredEntry("\\EULA.rtf", Bytes{7})});
  const Bytes raw = hand_built::Contents(source);
  EXPECT_EQ(std::string(raw.begin() + 1604, raw.begin() + 1613), "\\EULA.rtf");
  EXPECT_EQ(raw[1613], 7);
}

TEST_F(CompressTest, ListingAStreamShorterThan1604ChangesNothing) {
  Header h;
  h.comment = "new";
  h.userName = "u";
  Bytes bytes = hand_built::HeaderBytes(h);
  // 1603 bytes hold a valid header but not a whole record plus name. Listing then reads nothing,
  // not even the header's comment or user name.
  bytes.resize(1603, 0);
  hand_built::Load(source, bytes);
  compress.SetComment("old");
  TStringList list;
  compress.ListEntries(source, list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(compress.Comment(), "old");
  EXPECT_EQ(compress.UserName(), "");
  EXPECT_EQ(source.Position(), 0);
}

TEST_F(CompressTest, ListingEndsAtARecordOrNameCutShort) {
  const Bytes whole = hand_built::ArchiveBytes(
      {}, {StoredEntry("\\a", Bytes{1}), StoredEntry("\\bb", Bytes{2}), StoredEntry("\\ccc", Bytes{3})});
  // The second record starts after the header, the first record, the 2-byte name "\\a" and 1 data
  // byte: 1607. The third starts at 1607 + 804 + 3 + 1 = 2415.
  const size_t secondRecord = 800 + 804 + 2 + 1;
  const size_t thirdRecord = secondRecord + 804 + 3 + 1;
  const struct {
    size_t length;
    int listed;
  } cases[] = {
      {secondRecord, 1},            // nothing after the first entry
      {secondRecord + 803, 1},      // second record one byte short
      {secondRecord + 804 + 2, 1},  // second name one byte short
      {thirdRecord + 804 + 3, 2},   // third name one byte short
      {whole.size(), 3},
  };
  // Each prefix cuts inside a record or a name, and the walk ends quietly, keeping only the
  // entries it read whole.
  for (const auto& c : cases) {
    hand_built::Load(source, Bytes(whole.begin(), whole.begin() + static_cast<long>(c.length)));
    TStringList list;
    compress.ListEntries(source, list);
    EXPECT_EQ(list.Count(), c.listed) << c.length;
  }
}

TEST_F(CompressTest, DamagedSizesAreRefusedWithTheirOffset) {
  Entry negativeName = StoredEntry("\\a", Bytes{1});
  negativeName.nameLength = -2;
  Entry negativeData = StoredEntry("\\b", Bytes{1, 2, 3, 4});
  // -807 is -1-804-2, a backward skip past this record's own start.
  negativeData.compressedSize = -1 - 804 - 2;  // would walk back onto its own record
  Entry pastEnd = StoredEntry("\\c", Bytes{1, 2, 3});
  // Only 3 data bytes follow, so a stored size of 4 reaches past the stream.
  pastEnd.compressedSize = 4;
  Entry hugeData = StoredEntry("\\d", Bytes{1});
  hugeData.compressedSize = 0x7FFFFFFF;
  const struct {
    Entry entry;
    const char* says;
  } cases[] = {{negativeName, "negative name length (-2)"},
               {negativeData, "negative stored size (-807)"},
               {pastEnd, "stored size 4"},
               {hugeData, "runs past the end"}};
  for (const auto& c : cases) {
    // The damaged record follows "\\ok" and its 1 data byte, at 800 + 804 + 3 + 1 = 1608. That
    // offset appears in every message.
    Build({StoredEntry("\\ok", Bytes{5}), c.entry});
    TStringList list;
    try {
      compress.ListEntries(source, list);
      FAIL() << c.says;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("offset 1608"), std::string::npos) << e.what();
    }
    // The listing is not rolled back, so the first entry stays listed.
    EXPECT_EQ(list.Count(), 1);  // items added before the failure stay
    source.SetPosition(0);
    // The name is absent, so ExpandEntry walks every record and meets the same damage.
    EXPECT_THROW(Expand("\\zz"), EReadError);
  }
}

// --- Expansion ---

TEST_F(CompressTest, ExpandEntryFindsNamesWithAsciiCaseFolded) {
  Build({StoredEntry("\\EULA.rtf", Bytes{1, 2, 3}), StoredEntry("\\Файл", Bytes{4}),
         StoredEntry("\\other", Bytes{5, 6})});
  // ASCII letters are folded, so any case of "EULA.rtf" finds the entry.
  EXPECT_EQ(Expand("\\EULA.RTF"), (Bytes{1, 2, 3}));
  // ExpandEntry leaves the source where its walk stopped, so each lookup starts over from 0.
  source.SetPosition(0);
  EXPECT_EQ(Expand("\\eula.rtf"), (Bytes{1, 2, 3}));
  source.SetPosition(0);
  EXPECT_EQ(Expand("\\Файл"), (Bytes{4}));
  source.SetPosition(0);
  // A Cyrillic name in another case matches nothing. That gives empty output, not an error.
  EXPECT_EQ(Expand("\\ФАЙЛ"), Bytes{});  // Cyrillic letters are compared exactly
  source.SetPosition(0);
  EXPECT_EQ(Expand("\\OTHER"), (Bytes{5, 6}));
}

TEST_F(CompressTest, MissingNameLeavesDestUnchangedAndDuplicatesAreBothExpanded) {
  Build({StoredEntry("\\dup", Bytes{1, 2}), StoredEntry("\\x", Bytes{3}), StoredEntry("\\DUP", Bytes{4, 5})});
  // dest keeps bytes written before the call. A missing name neither clears nor truncates it.
  dest.WriteBuffer("ab", 2);
  compress.ExpandEntry(source, dest, "\\none");
  EXPECT_EQ(hand_built::Contents(dest), (Bytes{'a', 'b'}));
  source.SetPosition(0);
  // "\\dup" and "\\DUP" match under case folding. Both are expanded in archive order and their
  // outputs are joined.
  EXPECT_EQ(Expand("\\dup"), (Bytes{1, 2, 4, 5}));
}

TEST_F(CompressTest, ExpandStopsWhenTheRunningSumReachesTotalSize) {
  const std::vector<Entry> entries = {StoredEntry("\\a", Bytes{1, 1}), StoredEntry("\\b", Bytes{2, 2, 2}),
                                      StoredEntry("\\a", Bytes{3})};
  Header h;
  // The running total of expanded sizes is 2 after "\\a" and 5 after "\\b", so the second "\\a" is
  // never reached.
  h.totalSize = 5;  // reached after the second entry
  Build(entries, h);
  EXPECT_EQ(Expand("\\a"), (Bytes{1, 1}));
  source.SetPosition(0);
  TStringList list;
  compress.ListEntries(source, list);
  EXPECT_EQ(list.Count(), 3);  // listing ignores TotalSize
}

TEST_F(CompressTest, ShortStreamsExpandNothing) {
  // Shorter than a header: nothing is read, and no error is raised.
  hand_built::Load(source, Bytes(799, 0));
  EXPECT_EQ(Expand("\\a"), Bytes{});
  // 800..1603 bytes: the header is checked, then no entry is found.
  Bytes headerOnly = hand_built::HeaderBytes({});
  headerOnly.resize(1603, 0);
  hand_built::Load(source, headerOnly);
  EXPECT_EQ(Expand("\\a"), Bytes{});
  // 1000 zero bytes are long enough to have their header checked, and it fails.
  Bytes badHeader(1000, 0);
  hand_built::Load(source, badHeader);
  EXPECT_THROW(Expand("\\a"), EInvalidHeader);
}

TEST_F(CompressTest, StoredEntriesAreCopiedWithoutAChecksumTest) {
  Entry e = StoredEntry("\\a", Bytes{9, 8, 7});
  // The wrong sum and key mode 2 would refuse a checked or locked entry. This entry still expands
  // with Key 0.
  e.checkSum = 12345;
  e.keyMode = 2;  // a stored entry is never locked
  Build({e, StoredEntry("\\b", Bytes{6})});
  EXPECT_EQ(Expand("\\a"), (Bytes{9, 8, 7}));
}

TEST_F(CompressTest, LockedEntryWithoutAKeyIsRefusedBeforeItsData) {
  for (uint8_t method : {1, 2, 3, 4, 7}) {
    Entry e = StoredEntry("\\locked", Bytes{1, 2, 3});
    e.method = method;
    // Method 3 locks with mode 1 and the others with mode 2. Every method, 7 included, is refused
    // the same way.
    e.keyMode = method == 3 ? 1 : 2;
    Build({e});
    compress.Key = 0;
    bool handlerCalled = false;
    compress.OnExpand = [&](TStream&, TStream&, int32_t, int32_t, const std::string&, int32_t&) {
      handlerCalled = true;
    };
    dest.Clear();
    try {
      compress.ExpandEntry(source, dest, "\\locked");
      FAIL() << int(method);
    } catch (const EInvalidKey& err) {
      EXPECT_STREQ(err.what(), "Файл закрыт. Требуется корректный ключ.");
    }
    EXPECT_FALSE(handlerCalled);
    EXPECT_EQ(dest.Size(), 0);
    // Refusal comes after the name is read and before any data byte: 800 + 804 + 7 for the name
    // "\\locked".
    EXPECT_EQ(source.Position(), 800 + 804 + 7);  // stands at the entry's first data byte
  }
}

TEST_F(CompressTest, Method3GoesThroughOnExpandWithItsArguments) {
  Entry e = StoredEntry("\\custom", Bytes{10, 20, 30});
  e.method = 3;
  e.expandedSize = 6;
  // The handler writes each byte twice, so the sum is 60 twice, 120.
  e.checkSum = 10 + 20 + 30 + 10 + 20 + 30;
  Header h;
  h.compressId = "$cust";
  Build({e, StoredEntry("\\after", Bytes{1})}, h);
  // A handler that doubles its input.
  compress.OnExpand = [](TStream& dest, TStream& src, int32_t sourceSize, int32_t destSize, const std::string& id,
                         int32_t& checkSum) {
    // The handler gets the stored size (3), the entry's expandedSize (6) and the header's id.
    EXPECT_EQ(sourceSize, 3);
    EXPECT_EQ(destSize, 6);
    EXPECT_EQ(id, "$cust");
    Bytes in(static_cast<size_t>(sourceSize));
    src.ReadBuffer(in.data(), sourceSize);
    uint32_t sum = 0;
    for (int twice = 0; twice < 2; ++twice)
      for (uint8_t b : in) {
        dest.WriteBuffer(&b, 1);
        sum += b;
      }
    checkSum = static_cast<int32_t>(sum);
  };
  EXPECT_EQ(Expand("\\custom"), (Bytes{10, 20, 30, 10, 20, 30}));
  source.SetPosition(0);
  // The walk resumes at the next record after the 3 bytes the handler read.
  EXPECT_EQ(Expand("\\after"), (Bytes{1}));  // the walk goes on after the handler's bytes
}

TEST_F(CompressTest, Method3WithoutAHandlerWritesNothing) {
  Entry zero = StoredEntry("\\c", Bytes{1, 2});
  zero.method = 3;
  zero.checkSum = 0;
  Build({zero});
  // With no handler, no data is consumed. The entry is judged as if the output's sum were 0: a
  // checksum of 0 passes and 3 fails.
  EXPECT_EQ(Expand("\\c"), Bytes{});
  EXPECT_EQ(source.Position(), 800 + 804 + 2);  // still at the start of its data

  Entry nonzero = zero;
  nonzero.checkSum = 3;
  Build({nonzero});
  try {
    Expand("\\c");
    FAIL();
  } catch (const EBadChecksum& e) {
    EXPECT_STREQ(e.what(), "Неверная контрольная сумма. Возможно данные повреждены.");
  }
}

TEST_F(CompressTest, UnknownMethodsWriteNothingAndAreJudgedByChecksum) {
  for (int method : {5, 6, 200, 255}) {
    Entry e = StoredEntry("\\u", Bytes{1, 2});
    e.method = static_cast<uint8_t>(method);
    e.checkSum = 0;
    Build({e});
    // Unknown methods write nothing and are judged by the same zero sum as method 3 without a
    // handler.
    EXPECT_EQ(Expand("\\u"), Bytes{}) << method;
    e.checkSum = 1;
    Build({e});
    EXPECT_THROW(Expand("\\u"), EBadChecksum) << method;
  }
}

TEST_F(CompressTest, LockedCustomEntryNeedsTheKeyThatCompletesItsChecksum) {
  Entry e = StoredEntry("\\k", Bytes{1, 2, 3});
  e.method = 3;
  e.keyMode = 1;
  const int32_t key = -100;  // any nonzero key, negative included
  // The stored sum is the data sum plus the key, modulo 2^32: 6 + (-100) gives -94 as int32.
  e.checkSum = static_cast<int32_t>(6u + static_cast<uint32_t>(key));
  Build({e});
  compress.OnExpand = [](TStream& dest, TStream& src, int32_t sourceSize, int32_t, const std::string&,
                         int32_t& checkSum) {
    Bytes in(static_cast<size_t>(sourceSize));
    src.ReadBuffer(in.data(), sourceSize);
    dest.WriteBuffer(in.data(), sourceSize);
    checkSum = static_cast<int32_t>(hand_built::ByteSum(in));
  };
  compress.Key = key;
  EXPECT_EQ(Expand("\\k"), (Bytes{1, 2, 3}));
  compress.Key = key + 1;
  source.SetPosition(0);
  // key+1 makes the sum one off, and because the entry is locked, that is reported as a wrong key.
  EXPECT_THROW(Expand("\\k"), EInvalidKey);
  // An open entry with a wrong sum is damaged, not locked.
  e.keyMode = 0;
  Build({e});
  source.SetPosition(0);
  EXPECT_THROW(Expand("\\k"), EBadChecksum);
}

TEST_F(CompressTest, LockedUnscrambledEntriesExpandWithTheirKeyAsStored) {
  // KeyMode 1 locks an entry without scrambling it: the key only completes the checksum, and the
  // stored bytes reach the codec as they are.
  const Bytes plain = codec_inputs::TextLike(3000, 7);
  const int32_t key = 0x1234567;
  for (uint8_t method : {1, 2, 4}) {
    int32_t sum = 0;
    // The run codec returns the stream and its sum, and the entry's checksum is that sum plus the
    // key.
    Entry e = StoredEntry("\\locked", codec_round_trip::CompressWithRunCodec(method, plain, &sum));
    e.method = method;
    e.expandedSize = static_cast<int32_t>(plain.size());
    e.keyMode = 1;
    e.checkSum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(key));
    Build({e});
    compress.Key = key;
    EXPECT_EQ(Expand("\\locked"), plain) << int(method);
  }
}

TEST_F(CompressTest, BadMethod4TablesMeanAWrongKeyOnlyForLockedEntries) {
  // A block whose code-length code gives three symbols a one-bit code: an over-full code.
  Entry e = StoredEntry("\\t", Bytes{0x00, 0x01, 0x19, 0x24, 0x00, 0x00});
  e.method = 4;
  e.expandedSize = 10;
  e.checkSum = 0;
  Build({e});
  // Unlocked, a bad method-4 table is reported as it is.
  EXPECT_THROW(Expand("\\t"), ELZHBadDecodeTable);
  e.keyMode = 1;  // locked, not scrambled: the bytes reach the decoder as they are
  Build({e});
  compress.Key = 5;
  // Locked, the same bad table is reported as a wrong key.
  EXPECT_THROW(Expand("\\t"), EInvalidKey);
}

// --- Properties ---

TEST(CompressProperties, CommentFiresOnlyOnChange) {
  TCompress compress;
  std::vector<TObject*> senders;
  compress.OnUpdateComment = [&](TObject* sender) { senders.push_back(sender); };
  // Setting the comment to its current value, the empty string at first, fires no event. Only "a"
  // and "ab" fire here.
  compress.SetComment("");
  EXPECT_TRUE(senders.empty());
  compress.SetComment("a");
  compress.SetComment("a");
  compress.SetComment("ab");
  ASSERT_EQ(senders.size(), 2u);
  EXPECT_EQ(senders[0], &compress);
  // Comments are cut to 255 characters.
  compress.SetComment(std::string(300, 'z'));
  EXPECT_EQ(compress.Comment(), std::string(255, 'z'));
}

TEST(CompressProperties, TargetPathGetsOneTrailingBackslash) {
  TCompress compress;
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {{"C:\\Dir", "C:\\Dir\\"}, {"C:\\Dir\\", "C:\\Dir\\"}, {"", ""}, {"x", "x\\"}};
  for (const auto& c : cases) {
    // One backslash is appended unless the path already ends with one, and an empty path stays
    // empty.
    compress.SetTargetPath(c.given);
    EXPECT_EQ(compress.TargetPath(), c.stored);
  }
}

TEST(CompressProperties, AdoptedComponentHasItsOwnerAndNoKeyCommentOrHandler) {
  TComponent owner;
  // The owner takes the unique_ptr, and Adopt returns the raw pointer, which stays valid while the
  // owner lives.
  auto* compress = owner.Adopt(std::make_unique<TCompress>(&owner));
  EXPECT_EQ(compress->Owner(), &owner);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(compress->Key, 0);
  EXPECT_EQ(compress->Comment(), "");
  // A new component has no expand, progress or compress handler set.
  EXPECT_FALSE(compress->OnExpand || compress->OnShowProgress || compress->OnCompress);
}

}  // namespace
