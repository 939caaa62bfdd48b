// The archiver's own format (archive/archive_format.h) as one registered format of the
// archive-format interface: its reader walks the entries from the front over a byte source and
// expands each with every check the archiver makes; the archiver's packer writes it.
//
// What the reader checks, beyond the archive component, so that part of a damaged archive is never
// presented as the whole of it:
// - a source too short for a header, or a header the component refuses, is no archive of ours;
// - bytes after the last entry that do not form a whole entry, and a damaged record, end the walk:
//   the entries before them are kept and the damage reported (TFormatReader::Damage);
// - the header's TotalSize is the sum of the entries' expanded sizes: an entry that would take the
//   sum past it is listed but never expanded, and entries whose sum ends short of it or past it
//   are damage too;
// - a stored (method-0) entry's checksum is checked like any other, and a locked one needs its
//   key (TReadOptions::Key; a wrong or missing one raises EWrongKey);
// - the checks the archiver writes into an entry's note (archive/entry_note.h) are checked where
//   they are: the CRC-32 of the record and name before expanding, the CRC-32 of the data after;
// - method 3 (the application's own form) is refused.
// Messages about the archive name it by TReadOptions::ArchiveName; entries' names are Windows-1251
// in the archive and UTF-8 in messages and in TFormatEntry::Name.
#pragma once

#include <string>

#include "formats/archive_format.h"

namespace formats::vma {

const TFormat& VmaFormat();

// Why source holds no archive of ours, one phrase ("Can't recognize compressed file header");
// "" when it holds one.
std::string HeaderFault(const TByteSource& source);

}  // namespace formats::vma
