// TEntryBuffer: the stored data of an entry that a worker packs, held until the entry's turn to be
// appended to the archive (entries are appended in their order, whichever worker finishes first).
//
// Memory is bounded whatever the sizes: every buffer of a pack takes its memory, a block at a
// time, from one TMemoryBudget, and once the budget is spent it spills the rest of its bytes to an
// exclusive temporary file beside the archive (a TNewFile, removed when the buffer goes, and on
// interruption). When its entry's turn comes while the worker is still at it (a large file), the
// buffer writes what it holds to the archive and passes every later write straight through, so a
// large entry takes neither memory nor a second copy on the disk.
//
// The worker writes and may set the position back (a codec that could not make the data smaller
// starts again, stored); the archive's writer, on the calling thread, makes the buffer pass
// through. A lock keeps the two apart.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "product/cli/new_file.h"
#include "product/cli/open_folder.h"
#include "rtl/stream.h"

namespace cli {

namespace entry_buffer_limits {
constexpr int64_t kMemoryForEntriesInHand = 16 << 20;  // bytes all buffers of a pack hold in memory at most
constexpr int32_t kBlockSize = 64 << 10;               // memory is taken and given back in blocks of this size
}  // namespace entry_buffer_limits

// Bytes of memory that the buffers of one pack may still take; shared by the workers.
class TMemoryBudget {
 public:
  explicit TMemoryBudget(int64_t bytes) : left_(bytes) {}
  // Takes bytes when that many are left; false otherwise.
  bool Take(int64_t bytes);
  void Give(int64_t bytes) { left_.fetch_add(bytes); }

 private:
  std::atomic<int64_t> left_;  // bytes not taken
};

class TEntryBuffer : public rtl::TStream {
 public:
  // budget and folder must outlive the buffer; a spill file is created in folder and named after
  // finalName in messages (the archive it is part of).
  TEntryBuffer(TMemoryBudget& budget, const TOpenFolder& folder, std::string finalName);
  TEntryBuffer(const TEntryBuffer&) = delete;
  TEntryBuffer& operator=(const TEntryBuffer&) = delete;
  ~TEntryBuffer() override;

  // Nothing is read back through the stream.
  int32_t Read(void* buffer, int32_t count) override;
  // Appends the bytes at the position. Raises EWriteError when a spill file cannot take them.
  int32_t Write(const void* buffer, int32_t count) override;
  // Positions count from the entry's first byte. Setting the position back drops the bytes after
  // it; only the end or an earlier position may be asked for.
  int64_t Seek(int64_t offset, rtl::TSeekOrigin origin) override;

  // Writes the bytes held to archive at its position and from then on passes every write (and
  // position) straight through to it; the buffer then holds nothing. Called again, it does
  // nothing.
  void PassThrough(rtl::TStream& archive);
  // The entry's bytes so far: its stored size, once the worker is done.
  int64_t BytesWritten() const;

 private:
  void Hold(const uint8_t* bytes, int32_t count);  // appends to memory or to the spill file
  void DropAfter(int64_t size);                     // keeps the first size bytes held
  void GiveBackMemory(size_t keptBlocks);

  mutable std::mutex lock_;                            // between the worker and the writer
  TMemoryBudget& budget_;                              // where memory blocks come from
  const TOpenFolder& folder_;                          // where a spill file goes
  std::string finalName_;                              // the archive's name, for messages
  std::vector<std::unique_ptr<uint8_t[]>> blocks_;     // the first bytes, kBlockSize each
  int64_t inMemory_ = 0;                               // bytes held in blocks_
  std::optional<TNewFile> spill_;                      // the bytes after them, once memory ran out
  int64_t spilled_ = 0;                                // bytes held in spill_
  rtl::TStream* archive_ = nullptr;                         // passing through to it, once set
  int64_t base_ = 0;                                   // its position of the entry's first byte
};

}  // namespace cli
