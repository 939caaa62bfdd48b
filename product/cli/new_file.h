// TNewFile: a file that the archiver writes under a short temporary name in its folder and puts in
// place under its final name only once it is complete, so that no half-written file ever stands
// under a real name.
//
// The temporary file is created exclusively (never over anything, never through a link) in an
// open folder (open_folder.h), removed when the TNewFile goes without having been put in place,
// and removed as well when the program is interrupted (interrupt_cleanup.h). Its name is short
// (".vellamix-PID-N.part"), so a file whose final name is as long as the file system allows can
// still be written. Every failure names the final file and the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "product/cli/file_handle.h"
#include "product/cli/interrupt_cleanup.h"
#include "product/cli/open_folder.h"
#include "rtl/stream.h"

namespace cli {

// What an existing file's replacement keeps of it.
struct TKeptMode {
  uint32_t Permissions = 0;  // Linux: the mode's permission bits; Windows: the attribute bits
  uint32_t Owner = 0;        // Linux: owner and group, kept where the user may set them
  uint32_t Group = 0;
};

// The disk (or the user's quota) takes no more: the one write failure a user can mend by making room.
class EDiskFull : public rtl::EWriteError {
  using rtl::EWriteError::EWriteError;
};

class TNewFile : public rtl::TStream {
 public:
  // Creates the temporary file in folder, which must outlive this object. Raises EFCreateError.
  TNewFile(const TOpenFolder& folder, std::string finalName);
  TNewFile(const TNewFile&) = delete;
  TNewFile& operator=(const TNewFile&) = delete;
  ~TNewFile() override;

  int32_t Read(void* buffer, int32_t count) override;
  // Raises EWriteError naming the final file and the reason (a size limit...); EDiskFull for a full
  // disk.
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override;
  // Cuts (or extends) the file to newSize bytes.
  void SetSize(int64_t newSize) override;

  // Gives the file its last-write time (MS-DOS stamp, local time) and attributes: on Linux the
  // read-only attribute clears the write permissions; on Windows the read-only, hidden, system
  // and archive bits are set as given.
  void SetDateAndAttributes(int32_t fileDate, uint16_t attributes);
  // Gives the file the Unix permission bits an entry recorded, without set-user-ID, set-group-ID
  // and sticky bits (an archive from elsewhere makes no privileged programs). Call it before
  // SetDateAndAttributes, whose read-only attribute clears the write bits. Windows keeps no Unix
  // mode: there it does nothing.
  void SetUnixMode(uint32_t permissions);
  // Gives the file the permissions (and, where allowed, the owner) of the file it replaces.
  void SetKeptMode(const TKeptMode& mode);
  // Makes sure the contents are on the disk, not only in the system's cache.
  void FlushToDisk();

  // Renames the file to its final name, replacing what stands there (a read-only file as well).
  // The name is replaced alone: other hard links to the file that stood there keep it.
  void PutInPlace();
  // Reserves room on the disk for bytes of contents without changing the file's size, where the
  // file system can; raises EDiskFull at once when there is no such room.
  void Reserve(int64_t bytes);

  const std::string& FinalPath() const { return finalPath_; }

 private:
  [[noreturn]] void RaiseWriteError() const;
  // Removes the temporary file from its folder (once it is closed).
  void RemoveTemporary();
  const TOpenFolder& folder_;                    // the folder of both names
  std::string finalName_;                        // the name the file gets when complete
  std::string finalPath_;                        // folder and final name, for messages
  std::string temporaryName_;                    // the name it is written under
  TFileHandle file_;                             // the open temporary file
  std::optional<TRemoveOnInterrupt> cleanup_;    // removes it on an interruption until it is in place
  bool temporaryGone_ = false;                   // renamed into place, or kept on purpose
};

// The temporary name the next TNewFile of this process tries first (ahead 0), or the one it tries
// after that many names are found taken: where a test plants a file in its way.
std::string UpcomingTemporaryName(unsigned ahead = 0);

// The permissions and owner of an existing file (links followed); nothing when it cannot be read.
std::optional<TKeptMode> ReadKeptMode(const std::string& path);

}  // namespace cli
