// The command line's archive reader: its entry walk and checked expansion.
#include "product/cli/archive_reader.h"

#include "archive/archive_errors.h"
#include "archive/entry_walk.h"
#include "product/cli/console_text.h"
#include "product/cli/output_streams.h"

namespace {

// Adds the entry's name to a failure's message, keeping its class meaning for the caller.
[[noreturn]] void RaiseForEntry(const std::string& name, const std::exception& failure) {
  throw Exception(QuotedEntryName(name) + ": " + failure.what());
}

}  // namespace

std::string QuotedEntryName(const std::string& archiveName) {
  std::string quoted(1, '"');
  quoted.append(ArchiveToNative(archiveName));
  quoted.push_back('"');
  return quoted;
}

TArchiveReader::TArchiveReader(const std::string& path, int32_t key, const TShowProgressEvent& progress)
    : path_(path), source_(std::make_unique<TFileStream>(path, TFileMode::fmOpenRead)) {
  compress_.Key = key;
  compress_.OnShowProgress = progress;
  if (source_->Size() < ArchiveHeaderSize)
    throw EInvalidHeader();  // too short to hold a header: not an archive
  compress_.ReadArchiveHeader(*source_, header_, compressId_);
}

void TArchiveReader::ForEachEntry(const TVisit& visit) {
  source_->SetPosition(ArchiveHeaderSize);
  TEntryWalk walk(*source_, TWalkEnd::AtStreamEnd);
  while (walk.Next()) {
    visit(walk.Record(), walk.Name());
    walk.SkipData();
  }
}

void TArchiveReader::ExpandCurrent(const EntryRecord& record, const std::string& name, TStream& dest) {
  if (record.MethodNumber == MethodCustom)
    throw Exception(QuotedEntryName(name) +
                    ": stored in the application-defined form (method 3), which this program cannot expand");
  if (record.MethodNumber >= MethodCount)
    throw Exception(QuotedEntryName(name) + ": unknown method number " + std::to_string(record.MethodNumber));
  TCountingStream counted(dest);
  try {
    compress_.ExpandEntryData(counted, *source_, record.CompressedSize, record.ExpandedSize, record.EntryCheckSum,
                              record.MethodNumber, compressId_, record.KeyMode);
  } catch (const std::exception& failure) {
    RaiseForEntry(name, failure);
  }
  // The component takes stored data on trust; the archiver checks it like any other entry.
  if (record.MethodNumber == MethodStore &&
      StoredCheckSum(counted.Sum(), record.KeyMode, compress_.Key) != record.EntryCheckSum &&
      static_cast<int32_t>(counted.Sum()) != record.EntryCheckSum)
    RaiseForEntry(name, EBadChecksum());
  if (counted.Count() != record.ExpandedSize)
    throw Exception(QuotedEntryName(name) + ": expanded to " + std::to_string(counted.Count()) + " bytes instead of " +
                    std::to_string(record.ExpandedSize));
}
