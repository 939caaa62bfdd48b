// TArchiveWriter: reserve a record, write name and data, go back and fill the record; fall back to
// storing when a codec refuses; write the header last. The stored data of the codecs and of
// storing is made by WriteEntryData, which keeps no state of its own.
#include "archive/archive_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "archive/archive_errors.h"
#include "archive/crc32.h"
#include "archive/entry_note.h"
#include "archive/run_codec.h"
#include "codecs/method1/method1.h"
#include "rtl/dos_datetime.h"

using namespace codecs;

namespace archive {

using namespace rtl;

namespace {

constexpr int64_t kLargestSize = std::numeric_limits<int32_t>::max();  // sizes and offsets are signed 32-bit
constexpr int32_t kCopyBlock = 65536;                                   // bytes copied per step when storing

// A read-only view of the next `size` bytes of a stream, so that a method-3 handler, which is
// given no size, reads exactly the entry's bytes.
class TStreamSlice : public TStream {
 public:
  TStreamSlice(TStream& base, int64_t size) : base_(base), start_(base.Position()), size_(size) {}
  int32_t Read(void* buffer, int32_t count) override {
    const int64_t left = std::max<int64_t>(size_ - position_, 0);
    const int32_t n = base_.Read(buffer, static_cast<int32_t>(std::min<int64_t>(count, left)));
    position_ += n;
    return n;
  }
  int32_t Write(const void*, int32_t) override { throw EWriteError("The entry's source is read-only"); }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override {
    const int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : size_;
    const int64_t target = base + offset;
    if (target < 0) throw EStreamError("Stream seek before the beginning");
    base_.SetPosition(start_ + target);
    position_ = target;
    return position_;
  }

 private:
  TStream& base_;   // the stream the entry's bytes come from
  int64_t start_;   // the entry's first byte in base_
  int64_t size_;    // the entry's bytes
  int64_t position_ = 0;
};

// A view of a stream that takes the CRC-32 of the bytes read from where it started, in order, as
// a codec reads them. Bytes read again after going back count once; bytes a reader skipped are
// read for the CRC when it is asked for.
class TCrcSource : public TStream {
 public:
  explicit TCrcSource(TStream& base) : base_(base), start_(base.Position()) {}
  int32_t Read(void* buffer, int32_t count) override {
    const int64_t at = base_.Position() - start_;
    const int32_t n = base_.Read(buffer, count);
    if (n > 0 && at <= taken_ && at + n > taken_) {
      const int64_t known = taken_ - at;
      crc_.Add(static_cast<const uint8_t*>(buffer) + known, static_cast<size_t>(n - known));
      taken_ = at + n;
    }
    return n;
  }
  int32_t Write(const void*, int32_t) override { throw EWriteError("The entry's source is read-only"); }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override { return base_.Seek(offset, origin); }

  // The CRC-32 of the first size bytes.
  uint32_t Crc32(int64_t size) {
    if (taken_ < size) {
      const int64_t position = base_.Position();
      base_.SetPosition(start_ + taken_);
      std::vector<uint8_t> block(kCopyBlock);
      while (taken_ < size) {
        const int32_t step = static_cast<int32_t>(std::min<int64_t>(size - taken_, kCopyBlock));
        if (Read(block.data(), step) <= 0) throw EReadError("The data to pack ended early");
      }
      base_.SetPosition(position);
    }
    return crc_.Value();
  }

 private:
  TStream& base_;       // the stream read
  int64_t start_;       // where the entry's bytes start in it
  int64_t taken_ = 0;   // bytes from the start whose CRC is taken
  TCrc32 crc_;          // their CRC-32
};

// Copies size bytes from source to dest and returns their byte sum.
uint32_t CopyWithSum(TStream& dest, TStream& source, int64_t size) {
  std::vector<uint8_t> block(static_cast<size_t>(std::clamp<int64_t>(size, 1, kCopyBlock)));
  uint32_t sum = 0;
  for (int64_t left = size; left > 0;) {
    const int32_t step = static_cast<int32_t>(std::min<int64_t>(left, kCopyBlock));
    source.ReadBuffer(block.data(), step);
    for (int32_t i = 0; i < step; ++i) sum += block[static_cast<size_t>(i)];
    dest.WriteBuffer(block.data(), step);
    left -= step;
  }
  return sum;
}

EntryRecord MakeRecord(const TNewEntry& entry) {
  EntryRecord record;
  std::memset(&record, 0, sizeof record);
  record.NameLength = static_cast<int16_t>(entry.Name.size());
  record.FileDate = entry.FileDate;
  record.FileAttributes = entry.FileAttributes;
  SetShortText(record.PackerName, entry.PackerName);
  SetShortText(record.PackerOrganization, entry.PackerOrganization);
  record.PackedDate = NowFileDate();
  return record;
}

// Data that is to be stored, locked with a key: a method-1 stream of literals (every byte itself,
// the marker byte escaped), scrambled. Returns the stored size.
int64_t WriteLockedLiterals(TStream& dest, TStream& source, int64_t size, int32_t key, uint32_t& sum) {
  uint8_t keyBytes[4];
  for (int i = 0; i < 4; ++i) keyBytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(key) >> (8 * i));
  std::vector<uint8_t> plain(static_cast<size_t>(std::clamp<int64_t>(size, 1, kCopyBlock)));
  std::vector<uint8_t> stored(2 * plain.size());
  unsigned keyIndex = 0;  // the key sequence starts afresh with every entry
  int64_t written = 0;
  sum = 0;
  for (int64_t left = size; left > 0;) {
    const int32_t step = static_cast<int32_t>(std::min<int64_t>(left, kCopyBlock));
    source.ReadBuffer(plain.data(), step);
    size_t n = 0;
    for (int32_t i = 0; i < step; ++i) {
      const uint8_t b = plain[static_cast<size_t>(i)];
      sum += b;
      stored[n++] = b;
      if (b == kMethod1RunMarker) stored[n++] = 0;  // the escaped marker stands for the marker itself
    }
    for (size_t i = 0; i < n; ++i) {
      stored[i] ^= keyBytes[keyIndex];
      keyIndex = (keyIndex + 1) % 4;
    }
    dest.WriteBuffer(stored.data(), static_cast<int32_t>(n));
    written += static_cast<int64_t>(n);
    left -= step;
  }
  return written;
}

// Runs the codec of method over the data. Returns the stored size.
int64_t WriteCodecData(TStream& dest, TStream& source, int32_t size, uint8_t method, int32_t key,
                       const TShowProgressEvent& onShowProgress, TYieldHook onYield, int method4Level,
                       uint32_t& sum) {
  const int64_t sourcePosition = source.Position();
  int32_t checkSum = 0;
  const int32_t written =
      archive::RunCodec(dest, source, size, size, method, checkSum, TCodecDirection::cdCompress, false, key, onShowProgress,
                 onYield, method4Level);
  if (source.Position() - sourcePosition != size)
    throw EReadError("The data to pack ended early or the compressor did not read it all (" +
                     std::to_string(source.Position() - sourcePosition) + " of " + std::to_string(size) +
                     " bytes read)");
  sum = static_cast<uint32_t>(checkSum);
  return written;
}

// The stored data of methods 0, 1, 2 and 4 (see WriteEntryData), without the CRC-32.
TStoredData WriteStoredData(TStream& dest, TStream& source, int64_t size, uint8_t method, int32_t key,
                            const TShowProgressEvent& onShowProgress, TYieldHook onYield, int method4Level) {
  const int64_t dataPosition = dest.Position();
  const int64_t sourcePosition = source.Position();
  const bool locked = key > 0;
  TStoredData stored;
  if (method != kMethodStore) {
    try {
      stored.Method = method;
      stored.KeyMode = locked ? kKeyModeScrambled : kKeyModeOpen;
      // A zero or negative key must not scramble: such entries are written open.
      stored.Size = WriteCodecData(dest, source, static_cast<int32_t>(size), method, locked ? key : 0, onShowProgress,
                                   onYield, method4Level, stored.Sum);
      return stored;
    } catch (const EUnableToCompress&) {
      // The codec's output would be longer than the data: store the data instead, over what the
      // codec had written so far (never more than the data's own size).
      source.SetPosition(sourcePosition);
      dest.SetPosition(dataPosition);
    }
  }
  if (locked) {
    // Stored data would be readable without the key: write it as a locked literal stream.
    stored.Method = kMethodFast;
    stored.KeyMode = kKeyModeScrambled;
    stored.Size = WriteLockedLiterals(dest, source, size, key, stored.Sum);
    return stored;
  }
  stored.Method = kMethodStore;
  stored.KeyMode = kKeyModeOpen;
  stored.Sum = CopyWithSum(dest, source, size);
  stored.Size = size;
  return stored;
}

}  // namespace

void CheckArchiveRoom(int64_t total, int64_t expandedSize) {
  if (expandedSize < 0 || expandedSize > kLargestSize - total)
    throw Exception("Too much data for one archive: its entries may hold at most 2147483647 bytes in all");
}

TStoredData WriteEntryData(TStream& dest, TStream& source, int64_t size, uint8_t method, int32_t key,
                           const TShowProgressEvent& onShowProgress, TYieldHook onYield, int method4Level) {
  if (method == kMethodCustom || method >= kMethodCount)
    throw Exception("Method " + std::to_string(method) + " data is not made by WriteEntryData");
  TCrcSource checked(source);
  TStoredData stored = WriteStoredData(dest, checked, size, method, key, onShowProgress, onYield, method4Level);
  stored.Crc32 = checked.Crc32(size);
  return stored;
}

TArchiveWriter::TArchiveWriter(TCompress& compress, TStream& dest, uint8_t methodNumber, int method4Level)
    : compress_(compress),
      dest_(dest),
      methodNumber_(methodNumber),
      method4Level_(method4Level),
      headerPosition_(dest.Position()) {
  if (methodNumber >= kMethodCount) throw Exception("Unknown method number " + std::to_string(methodNumber));
  compressId_ = std::string(kMethodTable[methodNumber]);
  const std::vector<uint8_t> reserved(kArchiveHeaderSize, 0);
  dest_.WriteBuffer(reserved.data(), kArchiveHeaderSize);
}

uint8_t TArchiveWriter::AddEntry(const TNewEntry& entry, TStream& source, int64_t size) {
  BeginEntry(entry, size);
  const TStoredData stored =
      methodNumber_ == kMethodCustom
          ? WriteCustomData(source, static_cast<int32_t>(size))
          : WriteEntryData(dest_, source, size, methodNumber_, compress_.Key, compress_.OnShowProgress,
                           compress_.OnYield, method4Level_);
  EndEntry(stored);
  return stored.Method;
}

void TArchiveWriter::BeginEntry(const TNewEntry& entry, int64_t size) {
  if (entry.Name.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw Exception("Entry name too long for the archive format (" + std::to_string(entry.Name.size()) + " bytes)");
  CheckArchiveRoom(totalSize_, size);
  recordPosition_ = dest_.Position();
  record_ = MakeRecord(entry);
  name_ = entry.Name;
  callerNote_ = entry.EntryNote;
  mode_ = entry.Mode;
  record_.ExpandedSize = static_cast<int32_t>(size);
  dest_.WriteBuffer(&record_, kEntryRecordSize);
  dest_.WriteBuffer(entry.Name.data(), static_cast<int32_t>(entry.Name.size()));
}

void TArchiveWriter::EndEntry(const TStoredData& stored) {
  const int64_t end = recordPosition_ + kEntryRecordSize + record_.NameLength + stored.Size;
  if (end > kLargestSize) throw Exception("The archive would grow past 2147483647 bytes");
  record_.CompressedSize = static_cast<int32_t>(stored.Size);
  record_.MethodNumber = stored.Method;
  record_.KeyMode = stored.KeyMode;
  record_.EntryCheckSum = StoredCheckSum(stored.Sum, stored.KeyMode, compress_.Key);
  SetShortText(record_.EntryNote,
               EntryNoteText(callerNote_, {stored.Crc32, RecordCrc32(record_, name_), mode_}));
  dest_.SetPosition(recordPosition_);
  dest_.WriteBuffer(&record_, kEntryRecordSize);
  dest_.SetPosition(end);
  totalSize_ += record_.ExpandedSize;
  ++entryCount_;
}

void TArchiveWriter::AbandonEntry() { dest_.SetPosition(recordPosition_); }

void TArchiveWriter::CopyEntry(const EntryRecord& record, const std::string& name, TStream& source) {
  if (record.NameLength < 0 || static_cast<size_t>(record.NameLength) != name.size() || record.CompressedSize < 0)
    throw Exception("The entry record to copy does not match its name or has a negative size");
  CheckArchiveRoom(totalSize_, record.ExpandedSize);
  dest_.WriteBuffer(&record, kEntryRecordSize);
  dest_.WriteBuffer(name.data(), static_cast<int32_t>(name.size()));
  if (record.CompressedSize > 0) dest_.CopyFrom(source, record.CompressedSize);
  if (dest_.Position() > kLargestSize) throw Exception("The archive would grow past 2147483647 bytes");
  totalSize_ += record.ExpandedSize;
  ++entryCount_;
}

TStoredData TArchiveWriter::WriteCustomData(TStream& source, int32_t size) {
  if (!compress_.OnCompress) throw Exception("Method 3 needs an OnCompress handler");
  const int64_t dataPosition = dest_.Position();
  const int64_t sourcePosition = source.Position();
  TStreamSlice slice(source, size);
  TCrcSource checked(slice);
  std::string compressId = compressId_;
  int32_t outputSize = 0;
  int32_t checkSum = 0;
  compress_.OnCompress(dest_, checked, compressId, outputSize, checkSum);
  const int64_t written = dest_.Position() - dataPosition;
  if (written != outputSize)
    throw Exception("OnCompress reported " + std::to_string(outputSize) + " bytes but wrote " +
                    std::to_string(written));
  const uint32_t crc = checked.Crc32(size);
  source.SetPosition(sourcePosition + size);  // the next entry follows, whatever the handler read
  compressId.resize(kCompressIDLength, ' ');
  compressId_ = compressId;
  TStoredData stored;
  stored.Method = kMethodCustom;
  stored.KeyMode = compress_.Key > 0 ? kKeyModeLocked : kKeyModeOpen;
  stored.Sum = static_cast<uint32_t>(checkSum);
  stored.Crc32 = crc;
  stored.Size = written;
  return stored;
}

void TArchiveWriter::Finish() {
  const int64_t end = dest_.Position();
  ArchiveHeader header;
  std::memset(&header, 0, sizeof header);
  compress_.BuildArchiveHeader(header, compressId_, totalSize_, caMulti);
  dest_.SetPosition(headerPosition_);
  dest_.WriteBuffer(&header, kArchiveHeaderSize);
  dest_.SetPosition(end);
}

}  // namespace archive
