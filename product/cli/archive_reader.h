// TArchiveReader: the command line's reader of an archive file. It walks every entry in order,
// with its record and name and the source standing at the entry's first stored byte, and expands
// the entry it stands at with every check.
//
// It is stricter than the component: a file too short for a header, and bytes after the last
// entry that do not form a whole entry (the entry walk's TWalkEnd::AtStreamEnd) are reported as
// damage, because the archiver must not present part of a damaged archive as the whole of it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "archive/compress.h"
#include "rtl/stream.h"

// An open archive file with the component that reads it.
class TArchiveReader {
 public:
  // Opens the archive file; raises when it cannot be read.
  TArchiveReader(const std::string& path, int32_t key, const TShowProgressEvent& progress);

  TCompress& Compress() { return compress_; }
  TStream& Source() { return *source_; }
  const std::string& Path() const { return path_; }
  const std::string& CompressID() const { return compressId_; }
  int32_t TotalSize() const { return header_.TotalSize; }

  // Calls visit for every entry, from the first, with the source at its stored data. Whatever
  // visit reads, the walk goes on at the entry's end. Raises for an archive that does not end
  // exactly after its last entry.
  using TVisit = std::function<void(const EntryRecord& record, const std::string& name)>;
  void ForEachEntry(const TVisit& visit);

  // Expands the entry whose stored data the source stands at into dest, checking its checksum and
  // its expanded size. Refuses entries of method 3 (the application's own form, which this program
  // cannot read). Method-0 entries are checked here too.
  void ExpandCurrent(const EntryRecord& record, const std::string& name, TStream& dest);

 private:
  std::string path_;                  // the archive file's path
  std::unique_ptr<TStream> source_;   // the open archive file
  TCompress compress_;                // reads it, with the key and the progress handler
  ArchiveHeader header_;              // the header as read
  std::string compressId_;            // the header's identifier
};

// Formats an entry name (Windows-1251) for a message.
std::string QuotedEntryName(const std::string& archiveName);
