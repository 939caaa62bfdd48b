// The container records: field offsets against hand-placed bytes, short texts, the method table
// and the stored checksum rule.
#include "archive/archive_format.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hand_built_archive.h"

using namespace archive;

namespace {

using hand_built::Bytes;

// The hand-built bytes are copied over an ArchiveHeader, so a field that moves in the struct's
// layout reads back wrong here. The fields h leaves unset (archive type, reserved, key mode, both
// stamps) check what HeaderBytes places at those offsets.
TEST(ArchiveFormat, HeaderFieldsLieAtTheirOffsets) {
  hand_built::Header h;
  h.compressId = "$best";
  h.totalSize = 446075;
  h.comment = "note";
  h.userName = "Ivan";
  h.orgName = "Quistarel";
  const Bytes bytes = hand_built::HeaderBytes(h);
  ArchiveHeader header;
  std::memcpy(&header, bytes.data(), sizeof header);
  EXPECT_TRUE(HasArchiveSignature(header));
  EXPECT_EQ(GetCompressID(header), "$best");
  EXPECT_EQ(header.TotalSize, 446075);
  EXPECT_EQ(header.ArchiveType, caMulti);
  EXPECT_EQ(GetShortText(header.Comment), "note");
  EXPECT_EQ(header.Reserved, 0);
  EXPECT_EQ(header.KeyMode, 0);
  EXPECT_EQ(GetShortText(header.UserName), "Ivan");
  EXPECT_EQ(GetShortText(header.OrgName), "Quistarel");
  EXPECT_EQ(header.StampCreated, 0x5A2B0000);
  EXPECT_EQ(header.StampWritten, 0x5A2B0000);
}

TEST(ArchiveFormat, EntryFieldsLieAtTheirOffsets) {
  const std::string packer = "Пётр", organization = "ООО";
  hand_built::Entry e;
  e.name = "\\unsetup.exe";
  e.data = Bytes(7, 1);
  e.expandedSize = 35840;
  e.method = 4;
  e.checkSum = 3868351;
  e.keyMode = -3;
  e.fileDate = 0x2B3C4D5E;
  e.attributes = 0x0821;
  e.note = "n";
  e.packerName = packer;
  e.packerOrganization = organization;
  e.packedDate = 0x11223344;
  const Bytes bytes = hand_built::EntryBytes(e);
  ASSERT_EQ(bytes.size(), 804u + 12u + 7u);
  EntryRecord record;
  std::memcpy(&record, bytes.data(), sizeof record);
  EXPECT_EQ(record.NameLength, 12);
  EXPECT_EQ(GetShortText(record.EntryNote), "n");
  EXPECT_EQ(record.FileDate, 0x2B3C4D5E);
  EXPECT_EQ(record.FileAttributes, 0x0821);
  EXPECT_EQ(record.ExpandedSize, 35840);
  EXPECT_EQ(record.CompressedSize, 7);
  EXPECT_EQ(record.MethodNumber, 4);
  EXPECT_EQ(record.EntryCheckSum, 3868351);
  EXPECT_EQ(record.KeyMode, -3);
  EXPECT_EQ(GetShortText(record.PackerName), packer);
  EXPECT_EQ(GetShortText(record.PackerOrganization), organization);
  EXPECT_EQ(record.PackedDate, 0x11223344);
}

// SetShortText writes the length byte and just the text's characters. The 0xEE fill shows the
// bytes past the text stay as they were. A 300-character text is cut to 255, the most a length
// byte holds, and an empty text reads back empty.
TEST(ArchiveFormat, ShortTextKeepsLengthByteAndLeavesTheTail) {
  TShortText field;
  std::memset(&field, 0xEE, sizeof field);
  SetShortText(field, "abc");
  EXPECT_EQ(field.Length, 3);
  EXPECT_EQ(GetShortText(field), "abc");
  EXPECT_EQ(static_cast<uint8_t>(field.Chars[3]), 0xEE);  // tail untouched

  SetShortText(field, std::string(300, 'x'));
  EXPECT_EQ(field.Length, 255);
  EXPECT_EQ(GetShortText(field), std::string(255, 'x'));

  SetShortText(field, "");
  EXPECT_EQ(GetShortText(field), "");
}

// Identifiers must match exactly: a change of case, a prefix, a trailing space or an empty
// identifier all give -1. The five exact ones map to 0 to 4 in table order.
TEST(ArchiveFormat, MethodTableMatchesExactly) {
  const struct {
    const char* id;
    int index;
  } cases[] = {{"$none", 0}, {"$fast", 1}, {"$good", 2}, {"$cust", 3}, {"$best", 4},
               {"$BEST", -1}, {"$Best", -1}, {"$bes", -1}, {"$best ", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(MethodTableIndex(c.id), c.index) << c.id;
}

// The key is added only under the scrambled and locked modes; the open mode and -1 keep the sum.
// For example, 258 + 1000 = 1258, and 258 + (-258) = 0. The sum wraps modulo 2^32, so 0xFFFFFFFF +
// 2 gives 1.
TEST(ArchiveFormat, StoredCheckSumAddsTheKeyOnlyWhenLocked) {
  EXPECT_EQ(StoredCheckSum(258, kKeyModeOpen, 1000), 258);
  EXPECT_EQ(StoredCheckSum(258, -1, 1000), 258);
  EXPECT_EQ(StoredCheckSum(258, kKeyModeScrambled, 1000), 1258);
  EXPECT_EQ(StoredCheckSum(258, kKeyModeLocked, -258), 0);
  // 32-bit wrap-around.
  EXPECT_EQ(StoredCheckSum(0xFFFFFFFFu, kKeyModeScrambled, 2), 1);
}

}  // namespace
