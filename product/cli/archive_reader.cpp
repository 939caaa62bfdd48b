// The packer's walk of the archive it keeps entries of, and its total check.
#include "product/cli/archive_reader.h"

#include "archive/archive_errors.h"
#include "archive/entry_walk.h"
#include "product/cli/console_text.h"
#include "product/cli/file_status.h"
#include "product/cli/standard_archive.h"

namespace cli {

using namespace codecs;
using namespace archive;
using namespace rtl;

std::string QuotedEntryName(const std::string& archiveName) {
  std::string quoted(1, '"');
  quoted.append(ArchiveToNative(archiveName));
  quoted.push_back('"');
  return quoted;
}

namespace {

// The path, once it is known not to name a folder (a folder opens for reading on Linux). "-" read
// as standard input names standard input, whatever the current folder holds under that name.
const std::string& NotAFolder(const std::string& path) {
  if (!ReadsStandardInput(path) && IsDirectory(path)) throw EFOpenError("Cannot read \"" + path + "\": it is a folder");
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

void TArchiveReader::ForEachEntry(const TVisit& visit) {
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
    if (walkedTotal_ + record.ExpandedSize > header_.TotalSize)
      RaiseDamage("entry " + QuotedEntryName(walk.Name()) + " of \"" + path_ + "\" would take the expanded sizes past the header's total of " +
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

}  // namespace cli
