// TArchiveReader: the command line's reader of an archive file. It walks every entry in order,
// with its record and name and the source standing at the entry's first stored byte, and expands
// the entry it stands at with every check.
//
// It is stricter than the component, because the archiver must not present part of a damaged
// archive as the whole of it:
// - a file too short for a header, and bytes after the last entry that do not form a whole entry
//   (the entry walk's TWalkEnd::AtStreamEnd), are damage;
// - the header's TotalSize is the sum of the entries' expanded sizes: a walk that expands stops
//   before an entry that would take the sum past it (so no verb ever produces more than the
//   header announces), and an archive whose entries end before the sum reaches it was cut short
//   at an entry boundary (CheckTotal);
// - a stored (method-0) entry's checksum is checked like any other, and a locked one needs its
//   key, although the component copies stored data on trust;
// - the checks the archiver writes into an entry's note (archive/entry_note.h) are checked where
//   they are: the CRC-32 of the record and name before expanding, the CRC-32 of the data after.
//
// Failures of the archive name the archive ("ARCHIVE": reason); failures of one entry name the
// entry and the archive (Entry "NAME" of "ARCHIVE": reason), so a verb can report them and go on.
// Two kinds that a user acts on have classes of their own, so that a program can tell them apart:
// a file that is no archive, and a locked entry without its right key. Damage of the archive is
// a read error (EReadError).
//
// A walk may be limited to a selection of entries by name (TEntrySelection, entry_selection.h).
//
// The file is opened once and read at positions (read_only_file.h): the walk has its reading
// position, and every expansion one of its own, so that workers expand different entries at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archive/compress.h"
#include "product/cli/entry_selection.h"
#include "product/cli/read_only_file.h"
#include "rtl/exception.h"
#include "rtl/stream.h"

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
  TArchiveReader(const std::string& path, int32_t key, const TShowProgressEvent& progress);

  archive::TCompress& Compress() { return compress_; }
  // The walk's reading position: in a visit, at the entry's stored data.
  rtl::TStream& Source() { return walk_; }
  const std::string& Path() const { return path_; }
  const std::string& CompressID() const { return compressId_; }
  int32_t TotalSize() const { return header_.TotalSize; }

  // How a walk treats an entry with which the expanded sizes would pass the header's TotalSize.
  enum class TPastTotal {
    Stop,   // raise before it: for the verbs that expand
    Visit,  // visit it: for listing, which shows the archive as it is
  };

  // Calls visit for every entry, from the first, with the source at its stored data. Whatever
  // visit reads, the walk goes on at the entry's end. Raises for a damaged record or tail, and
  // past the TotalSize as pastTotal says.
  using TVisit = std::function<void(const archive::EntryRecord& record, const std::string& name)>;
  void ForEachEntry(const TVisit& visit, TPastTotal pastTotal = TPastTotal::Stop);
  // After a whole walk: raises when the entries' expanded sizes do not add up to the header's
  // TotalSize.
  void CheckTotal() const;

  // Expands the entry whose stored data the source stands at into dest, checking its checksum and
  // its expanded size. Raises a failure of the entry (see above), except that a destination that
  // cannot take the data (EWriteError) passes unchanged: it is no fault of the entry. Refuses
  // entries of method 3 (the application's own form, which this program cannot read).
  void ExpandCurrent(const archive::EntryRecord& record, const std::string& name, rtl::TStream& dest);
  // The same for the entry whose stored data starts at dataOffset (the Source position in its
  // visit), read through a position of its own, with progress given to onShowProgress. Safe to
  // call from several threads at once, also while a walk goes on.
  void ExpandAt(const archive::EntryRecord& record, const std::string& name, int64_t dataOffset, rtl::TStream& dest,
                const TShowProgressEvent& onShowProgress) const;

  // `entry "NAME" of "ARCHIVE"`, for messages about one entry.
  std::string EntryContext(const std::string& name) const;

 private:
  [[noreturn]] void RaiseDamage(const std::string& why) const;

  std::string path_;                  // the archive file's path
  TReadOnlyFile file_;                // the open archive file
  TFileView walk_;                    // the walk's reading position in it
  archive::TCompress compress_;                // reads the header; holds the key and the progress handler
  archive::ArchiveHeader header_;              // the header as read
  std::string compressId_;            // the header's identifier
  int64_t walkedTotal_ = 0;           // expanded sizes of the entries the last walk went through
};

// Formats an entry name (Windows-1251) for a message.
std::string QuotedEntryName(const std::string& archiveName);
