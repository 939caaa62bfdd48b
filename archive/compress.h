// TCompress: the archive component. It checks an archive's header, walks its entry records,
// lists the entries with their information, and expands a named entry into a stream: the entry's
// method number chooses the codec, the component's Key unlocks and unscrambles locked entries, and
// the byte sum of the expanded data is checked against the entry's checksum.
//
// The component keeps no archive open: every operation works on the stream it is given, from the
// stream's current position, and leaves it where reading stopped.
//
// Entries are read with the entry walk (archive/entry_walk.h): a damaged record is refused with a
// read error that says which record it is, and a record or name cut short by the end of the
// stream ends the walk, as in a whole archive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "archive/archive_format.h"
#include "codecs/common/coder_stream.h"
#include "rtl/component.h"
#include "rtl/stream.h"
#include "rtl/string_list.h"

namespace archive {

// Expands an entry of method 3: writes the expanded data to dest from sourceSize bytes of source
// and sets checkSum to the entry's checksum.
using TExpandEvent = std::function<void(rtl::TStream& dest, rtl::TStream& source, int32_t sourceSize, int32_t destSize,
                                        const std::string& compressId, int32_t& checkSum)>;
// Accepts an archive identifier outside the method table by setting recognized.
using TRecognizeEvent = std::function<void(const std::string& compressId, bool& recognized)>;
// Fired with the component as sender.
using TNotifyEvent = std::function<void(rtl::TObject* sender)>;
// Compresses source into dest in the application's own form (method 3): may change compressId
// and sets outputSize to the bytes written and checkSum to the plain data's byte sum.
using TCompressEvent = std::function<void(rtl::TStream& dest, rtl::TStream& source, std::string& compressId,
                                          int32_t& outputSize, int32_t& checkSum)>;

// The information of one listed entry, copied from its record.
class TCompressedFileInfo : public rtl::TObject {
 public:
  std::string EntryNote;           // the record's note, never interpreted
  int32_t FileDate = 0;            // MS-DOS date-time of the packed file
  uint16_t FileAttributes = 0;     // Windows attribute bits of the packed file
  int32_t ExpandedSize = 0;        // bytes after expansion
  int32_t CompressedSize = 0;      // stored bytes
  uint8_t MethodNumber = 0;        // 0..4 (other values are listed as read)
  int32_t EntryCheckSum = 0;       // stored checksum (includes the key when locked)
  int32_t RecordOffset = 0;        // stream position at which the entry's record starts
  bool Locked = false;             // the record's KeyMode is positive
  std::string PackerName;          // user who packed the entry
  std::string PackerOrganization;  // that user's organisation
  int32_t PackedDate = 0;          // MS-DOS date-time at which the entry was packed
};

class TCompress : public rtl::TComponent {
 public:
  using rtl::TComponent::TComponent;

  // --- Properties ---
  const std::string& Comment() const { return comment_; }
  // Stores text (cut to 255 characters); a different value fires OnUpdateComment.
  void SetComment(const std::string& text);
  const std::string& TargetPath() const { return targetPath_; }
  // A non-empty path not ending in a backslash is stored with one appended.
  void SetTargetPath(const std::string& path);
  int32_t Key = 0;  // unlocks locked entries and unscrambles scrambled ones
  const std::string& UserName() const { return userName_; }
  const std::string& OrgName() const { return orgName_; }

  TExpandEvent OnExpand;
  TRecognizeEvent OnRecognize;
  codecs::TShowProgressEvent OnShowProgress;
  TNotifyEvent OnUpdateComment;
  // Called once per 8 KB block a codec run reads or writes. The default gives up the time slice,
  // so that the setup's animation runs on while it unpacks; programs without a window set
  // nullptr, which lets a run keep the processor under load.
  codecs::TYieldHook OnYield = codecs::GiveUpTimeSlice;
  TCompressEvent OnCompress;  // fired by the archive writer for method 3 only

  // --- Operations ---
  // Appends one item per entry of the archive at source's position: the entry name as text and a
  // TCompressedFileInfo as object. Fewer than 1604 bytes left: nothing happens.
  void ListEntries(rtl::TStream& source, rtl::TStringList& list);
  // Frees the objects of the list and empties it; a missing list is ignored.
  static void ClearEntryList(rtl::TStringList* list);
  // Expands every entry named entryName (letters A-Z without regard to case) into dest.
  void ExpandEntry(rtl::TStream& source, rtl::TStream& dest, const std::string& entryName);

  // --- The steps of the operations, also used by the command line's archive reader ---
  // Reads and checks the header; with fewer than 800 bytes left builds a fresh one instead.
  void ReadArchiveHeader(rtl::TStream& source, ArchiveHeader& header, std::string& compressId);
  // Fills the header's fields for compressId, totalSize and archiveType with the current Comment,
  // Key and time; padding and text tails are left as they are.
  void BuildArchiveHeader(ArchiveHeader& header, const std::string& compressId, int32_t totalSize,
                          uint8_t archiveType);
  // The method number of an identifier; an unknown one that OnRecognize accepts gives 3.
  int LookupMethod(const std::string& compressId);
  // Expands one entry's data from source's position (its first stored byte) into dest and checks
  // its checksum.
  void ExpandEntryData(rtl::TStream& dest, rtl::TStream& source, int32_t compressedSize, int32_t expandedSize,
                       int32_t storedCheckSum, uint8_t methodNumber, const std::string& compressId,
                       int32_t keyMode);
  // One codec run with this component's Key, OnShowProgress and OnYield.
  int32_t RunCodec(rtl::TStream& dest, rtl::TStream& source, int32_t sourceSize, int32_t destSize, uint8_t methodNumber,
                   int32_t& checkSum, codecs::TCodecDirection direction, bool scrambled);

 private:
  std::string comment_;     // archive comment, up to 255 characters
  std::string targetPath_;  // folder path, stored with a trailing backslash
  std::string userName_;    // the UserName of the last header listed
  std::string orgName_;     // the OrgName of the last header listed
};

}  // namespace archive
