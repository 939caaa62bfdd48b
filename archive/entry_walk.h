// The walk over an archive's entries: record after record from the stream's position (just after
// the header), each with its name, the stream left at the entry's first stored byte. TCompress
// lists and expands with it, and the command line reads archive files with it.
//
// Damaged records: a record whose name length or stored size is negative, or whose stored data
// would run past the end of the stream, is refused with a read error that says which record it
// is, so that a crafted archive can neither walk the reader backwards nor make it skip beyond its
// end.
//
// Where the walk ends is the one rule its two users differ in (TWalkEnd): the component ends at
// the first record or name cut short by the end of the stream, as at the end of a whole archive;
// the command line wants the stream to end exactly after the last entry and reports any other
// end as damage, so that part of a damaged archive is never taken for the whole of it.
#pragma once

#include <cstdint>
#include <string>

#include "archive/archive_format.h"
#include "rtl/stream.h"

namespace archive {

// Where a walk may end.
enum class TWalkEnd {
  AtShortRecord,  // at the end of the stream or at a record or name cut short by it
  AtStreamEnd,    // exactly at the end of the stream; bytes that are not a whole entry are damage
};

// Reads a record and its name from source's position; false when either is cut short. Raises
// EReadError for a record whose sizes are negative or whose data would run past the end of source.
bool ReadEntryRecord(rtl::TStream& source, EntryRecord& record, std::string& name);

class TEntryWalk {
 public:
  TEntryWalk(rtl::TStream& source, TWalkEnd end) : source_(source), end_(end) {}
  TEntryWalk(const TEntryWalk&) = delete;
  TEntryWalk& operator=(const TEntryWalk&) = delete;

  // Reads the next record and name at the source's position and leaves the source at the entry's
  // first stored byte; false at the end of the archive. Raises as ReadEntryRecord does, and with
  // TWalkEnd::AtStreamEnd raises EReadError for bytes at the end that are not a whole entry.
  bool Next();

  // The entry read by the last Next.
  const EntryRecord& Record() const { return record_; }
  const std::string& Name() const { return name_; }
  // Stream position at which its record starts.
  int64_t RecordOffset() const { return recordOffset_; }

  // Moves the source to the end of the entry's stored data, whatever has been read of it.
  void SkipData() { source_.SetPosition(dataOffset_ + record_.CompressedSize); }

 private:
  rtl::TStream& source_;          // the archive, read from its current position
  TWalkEnd end_;             // where the walk may end
  EntryRecord record_{};     // the record of the current entry
  std::string name_;         // its name, Windows-1251
  int64_t recordOffset_ = 0; // where its record starts
  int64_t dataOffset_ = 0;   // where its stored data starts
};

}  // namespace archive
