// TEntryBuffer: memory blocks from a shared budget, then a spill file; or straight through to the
// archive.
#include "product/cli/entry_buffer.h"

#include <algorithm>
#include <cstring>

#include "rtl/exception.h"

namespace cli {

using namespace rtl;

using entry_buffer_limits::kBlockSize;

// Fails without taking anything when fewer than bytes are left. A failed compare_exchange_weak
// reloads left, so a Take or Give racing on another worker makes the loop check the fresh amount
// again.
bool TMemoryBudget::Take(int64_t bytes) {
  int64_t left = left_.load();
  do {
    if (left < bytes) return false;
  } while (!left_.compare_exchange_weak(left, left - bytes));
  return true;
}

TEntryBuffer::TEntryBuffer(TMemoryBudget& budget, const TOpenFolder& folder, std::string finalName)
    : budget_(budget), folder_(folder), finalName_(std::move(finalName)) {}

// Returns every block to the shared budget, so other buffers of the pack can take that memory.
TEntryBuffer::~TEntryBuffer() { GiveBackMemory(0); }

int32_t TEntryBuffer::Read(void*, int32_t) { return 0; }

int32_t TEntryBuffer::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const std::lock_guard<std::mutex> hold(lock_);
  if (archive_ != nullptr) return archive_->Write(buffer, count);
  Hold(static_cast<const uint8_t*>(buffer), count);
  return count;
}

// While passing through, positions are shifted by base_ so the entry still starts at 0. For
// example, with base_ 1000, seeking to 10 from the beginning seeks the archive to 1010 and returns
// 10.
int64_t TEntryBuffer::Seek(int64_t offset, TSeekOrigin origin) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (archive_ != nullptr) {
    if (origin == TSeekOrigin::soBeginning) return archive_->Seek(base_ + offset, origin) - base_;
    return archive_->Seek(offset, origin) - base_;
  }
  const int64_t size = inMemory_ + spilled_;
  // Any origin other than soBeginning counts from the end. With 100 bytes held, an offset of -30
  // gives 70.
  const int64_t target = origin == TSeekOrigin::soBeginning ? offset : size + offset;
  if (target < 0 || target > size) throw EStreamError("An entry's data is only ever set back, never past its end");
  if (target < size) DropAfter(target);
  return target;
}

int64_t TEntryBuffer::BytesWritten() const {
  const std::lock_guard<std::mutex> hold(lock_);
  if (archive_ != nullptr) return archive_->Position() - base_;
  return inMemory_ + spilled_;
}

void TEntryBuffer::Hold(const uint8_t* bytes, int32_t count) {
  // Memory holds the first bytes: it grows only while nothing has spilled.
  while (count > 0 && spilled_ == 0) {
    // With 2 blocks and 100000 bytes held, this gives 131072 - 100000 = 31072 bytes of room.
    const int64_t room = static_cast<int64_t>(blocks_.size()) * kBlockSize - inMemory_;
    if (room == 0) {
      if (!budget_.Take(kBlockSize)) break;
      blocks_.push_back(std::make_unique<uint8_t[]>(kBlockSize));
      continue;
    }
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(room, count));
    std::memcpy(blocks_[static_cast<size_t>(inMemory_ / kBlockSize)].get() + inMemory_ % kBlockSize, bytes,
                static_cast<size_t>(n));
    inMemory_ += n;
    bytes += n;
    count -= n;
  }
  if (count == 0) return;
  // The spill file is created only when memory first runs out.
  if (!spill_) spill_.emplace(folder_, finalName_);
  spill_->WriteBuffer(bytes, count);
  spilled_ += count;
}

void TEntryBuffer::DropAfter(int64_t size) {
  if (size >= inMemory_) {
    // The cut falls inside the spilled bytes, so every block is kept.
    spilled_ = size - inMemory_;
  } else {
    inMemory_ = size;
    spilled_ = 0;
    // Keeps only the blocks that still hold bytes. For example, 70000 bytes keep (70000 + 65535) /
    // 65536 = 2 blocks.
    GiveBackMemory(static_cast<size_t>((size + kBlockSize - 1) / kBlockSize));
  }
  // The next spilled write continues from the cut.
  if (spill_) spill_->SetPosition(spilled_);
}

void TEntryBuffer::GiveBackMemory(size_t keptBlocks) {
  if (blocks_.size() <= keptBlocks) return;
  budget_.Give(static_cast<int64_t>(blocks_.size() - keptBlocks) * kBlockSize);
  blocks_.resize(keptBlocks);
}

void TEntryBuffer::PassThrough(TStream& archive) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (archive_ != nullptr) return;
  // Recorded before the held bytes are written, so base_ marks the entry's first byte.
  base_ = archive.Position();
  for (int64_t at = 0; at < inMemory_; at += kBlockSize)
    archive.WriteBuffer(blocks_[static_cast<size_t>(at / kBlockSize)].get(),
                        static_cast<int32_t>(std::min<int64_t>(kBlockSize, inMemory_ - at)));
  if (spilled_ > 0) {
    spill_->SetPosition(0);
    archive.CopyFrom(*spill_, spilled_);
  }
  spill_.reset();
  GiveBackMemory(0);
  inMemory_ = spilled_ = 0;
  // Set last, so that later writes and seeks from the worker go straight to the archive.
  archive_ = &archive;
}

}  // namespace cli
