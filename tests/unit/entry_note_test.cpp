// The checks in an entry's note: the words written and read back, a known CRC-32, notes that are
// not ours or are damaged, the caller's note kept in front, and the record's CRC-32 following every
// field that matters.
#include "archive/entry_note.h"

#include <gtest/gtest.h>

#include <cstring>

#include "archive/crc32.h"

using namespace archive;

namespace {

TEST(EntryNote, WordsAreWrittenAndReadBack) {
  const TEntryNote note{0x1a2b3c4du, 0x00000001u, 0755u};
  const std::string text = EntryNoteText("", note);
  EXPECT_EQ(text, "crc32=1a2b3c4d rec=00000001 mode=0755");
  const TEntryNote back = ReadEntryNote(text);
  EXPECT_EQ(back.Crc32, note.Crc32);
  EXPECT_EQ(back.Record, note.Record);
  EXPECT_EQ(back.Mode, note.Mode);
  EXPECT_FALSE(back.Garbled);
  // Without a mode (a Windows file) the word is left out.
  EXPECT_EQ(EntryNoteText("", {0xffffffffu, 0u, std::nullopt}), "crc32=ffffffff rec=00000000");
}

TEST(EntryNote, TheCallersNoteComesFirstAndIsCutToLeaveRoomForTheChecks) {
  const TEntryNote note{1u, 2u, 0644u};
  EXPECT_EQ(EntryNoteText("made by hand", note), "made by hand crc32=00000001 rec=00000002 mode=0644");
  const std::string text = EntryNoteText(std::string(300, 'n'), note);
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(ReadEntryNote(text).Crc32, 1u);
  EXPECT_EQ(ReadEntryNote(text).Mode, 0644u);
}

TEST(EntryNote, NotesWithoutOurWordsHoldNoChecksAndDamagedWordsAreNoticed) {
  const struct {
    const char* text;
    bool garbled;
  } cases[] = {
      {"", false},                        // every archive before the checks
      {"a note of someone's", false},     // words that are not ours
      {"size=12 crc=1234", false},        // keys that are not ours
      {"crc32=1a2b3c4", true},            // too few digits
      {"crc32=1a2b3c4d5", true},          // too many
      {"crc32=1A2B3C4D", true},           // written in lower case only
      {"crc32=1a2b3c4g", true},           // not hex
      {"mode=0759", true},                // not octal
      {"mode=17777", true},               // more than the permission bits
      {"crc32=00000000 crc32=00000000", true},  // twice
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TEntryNote note = ReadEntryNote(c.text);
    EXPECT_EQ(note.Garbled, c.garbled);
    if (!c.garbled) {
      EXPECT_FALSE(note.Crc32.has_value());
      EXPECT_FALSE(note.Mode.has_value());
    }
  }
}

TEST(Crc32, IsTheCrcOfZipAndTakesItsBytesInPieces) {
  TCrc32 whole;
  whole.Add("123456789", 9);
  EXPECT_EQ(whole.Value(), 0xcbf43926u);
  TCrc32 pieces;
  pieces.Add("1234", 4);
  pieces.Add("", 0);
  pieces.Add("56789", 5);
  EXPECT_EQ(pieces.Value(), 0xcbf43926u);
}

TEST(RecordCrc32, ChangesWithEveryFieldThatMattersAndTheNameButNotWithTheNotePaddingOrPackingTime) {
  EntryRecord record;
  std::memset(&record, 0, sizeof record);
  record.NameLength = 2;
  record.FileDate = 0x5A2B6C3D;
  record.FileAttributes = 0x20;
  record.ExpandedSize = 100;
  record.CompressedSize = 60;
  record.MethodNumber = 4;
  record.EntryCheckSum = 4711;
  SetShortText(record.PackerName, "ivan");
  record.PackedDate = 0x5A2B6C3E;
  const uint32_t crc = RecordCrc32(record, "\\a");
  EXPECT_NE(RecordCrc32(record, "\\b"), crc);

  EntryRecord same = record;
  SetShortText(same.EntryNote, "crc32=00000000");
  same.Padding1[0] = 0xAA;
  same.PackerName.Chars[200] = 'x';  // past the text's length
  same.PackedDate = 0x12345678;
  EXPECT_EQ(RecordCrc32(same, "\\a"), crc);

  // Each field flipped by one bit.
  const size_t offsets[] = {offsetof(EntryRecord, FileDate),      offsetof(EntryRecord, FileAttributes),
                            offsetof(EntryRecord, ExpandedSize),  offsetof(EntryRecord, CompressedSize),
                            offsetof(EntryRecord, MethodNumber),  offsetof(EntryRecord, EntryCheckSum),
                            offsetof(EntryRecord, KeyMode),       offsetof(EntryRecord, PackerName) + 1,
                            offsetof(EntryRecord, PackerOrganization)};
  for (size_t offset : offsets) {
    SCOPED_TRACE(offset);
    EntryRecord changed = record;
    reinterpret_cast<uint8_t*>(&changed)[offset] ^= 0x01;
    EXPECT_NE(RecordCrc32(changed, "\\a"), crc);
  }
}

}  // namespace
