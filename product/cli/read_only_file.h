// TReadOnlyFile: a file open for reading by several threads at once. The file is opened once;
// each reader takes a TFileView, a stream with a reading position of its own, and every read
// names its position to the system (pread; ReadFile at an offset on Windows), so readers never
// move one another. Workers that expand different entries of one archive read it so, and all of
// them read the very file that was opened and checked, whatever happens to its name meanwhile.
//
// The file's size is taken once, when it is opened: every view sees the file as it was then.
// The path "-", once standard input was taken as the archive (standard_archive.h), opens that.
#pragma once

#include <cstdint>
#include <string>

#include "product/cli/file_handle.h"
#include "rtl/stream.h"

namespace cli {

class TReadOnlyFile {
 public:
  // Opens path for reading; raises EFOpenError naming it.
  explicit TReadOnlyFile(const std::string& path);
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  int64_t Size() const { return size_; }
  // Reads up to count bytes at position; returns how many were read (0 at the end). Safe to call
  // from several threads at once.
  int32_t ReadAt(int64_t position, void* buffer, int32_t count) const;

 private:
  std::string path_;   // the file's path, for messages
  TFileHandle file_;   // the open file
  int64_t size_ = 0;   // its size when opened
};

// A reading position in a TReadOnlyFile, which must outlive it. Writing is refused.
class TFileView : public rtl::TStream {
 public:
  explicit TFileView(const TReadOnlyFile& file, int64_t position = 0) : file_(file), position_(position) {}

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override;

 private:
  const TReadOnlyFile& file_;  // the file read
  int64_t position_ = 0;       // the next byte to read
};

}  // namespace cli
