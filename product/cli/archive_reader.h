// TArchiveReader: the packer's walk of the archive of ours whose entries it keeps (pack_target.h):
// every entry in order, with its record and name and the source standing at the entry's first
// stored byte, so that the entry is copied as stored (never expanded and packed again). The
// verbs that read archives read them through format_archive.h; this walk makes the same checks
// of the list of entries, so that a damaged archive is never written again as if it were whole:
// - a file too short for a header, and bytes after the last entry that do not form a whole entry
//   (the entry walk's TWalkEnd::AtStreamEnd), are damage;
// - the header's TotalSize is the sum of the entries' expanded sizes: the walk stops before an
//   entry that would take the sum past it, and an archive whose entries end before the sum
//   reaches it was cut short at an entry boundary (CheckTotal).
// Damage of the archive is a read error (EReadError) naming the archive.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archive/compress.h"
#include "product/cli/read_only_file.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

namespace cli {

// The file is no archive: too short for a header, or a header the component refuses.
class ENotAnArchive : public rtl::Exception {
  using rtl::Exception::Exception;
};

// A locked entry was expanded without its key or with a wrong one.
class EWrongKey : public rtl::Exception {
  using rtl::Exception::Exception;
};

class TArchiveReader {
 public:
  // Opens the archive file and checks its header; raises when it cannot be read or is no archive.
  TArchiveReader(const std::string& path, int32_t key, const codecs::TShowProgressEvent& progress);

  archive::TCompress& Compress() { return compress_; }
  // The walk's reading position: in a visit, at the entry's stored data.
  rtl::TStream& Source() { return walk_; }

  // Calls visit for every entry, from the first, with the source at its stored data. Whatever
  // visit reads, the walk goes on at the entry's end. Raises for a damaged record or tail, and
  // before an entry that would take the expanded sizes past the header's TotalSize.
  using TVisit = std::function<void(const archive::EntryRecord& record, const std::string& name)>;
  void ForEachEntry(const TVisit& visit);
  // After a whole walk: raises when the entries' expanded sizes do not add up to the header's
  // TotalSize.
  void CheckTotal() const;

 private:
  [[noreturn]] void RaiseDamage(const std::string& why) const;

  std::string path_;                  // the archive file's path
  TReadOnlyFile file_;                // the open archive file
  TFileView walk_;                    // the walk's reading position in it
  archive::TCompress compress_;       // reads the header; holds the key and the comment
  archive::ArchiveHeader header_;     // the header as read
  std::string compressId_;            // the header's identifier
  int64_t walkedTotal_ = 0;           // expanded sizes of the entries the last walk went through
};

// Formats an entry name (Windows-1251) for a message.
std::string QuotedEntryName(const std::string& archiveName);

}  // namespace cli
