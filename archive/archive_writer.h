// TArchiveWriter: writes an archive, entry by entry, into a seekable stream.
//
// The writer reserves the header's 800 bytes, then for each entry reserves its record, writes its
// name and its stored data, and goes back to fill the record once the stored size and checksum
// are known; Finish goes back once more to write the header with the archive's TotalSize.
//
// Stored data: method 0 copies the bytes; methods 1, 2 and 4 run the codec through the coder byte
// stream, scrambled with the component's Key when it is positive; method 3 is made by the
// component's OnCompress handler. When a codec cannot make the data smaller (EUnableToCompress)
// the entry is written again over the abandoned output, stored.
//
// Keys: with a positive Key, codec entries are locked and scrambled (KeyMode 2) and method-3
// entries locked without scrambling (KeyMode 1); their checksums carry the key. Readers copy
// method-0 entries without any key test, so with a positive Key no entry is written with method 0:
// data that is to be stored (method 0 asked for, or a codec could not make it smaller) is written
// as a method-1 stream of literals instead (every byte itself, the marker byte escaped), locked
// and scrambled like any codec entry; it is at most twice the data's size. A zero or negative Key
// leaves every entry open and unscrambled.
//
// Every new entry's note carries its checks (archive/entry_note.h): the CRC-32 of its data, the
// CRC-32 of its record and name, and the file's Unix mode when it is given; the caller's own note
// comes first. The stored data and all other fields are what they were before notes were written.
//
// Entries of another archive can be copied as they are (CopyEntry), record, name and stored data
// unchanged, so that an archive is rewritten with entries added without expanding the others.
//
// The stored data of methods 0, 1, 2 and 4 can also be made apart from the writer
// (WriteEntryData), on any thread and into any stream, and the entry appended later around it
// (BeginEntry, the data, EndEntry): so entries are packed side by side and written in their order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "archive/archive_format.h"
#include "archive/compress.h"
#include "codecs/method4/method4_levels.h"
#include "rtl/stream.h"

namespace archive {

// What the writer records about a new entry besides its data.
struct TNewEntry {
  std::string Name;                // entry name in Windows-1251, e.g. "\dir\file.txt"
  int32_t FileDate = 0;            // MS-DOS date-time of the file's last write
  uint16_t FileAttributes = faArchive;  // Windows attribute bits of the file
  std::string EntryNote;           // the caller's note, cut to leave room for the checks
  std::optional<uint32_t> Mode;    // the file's Unix permission bits, where it has them
  std::string PackerName;          // user who packs the entry, up to 255 characters
  std::string PackerOrganization;  // that user's organisation, up to 255 characters
};

// What the stored data of an entry came to.
struct TStoredData {
  uint8_t Method = kMethodStore;  // the method it was stored with
  int32_t KeyMode = kKeyModeOpen; // open, or locked and scrambled
  uint32_t Sum = 0;              // byte sum of the plain data
  uint32_t Crc32 = 0;            // CRC-32 of the plain data
  int64_t Size = 0;              // stored bytes
};

// Writes the stored data of the next size bytes of source at dest's position with method (0, 1,
// 2 or 4), key and yield hook, as the writer does for its entries (see above), and says what it came to.
// method4Level (1..9) is the level method 4 compresses at; the other methods have no levels.
// When a codec cannot make the data smaller, dest is set back to where the data began and the
// data written again from there, stored. Uses no state but its arguments, so entries may be
// packed on several threads at once.
TStoredData WriteEntryData(rtl::TStream& dest, rtl::TStream& source, int64_t size, uint8_t method, int32_t key,
                           const codecs::TShowProgressEvent& onShowProgress, codecs::TYieldHook onYield,
                           int method4Level = codecs::kMethod4DefaultLevel);

// Raises Exception when an entry of expandedSize bytes would take an archive whose entries hold
// total bytes past the format's limit.
void CheckArchiveRoom(int64_t total, int64_t expandedSize);

class TArchiveWriter {
 public:
  // Starts an archive at dest's position whose entries use methodNumber (0..4), method 4 at
  // method4Level (1..9; the default writes the classic streams). Settings come from compress:
  // Key, Comment, OnShowProgress, OnYield and, for method 3, OnCompress.
  TArchiveWriter(TCompress& compress, rtl::TStream& dest, uint8_t methodNumber, int method4Level = codecs::kMethod4DefaultLevel);
  TArchiveWriter(const TArchiveWriter&) = delete;
  TArchiveWriter& operator=(const TArchiveWriter&) = delete;

  // Adds an entry from the next size bytes of source. Returns the method number the entry was
  // stored with: the writer's, or 0 when the codec could not make the data smaller (1, the locked
  // literal stream, with a positive Key). Raises Exception for a name or size the format cannot
  // hold.
  uint8_t AddEntry(const TNewEntry& entry, rtl::TStream& source, int64_t size);

  // Adds an entry whose stored data is made elsewhere: BeginEntry checks the name and size and
  // writes the record's place and the name; the stored data then follows at dest's position, and
  // EndEntry fills in the record. Raises as AddEntry does.
  void BeginEntry(const TNewEntry& entry, int64_t size);
  void EndEntry(const TStoredData& stored);
  // Gives up the entry begun instead of ending it: what follows is written where its record was.
  // The archive's writer cuts dest at its end once it is finished.
  void AbandonEntry();

  // Copies an entry of another archive unchanged: record, name, and the record's CompressedSize
  // bytes of stored data from source's position. Raises Exception when the archive would outgrow
  // the format.
  void CopyEntry(const EntryRecord& record, const std::string& name, rtl::TStream& source);

  // Writes the header and leaves dest at the archive's end.
  void Finish();

  int32_t TotalSize() const { return totalSize_; }
  int EntryCount() const { return entryCount_; }

 private:
  // Method 3: the stored data made by the component's OnCompress handler.
  TStoredData WriteCustomData(rtl::TStream& source, int32_t size);

  TCompress& compress_;        // settings: key, comment, progress and method-3 handler
  rtl::TStream& dest_;              // the archive being written
  uint8_t methodNumber_;       // the method asked for
  int method4Level_;           // the level method 4 compresses at
  std::string compressId_;     // the header's identifier (method 3's handler may change it)
  int64_t headerPosition_;     // where the header goes
  int32_t totalSize_ = 0;      // sum of the expanded sizes written so far
  int entryCount_ = 0;         // entries written so far
  EntryRecord record_{};       // the record of the entry begun, filled in by EndEntry
  std::string name_;           // its name
  std::string callerNote_;     // its caller's note
  std::optional<uint32_t> mode_;  // its file's Unix mode
  int64_t recordPosition_ = 0; // where that record goes
};

}  // namespace archive
