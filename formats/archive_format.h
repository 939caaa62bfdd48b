// The archive-format interface: what every container format the archiver reads and writes offers
// (recognising an archive by its content, listing its entries, expanding one entry with every
// check, writing entries and copying an entry as stored from another archive of the format), so
// that the verbs work through it alone and each format is one registered handler.
//
// A reader reads its archive at positions (TByteSource) and keeps no reading position of its own:
// once opened, Expand and ReadStored may be called from several threads at once. A reader never
// trusts a size or an offset of the archive: a damaged list of entries raises EFormatDamaged when
// the archive is opened, a damaged or unsupported entry is marked refused (TFormatEntry::Refusal)
// and raises EEntryRefused when expanded, data that fails its checks raises EEntryDamaged, and a
// locked entry without its right key raises EWrongKey. A format whose entries are found by a walk
// from the front keeps the entries before damage and reports it (TFormatReader::Damage).
//
// Names are handed on as the archive holds them, converted to UTF-8 but not judged: the verbs
// apply the entry-name rule (traversal, absolute paths, drive letters) before writing anything.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codecs/common/progress_event.h"
#include "rtl/stream.h"

namespace formats {

// Bytes read at positions; ReadAt must be safe to call from several threads at once.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // The source's size in bytes, fixed for the source's life.
  virtual int64_t Size() const = 0;
  // Reads up to count bytes at position into buffer; returns how many were read (0 at the end).
  virtual int32_t ReadAt(int64_t position, void* buffer, int32_t count) const = 0;
};

// A byte source over a block of memory that outlives it.
class TMemorySource : public TByteSource {
 public:
  TMemorySource(const void* data, int64_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  int64_t Size() const override { return size_; }
  int32_t ReadAt(int64_t position, void* buffer, int32_t count) const override;

 private:
  const uint8_t* data_;  // the first byte
  int64_t size_;         // bytes in the block
};

// What an entry is.
enum class TEntryKind {
  File,    // a file's bytes
  Folder,  // a folder (no bytes)
  Link,    // a symbolic link: listed, never made
};

// One entry as the archive describes it.
struct TFormatEntry {
  std::string Name;               // the name as UTF-8, folders separated by '/', no trailing '/'
  std::string RawName;            // the name's bytes as the archive holds them
  int64_t Size = 0;               // expanded bytes, as the archive claims them
  int64_t PackedSize = 0;         // stored bytes
  std::string Method;             // the method's name as the format calls it ("Deflate", "-lh5-")
  uint32_t MethodCode = 0;        // the format's own method number (ZIP's method field; LZH: 0)
  int64_t Modified = 0;           // time of the last change, seconds since 1970-01-01 UTC
  uint32_t Attributes = 0;        // DOS attributes (0x01 read-only, 0x02 hidden, 0x04 system,
                                  // 0x10 folder, 0x20 archive); 0 when the archive has none
  uint32_t UnixMode = 0;          // Unix type and permission bits, when HasUnixMode
  bool HasUnixMode = false;       // the archive gives a Unix mode for the entry
  uint32_t Crc = 0;               // the check value the archive holds (ZIP CRC-32, LZH CRC-16)
  uint8_t HostSystem = 0;         // the system that made the entry (ZIP: made-by high byte;
                                  // LZH: the OS identifier byte, 'M', 'U', 'w'...)
  uint32_t FormatFlags = 0;       // the format's own flags (ZIP: general-purpose flags; LZH: header level)
  TEntryKind Kind = TEntryKind::File;
  bool Encrypted = false;         // the data is encrypted (never expanded)
  bool UnsupportedMethod = false; // the method is not one this library expands
  std::string Refusal;            // why the entry cannot be expanded, one line; empty when it can
  bool Locked = false;            // locked with a key: expanded only with the right TReadOptions::Key
  bool HasCrc32 = false;          // Crc is a CRC-32 of the expanded bytes that listings show (set
                                  // by the formats that list it: the archiver's own, from its note)
  std::optional<int32_t> FileDate; // the MS-DOS date-time (local time) the archive holds for the
                                  // entry, when that is its own form of time (else Modified alone)
  std::string ListedName;         // the name as listings show it, when the format has a form of its
                                  // own ("\FOLDER\FILE" in the archiver's own); empty: Name
};

// The choices of a reader.
struct TReadOptions {
  int CodePage = 866;       // the code page of names that are neither flagged nor valid UTF-8 (65001: UTF-8)
  int32_t Key = 0;          // the key of locked entries; 0: none given
  std::string ArchiveName;  // the archive's name as messages about the archive give it
};

// What the archive as a whole says of itself, for the heading of a listing and a window's title.
struct TArchiveFacts {
  std::string Kind;     // what the listing's heading names: the format ("ZIP") or its own word
  std::string Comment;  // the archive's comment, UTF-8; empty when it has none
  int64_t Created = 0;  // when the archive was made, seconds since 1970-01-01 UTC; 0: not known
};

// Why an archive is not whole, found when it was opened and kept, not raised: the entries found
// before it stay readable, so that a verb lists them or works on them and then reports the damage
// (an archive cut short, a count of bytes its entries do not make up).
struct TArchiveDamage {
  size_t Usable = 0;        // the first Usable entries may be expanded; the rest are only listed
  std::string Message;      // what a verb that expands reports after them: one line naming the archive
  std::string ListMessage;  // what a listing reports after every entry found: one line too
};

// The choices of a writer.
struct TWriteOptions {
  int Level = 6;       // packing level 1..9 (ZIP's deflate; LZH and the archiver's own: method 4's level)
  int CodePage = 866;  // the code page of written names, for formats without UTF-8 names (LZH)
  int WindowBits = 13; // LZH: the window of method 4's encoder, 2^bits bytes: 13 (-lh5-), 15 (-lh6-), 16 (-lh7-)
  uint8_t Method = 4;  // the archiver's own: the method of new entries, 0..4 (0 stored, 4 the default)
  int32_t Key = 0;     // the archiver's own: positive, every new entry is locked with it; else none
  std::string Comment; // the archiver's own: the archive's comment, UTF-8 (it holds Windows-1251)
  std::string PackerName; // the archiver's own: the packing user's name, UTF-8, recorded with each new entry
};

// A new entry to write. Names are UTF-8 with '/' between folders.
struct TNewEntry {
  std::string Name;           // the entry's name
  bool Folder = false;        // a folder: no data
  int64_t Modified = 0;       // seconds since 1970-01-01 UTC
  uint32_t Attributes = 0;    // DOS attributes
  uint32_t UnixMode = 0;      // Unix permission bits, with or without the type bits, when HasUnixMode
  bool HasUnixMode = false;   // the entry is given a Unix mode
  std::optional<int32_t> FileDate; // the file's own MS-DOS date-time (local time), when known: the
                              // formats that hold that form take it rather than Modified
};

// What a new entry's packed data came to (TFormatWriter::PackData), for the entry's header.
struct TPackedData {
  uint32_t Method = 0;     // the format's own method number the data was stored with
  int64_t Size = 0;        // expanded bytes read
  int64_t StoredSize = 0;  // stored bytes written
  uint32_t Crc = 0;        // the format's check value of the expanded bytes (ZIP CRC-32, LZH CRC-16,
                           // the archiver's own CRC-32)
  uint32_t Sum = 0;        // the archiver's own: the byte sum of the expanded bytes
  int32_t KeyMode = 0;     // the archiver's own: open (0) or locked and scrambled
};

class TFormatReader;
class TFormatWriter;

// A registered format.
struct TFormat {
  const char* Name;                      // "ZIP", "LZH"
  std::span<const char* const> Extensions;  // lower-case extensions with the dot, for choosing a writer
  // Where an archive of the format starts in source, or -1 when source holds none.
  int64_t (*Find)(const TByteSource& source);
  // Opens the archive in source, which must outlive the reader; raises EFormatDamaged.
  std::unique_ptr<TFormatReader> (*Open)(const TByteSource& source, const TReadOptions& options);
  // Starts writing an archive into dest, which must be seekable and outlive the writer; nullptr
  // for a format this interface only reads.
  std::unique_ptr<TFormatWriter> (*Create)(rtl::TStream& dest, const TWriteOptions& options);
  // Why no entry can be written under the name (UTF-8, '/' between folders) with these options,
  // one line (a character the names' code page lacks, a name too long); "" when one can. Asked
  // before packing, so that such a file is left out by itself.
  std::string (*NameFault)(const std::string& name, const TWriteOptions& options);
  // Compares two entry names (UTF-8) as the format does when a new entry replaces a kept one of the
  // same name: <0, 0 or >0.
  int (*CompareNames)(const std::string& a, const std::string& b);
};

// Entry names compared byte for byte (ZIP and LZH names from Unix differ by case).
int CompareNamesExactly(const std::string& a, const std::string& b);

class TFormatReader {
 public:
  virtual ~TFormatReader() = default;
  virtual const TFormat& Format() const = 0;
  // The entries in the archive's order.
  virtual const std::vector<TFormatEntry>& Entries() const = 0;
  // Writes the entry's expanded bytes to dest with every check (size, CRC). Raises EEntryRefused
  // for an entry with a Refusal before writing anything, EEntryDamaged when the data fails a
  // check (dest may then hold part of it). Safe from several threads at once.
  virtual void Expand(size_t index, rtl::TStream& dest) const = 0;
  // Writes the entry's stored bytes exactly as the archive holds them (PackedSize bytes), for a
  // writer of the same format to copy; raises EEntryRefused when its place in the archive is
  // unsound.
  virtual void ReadStored(size_t index, rtl::TStream& dest) const = 0;
  // The archive's own facts; the format's name and nothing else by default.
  virtual TArchiveFacts Facts() const { return {Format().Name, {}, 0}; }
  // Why the archive is not whole (the entries before it are read); null when it is. Formats that
  // find every entry through one list refuse a damaged one at opening instead (EFormatDamaged).
  virtual const TArchiveDamage* Damage() const { return nullptr; }
};

// A writer appends entries in their order. A new entry is written in three steps, so that entries
// are packed side by side on several threads and appended in order: PackData (on any thread, into
// any stream) packs an entry's bytes; on the writer's thread, BeginEntry writes the entry's header
// (its place) and name at the archive's position, the packed bytes then follow at that position
// exactly as PackData wrote them, and EndEntry completes the header with what the data came to, or
// AbandonEntry gives the entry up (what follows is written where its header began).
class TFormatWriter {
 public:
  explicit TFormatWriter(rtl::TStream& dest) : dest_(dest) {}
  virtual ~TFormatWriter() = default;
  TFormatWriter(const TFormatWriter&) = delete;
  TFormatWriter& operator=(const TFormatWriter&) = delete;

  // Packs the bytes data holds from its position to its end (data: nullptr for a folder) into
  // stored at its position, stored as they are when packing does not pay (data must then be
  // seekable: it is read again); progress is told each new percentage of them (-1 left in it stops
  // the work). Uses no state of the writer but its options: safe from several threads at once.
  virtual TPackedData PackData(const TNewEntry& entry, rtl::TStream* data, rtl::TStream& stored,
                               const codecs::TShowProgressEvent& progress) const = 0;
  // Writes the header's place and the name of a new entry of size expanded bytes; raises
  // EEntryRefused for a name or a size the format cannot hold.
  virtual void BeginEntry(const TNewEntry& entry, int64_t size) = 0;
  // Completes the entry begun, whose packed bytes now stand between its name and the position.
  virtual void EndEntry(const TPackedData& packed) = 0;
  // Gives up the entry begun: what follows is written where its header began.
  virtual void AbandonEntry() = 0;

  // Writes an entry whose bytes data holds from its position to its end (data: nullptr for a
  // folder), as the three steps above on this thread.
  void Add(const TNewEntry& entry, rtl::TStream* data);
  // Copies entry index of reader, which must be of the same format, as stored: its stored bytes
  // and check value are carried over, never expanded and packed again.
  virtual void Copy(const TFormatReader& reader, size_t index) = 0;
  // Writes what ends the archive. Nothing may be added after it.
  virtual void Finish() = 0;

 protected:
  rtl::TStream& dest_;  // the archive being written
};

// The registered formats, in the order they are tried.
std::span<const TFormat* const> Formats();
// The format whose archive source holds, or nullptr.
const TFormat* Recognize(const TByteSource& source);
// The format an archive of this file name is written in (by its extension), or nullptr.
const TFormat* FormatForName(const std::string& archiveName);

}  // namespace formats
