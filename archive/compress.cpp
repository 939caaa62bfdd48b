// TCompress: header checks, listing and expansion over the entry walk, with checksum and key
// verification.
#include "archive/compress.h"

#include <memory>

#include "archive/archive_errors.h"
#include "archive/entry_walk.h"
#include "archive/run_codec.h"
#include "rtl/dos_datetime.h"

using namespace codecs;

namespace archive {

using namespace rtl;

namespace {

// An archive needs its header and at least one whole record before there is anything to list.
constexpr int64_t kMinimumListedArchive = kArchiveHeaderSize + kEntryRecordSize;

// The bytes from the current position to the end; the header and listing tests compare it with
// fixed record sizes.
int64_t BytesLeft(TStream& source) { return source.Size() - source.Position(); }

std::unique_ptr<TCompressedFileInfo> MakeFileInfo(const EntryRecord& record, int64_t recordOffset) {
  auto info = std::make_unique<TCompressedFileInfo>();
  info->EntryNote = GetShortText(record.EntryNote);
  info->FileDate = record.FileDate;
  info->FileAttributes = record.FileAttributes;
  info->ExpandedSize = record.ExpandedSize;
  info->CompressedSize = record.CompressedSize;
  info->MethodNumber = record.MethodNumber;
  info->EntryCheckSum = record.EntryCheckSum;
  info->RecordOffset = static_cast<int32_t>(recordOffset);
  // Both locked modes, 1 and 2, count as locked here.
  info->Locked = record.KeyMode > 0;
  info->PackerName = GetShortText(record.PackerName);
  info->PackerOrganization = GetShortText(record.PackerOrganization);
  info->PackedDate = record.PackedDate;
  return info;
}

}  // namespace

void TCompress::SetComment(const std::string& text) {
  // The comment is compared after cutting, so a text whose first 255 characters equal the current
  // comment changes nothing and raises no event.
  const std::string value = text.substr(0, kShortTextCapacity);
  if (value == comment_) return;
  comment_ = value;
  if (OnUpdateComment) OnUpdateComment(this);
}

void TCompress::SetTargetPath(const std::string& path) {
  targetPath_ = path;
  // A backslash is added unless the path is empty or already ends in one: "C:\out" becomes
  // "C:\out\".
  if (!targetPath_.empty() && targetPath_.back() != '\\') targetPath_ += '\\';
}

void TCompress::ReadArchiveHeader(TStream& source, ArchiveHeader& header, std::string& compressId) {
  // Resized first so that the short-source case below hands BuildArchiveHeader five characters.
  compressId.resize(kCompressIDLength);
  // Fewer than 800 bytes left is taken as an empty archive: a new header with TotalSize 0 and the
  // current comment is built, nothing is read and nothing is raised.
  if (BytesLeft(source) < kArchiveHeaderSize) {
    BuildArchiveHeader(header, compressId, 0, caMulti);
    return;
  }
  source.ReadBuffer(&header, kArchiveHeaderSize);
  if (!HasArchiveSignature(header)) throw EInvalidHeader();
  if (header.ArchiveType != caMulti) throw EInvalidHeaderArchiveType();
  // The header's comment replaces the current one directly, without OnUpdateComment.
  comment_ = GetShortText(header.Comment);
  compressId = GetCompressID(header);
  // Called only for its exception on an unknown identifier; the index is not needed here.
  LookupMethod(compressId);
}

void TCompress::BuildArchiveHeader(ArchiveHeader& header, const std::string& compressId, int32_t totalSize,
                                   uint8_t archiveType) {
  for (int i = 0; i < 3; ++i) header.ArchiveSignature[i] = kArchiveSignatureBytes[i];
  for (int i = 0; i < kCompressIDLength; ++i)
    header.CompressID[i] = i < static_cast<int>(compressId.size()) ? compressId[static_cast<size_t>(i)] : '\0';
  header.TotalSize = totalSize;
  header.ArchiveType = archiveType;
  SetShortText(header.Comment, comment_);
  header.Reserved = 0;
  header.KeyMode = Key > 0 ? kKeyModeScrambled : kKeyModeOpen;
  header.UserName.Length = 0;
  header.OrgName.Length = 0;
  header.StampCreated = NowFileDate();
  header.StampWritten = header.StampCreated;
}

int TCompress::LookupMethod(const std::string& compressId) {
  const int index = MethodTableIndex(compressId);
  if (index >= 0) return index;
  if (OnRecognize) {
    bool recognized = false;
    // recognized starts false, so a handler that leaves it untouched rejects the identifier.
    OnRecognize(compressId, recognized);
    if (recognized) return kMethodCustom;
  }
  throw EUnrecognizedCompressionMethod(compressId);
}

void TCompress::ListEntries(TStream& source, TStringList& list) {
  // Fewer than 1604 bytes left lists nothing and raises nothing, so even the header is not
  // checked.
  if (BytesLeft(source) < kMinimumListedArchive) return;
  ArchiveHeader header;
  std::string compressId;
  ReadArchiveHeader(source, header, compressId);
  userName_ = GetShortText(header.UserName);
  orgName_ = GetShortText(header.OrgName);
  TEntryWalk walk(source, TWalkEnd::AtShortRecord);
  while (walk.Next()) {
    list.AddObject(walk.Name(), MakeFileInfo(walk.Record(), walk.RecordOffset()));
    walk.SkipData();
  }
}

void TCompress::ClearEntryList(TStringList* list) {
  // A null list is accepted and ignored.
  if (list != nullptr) list->Clear();
}

void TCompress::ExpandEntry(TStream& source, TStream& dest, const std::string& entryName) {
  ArchiveHeader header;
  std::string compressId;
  ReadArchiveHeader(source, header, compressId);
  // The running sum wraps like the signed 32-bit field it is compared with.
  uint32_t sum = 0;
  TEntryWalk walk(source, TWalkEnd::AtShortRecord);
  // The walk stops once the expanded sizes add up to the header's TotalSize: with TotalSize 100
  // and entries of 60 and 40 bytes, no third record is read. Every entry whose name matches
  // without regard to case is expanded, one after another, into dest.
  while (static_cast<int32_t>(sum) < header.TotalSize && walk.Next()) {
    const EntryRecord& record = walk.Record();
    // An expanded entry leaves the source where its codec stopped reading; the walk goes on from
    // there.
    if (SameText(walk.Name(), entryName))
      ExpandEntryData(dest, source, record.CompressedSize, record.ExpandedSize, record.EntryCheckSum,
                      record.MethodNumber, compressId, record.KeyMode);
    else
      walk.SkipData();
    // Skipped entries count toward the total as well as expanded ones.
    sum += static_cast<uint32_t>(record.ExpandedSize);
  }
}

void TCompress::ExpandEntryData(TStream& dest, TStream& source, int32_t compressedSize, int32_t expandedSize,
                                int32_t storedCheckSum, uint8_t methodNumber, const std::string& compressId,
                                int32_t keyMode) {
  // Only a zero Key fails here, before any data is read; a negative Key goes on to the checksum
  // test, and method 0 is never tested.
  if (methodNumber != kMethodStore && keyMode > 0 && Key == 0) throw EInvalidKey();
  int32_t sum = 0;
  switch (methodNumber) {
    case kMethodStore:
      // Copies the stored bytes unchanged and returns before the checksum comparison.
      if (compressedSize > 0) dest.CopyFrom(source, compressedSize);
      return;  // stored data carries no tested checksum
    case kMethodFast:
    case kMethodGood:
    case kMethodBest:
      try {
        // Only KeyMode 2 is unscrambled; a KeyMode 1 entry is expanded as it is but its checksum
        // still carries the key.
        RunCodec(dest, source, compressedSize, expandedSize, methodNumber, sum, TCodecDirection::cdExpand,
                 keyMode == kKeyModeScrambled);
      } catch (const ELZHBadDecodeTable&) {
        // Tables that cannot be built from a locked entry mean the key did not unscramble it.
        if (keyMode > 0) throw EInvalidKey();
        throw;
      } catch (const ETruncatedData&) {
        // So does a locked entry whose symbols run past its data.
        if (keyMode > 0) throw EInvalidKey();
        throw;
      }
      break;
    case kMethodCustom:
      // Without an OnExpand handler nothing is written and sum stays 0, so the checksum decides.
      if (OnExpand) OnExpand(dest, source, compressedSize, expandedSize, compressId, sum);
      break;
    default:
      break;  // an unknown method writes nothing and is judged by its checksum
  }
  // The plain sum is accepted even for a locked entry.
  if (sum == storedCheckSum) return;
  if (keyMode > 0) {
    // Locked entries also pass when Key plus the sum, wrapped to 32 bits, matches: a sum of 500
    // with Key 7 passes a stored 507.
    if (static_cast<int32_t>(static_cast<uint32_t>(Key) + static_cast<uint32_t>(sum)) == storedCheckSum) return;
    throw EInvalidKey();
  }
  throw EBadChecksum();
}

int32_t TCompress::RunCodec(TStream& dest, TStream& source, int32_t sourceSize, int32_t destSize,
                            uint8_t methodNumber, int32_t& checkSum, TCodecDirection direction, bool scrambled) {
  // Passes the component's Key, OnShowProgress and OnYield along with the caller's arguments.
  return archive::RunCodec(dest, source, sourceSize, destSize, methodNumber, checkSum, direction, scrambled, Key,
                    OnShowProgress, OnYield);
}

}  // namespace archive
