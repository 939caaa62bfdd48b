// The command line's archive reader: its entry walk, its total check and its checked expansion.
#include "product/cli/archive_reader.h"

#include <cstdio>

#include "archive/archive_errors.h"
#include "archive/crc32.h"
#include "archive/entry_note.h"
#include "archive/entry_walk.h"
#include "product/cli/console_text.h"
#include "product/cli/file_status.h"
#include "product/cli/output_streams.h"

using namespace archive;
using namespace rtl;

namespace {

// "entry ..." at the start of a message.
std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// A CRC-32 as its note writes it.
std::string CrcText(uint32_t crc) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", crc);
  return text;
}

}  // namespace

std::string QuotedEntryName(const std::string& archiveName) {
  std::string quoted(1, '"');
  quoted.append(ArchiveToNative(archiveName));
  quoted.push_back('"');
  return quoted;
}

namespace {

// The path, once it is known not to name a folder (a folder opens for reading on Linux).
const std::string& NotAFolder(const std::string& path) {
  if (IsDirectory(path)) throw EFOpenError("Cannot read \"" + path + "\": it is a folder");
  return path;
}

}  // namespace

TArchiveReader::TArchiveReader(const std::string& path, int32_t key, const TShowProgressEvent& progress)
    : path_(path), file_(NotAFolder(path)), walk_(file_) {
  compress_.Key = key;
  compress_.OnShowProgress = progress;
  compress_.OnYield = nullptr;  // no window shares the thread: keep the processor under load
  try {
    if (file_.Size() < kArchiveHeaderSize) throw EInvalidHeader();  // too short to hold a header
    compress_.ReadArchiveHeader(walk_, header_, compressId_);
  } catch (const Exception& failure) {
    throw ENotAnArchive("\"" + path + "\" is not an archive (" + failure.Message() + ")");
  }
}

void TArchiveReader::RaiseDamage(const std::string& why) const {
  throw EReadError("\"" + path_ + "\": Damaged archive: " + why);
}

void TArchiveReader::ForEachEntry(const TVisit& visit, TPastTotal pastTotal) {
  walk_.SetPosition(kArchiveHeaderSize);
  walkedTotal_ = 0;
  TEntryWalk walk(walk_, TWalkEnd::AtStreamEnd);
  for (;;) {
    try {
      if (!walk.Next()) return;
    } catch (const EReadError& damage) {
      throw EReadError("\"" + path_ + "\": " + damage.Message());
    }
    const EntryRecord& record = walk.Record();
    if (record.ExpandedSize < 0)
      RaiseDamage("negative expanded size (" + std::to_string(record.ExpandedSize) + ") in the entry record at offset " +
                  std::to_string(walk.RecordOffset()));
    if (pastTotal == TPastTotal::Stop && walkedTotal_ + record.ExpandedSize > header_.TotalSize)
      RaiseDamage(EntryContext(walk.Name()) + " would take the expanded sizes past the header's total of " +
                  std::to_string(header_.TotalSize) + " bytes");
    walkedTotal_ += record.ExpandedSize;
    visit(record, walk.Name());
    walk.SkipData();
  }
}

void TArchiveReader::CheckTotal() const {
  if (walkedTotal_ < header_.TotalSize)
    RaiseDamage("its entries hold " + std::to_string(walkedTotal_) + " of the " + std::to_string(header_.TotalSize) +
                " bytes its header announces (the archive is cut short?)");
  if (walkedTotal_ > header_.TotalSize)
    RaiseDamage("its entries hold " + std::to_string(walkedTotal_) + " bytes, more than the " +
                std::to_string(header_.TotalSize) + " its header announces");
}

std::string TArchiveReader::EntryContext(const std::string& name) const {
  return "entry " + QuotedEntryName(name) + " of \"" + path_ + "\"";
}

void TArchiveReader::ExpandCurrent(const EntryRecord& record, const std::string& name, TStream& dest) {
  ExpandAt(record, name, walk_.Position(), dest, compress_.OnShowProgress);
}

void TArchiveReader::ExpandAt(const EntryRecord& record, const std::string& name, int64_t dataOffset, TStream& dest,
                              const TShowProgressEvent& onShowProgress) const {
  const std::string entry = Capitalized(EntryContext(name)) + ": ";
  if (record.MethodNumber == kMethodCustom)
    throw Exception(entry + "stored in the application-defined form (method 3), which this program cannot expand");
  if (record.MethodNumber >= kMethodCount)
    throw Exception(entry + "unknown method number " + std::to_string(record.MethodNumber));
  if (record.KeyMode > 0 && compress_.Key == 0)
    throw EWrongKey(entry + "locked: give its key with -k (" + EInvalidKey().Message() + ")");
  // A component of its own: the component's codec runs keep their state in the run, and this one
  // carries the progress handler of this expansion.
  TCompress compress;
  compress.Key = compress_.Key;
  compress.OnShowProgress = onShowProgress;
  compress.OnYield = compress_.OnYield;
  const TEntryNote note = ReadEntryNote(GetShortText(record.EntryNote));
  if (note.Garbled) throw Exception(entry + "its note of checks is damaged");
  if (note.Record && *note.Record != RecordCrc32(record, name))
    throw Exception(entry + "its record is damaged (the CRC-32 of its fields and name does not match)");
  TFileView source(file_, dataOffset);
  TCrc32PassThrough checked(dest);
  TCountingStream counted(checked);
  try {
    compress.ExpandEntryData(counted, source, record.CompressedSize, record.ExpandedSize, record.EntryCheckSum,
                             record.MethodNumber, compressId_, record.KeyMode);
  } catch (const EWriteError&) {
    throw;
  } catch (const EInvalidKey& failure) {
    throw EWrongKey(entry + "wrong key (" + failure.Message() + ")");
  } catch (const Exception& failure) {
    throw Exception(entry + failure.Message());
  }
  // The component copies stored data on trust; the archiver checks it as it checks the others.
  if (record.MethodNumber == kMethodStore && static_cast<int32_t>(counted.Sum()) != record.EntryCheckSum) {
    if (record.KeyMode <= 0) throw Exception(entry + EBadChecksum().Message());
    if (StoredCheckSum(counted.Sum(), record.KeyMode, compress_.Key) != record.EntryCheckSum)
      throw EWrongKey(entry + "wrong key (" + EInvalidKey().Message() + ")");
  }
  if (counted.Count() != record.ExpandedSize)
    throw Exception(entry + "expanded to " + std::to_string(counted.Count()) + " bytes instead of " +
                    std::to_string(record.ExpandedSize));
  if (note.Crc32 && *note.Crc32 != checked.Crc32())
    throw Exception(entry + "CRC-32 error: the data is damaged (CRC-32 " + CrcText(checked.Crc32()) + ", " +
                    CrcText(*note.Crc32) + " expected)");
}
