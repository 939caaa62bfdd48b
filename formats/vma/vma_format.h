// The archiver's own format (archive/archive_format.h) as one registered format of the
// archive-format interface: its reader walks the entries from the front over a byte source and
// expands each with every check the archiver makes; its writer is the archive component's writer
// (vma_writer.cpp), which copies entries of a reader of the format as stored.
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

#include <memory>
#include <string>

#include "archive/archive_writer.h"
#include "formats/archive_format.h"

namespace formats::vma {

const TFormat& VmaFormat();

// Why source holds no archive of ours, one phrase ("Can't recognize compressed file header");
// "" when it holds one.
std::string HeaderFault(const TByteSource& source);

// Copies entry index of reader, which must be a reader of this format, into writer as stored:
// its record, name and stored bytes unchanged. Raises EEntryRefused for a reader of another format.
void CopyEntry(const TFormatReader& reader, size_t index, archive::TArchiveWriter& writer);

// The writer (vma_writer.cpp): TWriteOptions' Method, Level, Key, Comment and PackerName are its
// choices; entries are written with their MS-DOS date (TNewEntry::FileDate, else Modified).
std::unique_ptr<TFormatWriter> CreateVma(rtl::TStream& dest, const TWriteOptions& options);
// Why a name (UTF-8) cannot be written: a character outside Windows-1251; "" when it can.
std::string VmaNameFault(const std::string& name, const TWriteOptions& options);
// Names compared as the format compares them: the letters A-Z without regard to case.
int CompareVmaNames(const std::string& a, const std::string& b);
// An entry name as the archive holds it (Windows-1251, "\FOLDER\FILE") as the interface gives
// names: UTF-8, '/' between folders, without the leading separator.
std::string InterfaceName(const std::string& raw);

}  // namespace formats::vma
