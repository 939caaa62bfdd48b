// Streams: the byte sources and sinks the archive component reads and writes.
//
// TStream is the abstract interface (read, write, seek); TCustomMemoryStream reads over bytes held
// in memory, TMemoryStream owns a growable block, TFileStream wraps a file. Positions and sizes are
// 64-bit; Read and Write move at most the count asked and report how many bytes they moved, while
// ReadBuffer and WriteBuffer raise a stream error when they cannot move them all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace rtl {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;

  // Moves up to count bytes; returns how many moved (0 at the end of the stream).
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
  // Moves the position; returns the new position from the beginning.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual void SetSize(int64_t newSize);

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  int64_t Size();

  // Read or write exactly count bytes, raising EReadError / EWriteError otherwise.
  void ReadBuffer(void* buffer, int32_t count);
  void WriteBuffer(const void* buffer, int32_t count);
  // Copies count bytes from source's position to this stream's position (count > 0), raising a
  // stream error when source ends early. Returns count.
  int64_t CopyFrom(TStream& source, int64_t count);
};

// A stream over bytes in memory. The base class reads an outside block and refuses writes;
// TMemoryStream below owns its block and grows it.
class TCustomMemoryStream : public TStream {
 public:
  TCustomMemoryStream() = default;
  TCustomMemoryStream(const void* memory, int64_t size) { SetPointer(memory, size); }

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;

  const uint8_t* Memory() const { return memory_; }
  void SaveToFile(const std::string& fileName);

 protected:
  void SetPointer(const void* memory, int64_t size) {
    memory_ = static_cast<const uint8_t*>(memory);
    size_ = size;
  }

  const uint8_t* memory_ = nullptr;  // first byte of the block
  int64_t size_ = 0;                 // bytes in the block
  int64_t position_ = 0;             // next byte to read or write; may lie past size_
};

class TMemoryStream : public TCustomMemoryStream {
 public:
  TMemoryStream() = default;

  int32_t Write(const void* buffer, int32_t count) override;
  void SetSize(int64_t newSize) override;
  void Clear();
  void LoadFromStream(TStream& source);
  void LoadFromFile(const std::string& fileName);
  uint8_t* Memory() { return data_.data(); }
  const uint8_t* Memory() const { return data_.data(); }

 private:
  std::vector<uint8_t> data_;  // the owned block; size_ mirrors data_.size()
};

enum class TFileMode { fmCreate, fmOpenRead, fmOpenReadWrite };

class TFileStream : public TStream {
 public:
  // fmCreate creates or truncates; the open modes need an existing file. A failure raises
  // EFCreateError or EFOpenError naming the file.
  TFileStream(const std::string& fileName, TFileMode mode);

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  // Cuts the file (or extends it with zeros) to newSize bytes; the position stays.
  void SetSize(int64_t newSize) override;
  const std::string& FileName() const { return fileName_; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::string fileName_;                         // the name the stream was opened with
  std::unique_ptr<std::FILE, FileCloser> file_;  // the open file
};

}  // namespace rtl
