// The checks this archiver keeps in an entry's note.
//
// The format gives every entry record a short text, the EntryNote, that readers copy and never
// interpret; archives made before held it empty. The writer puts the entry's checks there as short
// words "KEY=VALUE" separated by spaces, after any note of the caller's:
//   crc32=1a2b3c4d   CRC-32 of the entry's expanded data (8 lower-case hex digits)
//   rec=1a2b3c4d     CRC-32 of the record's fields and the entry name (RecordCrc32), so a
//                    changed size, date, method, checksum or name is found before expanding
//   mode=0755        the Unix permission bits of the packed file, where it had them (octal)
// A reader checks what is there and nothing else: a note without these words (every older
// archive) is checked by the byte sum alone. Words it does not know are left alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_format.h"

namespace archive {

// The checks read from or written to a note.
struct TEntryNote {
  std::optional<uint32_t> Crc32;   // CRC-32 of the expanded data
  std::optional<uint32_t> Record;  // RecordCrc32 of the entry's record and name
  std::optional<uint32_t> Mode;    // Unix permission bits (at most 07777)
  bool Garbled = false;            // a word of ours whose value cannot be read: the note is damaged
};

// The note text: callerNote (cut to leave room) followed by the words for the checks present.
std::string EntryNoteText(const std::string& callerNote, const TEntryNote& note);

// The checks in a note's text.
TEntryNote ReadEntryNote(std::string_view text);

// CRC-32 of the record's fields other than the note, the padding and the packing time (date,
// attributes, sizes, method, checksum, key mode, packer) and of the entry name. The packing time
// is left out so that one set of files packs into the same archive at any time, time stamps
// aside.
uint32_t RecordCrc32(const EntryRecord& record, const std::string& name);

}  // namespace archive
