// Streams: memory streams that grow, read and seek, streams over outside bytes, and file streams
// that name their file in errors.
#include "rtl/stream.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rtl/exception.h"

using namespace rtl;

namespace {

TEST(MemoryStream, WritesGrowReadsStopAtEndSeeksAnywhere) {
  TMemoryStream stream;
  stream.WriteBuffer("abcdef", 6);
  EXPECT_EQ(stream.Size(), 6);
  stream.SetPosition(4);
  char buffer[16] = {};
  // From position 4 of 6 bytes only 2 remain, so Read returns the count it got instead of failing;
  // at the end it returns 0.
  EXPECT_EQ(stream.Read(buffer, 8), 2);
  EXPECT_EQ(std::string(buffer, 2), "ef");
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  // Seeking past the end is allowed; a later write fills the gap.
  stream.Seek(2, TSeekOrigin::soEnd);
  // Seek(2, soEnd) puts the position at 8, so writing one byte makes the size 9.
  stream.WriteBuffer("x", 1);
  EXPECT_EQ(stream.Size(), 9);
  // From position 9, moving back 10 would give -1, which throws.
  EXPECT_THROW(stream.Seek(-10, TSeekOrigin::soCurrent), EStreamError);
  stream.SetPosition(0);
  // ReadBuffer needs the full count: asking 10 bytes of a 9-byte stream throws EReadError.
  EXPECT_THROW(stream.ReadBuffer(buffer, 10), EReadError);
}

TEST(MemoryStream, CopyFromMovesExactlyCountAndFailsOnShortSource) {
  TMemoryStream source, dest;
  source.WriteBuffer("0123456789", 10);
  source.SetPosition(2);
  EXPECT_EQ(dest.CopyFrom(source, 5), 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(dest.Memory()), 5), "23456");
  // The first copy left the source at position 7, so only 3 of the 4 bytes asked remain.
  EXPECT_THROW(dest.CopyFrom(source, 4), EReadError);
}

TEST(CustomMemoryStream, ReadsOutsideBytesAndRefusesWrites) {
  const char bytes[] = "hello";
  TCustomMemoryStream stream(bytes, 5);
  char buffer[5];
  stream.ReadBuffer(buffer, 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  EXPECT_THROW(stream.WriteBuffer("x", 1), EWriteError);
}

TEST(FileStream, CreatesReadsAndNamesTheFileInErrors) {
  const auto path = (std::filesystem::temp_directory_path() / "vellamix_stream_test.bin").string();
  {
    // fmCreate makes the file, and the block's end closes it before it is opened again for
    // reading.
    TFileStream file(path, TFileMode::fmCreate);
    file.WriteBuffer("12345", 5);
  }
  {
    TFileStream file(path, TFileMode::fmOpenRead);
    EXPECT_EQ(file.Size(), 5);
    file.SetPosition(3);
    char buffer[2];
    file.ReadBuffer(buffer, 2);
    EXPECT_EQ(std::string(buffer, 2), "45");
  }  // closed before removal: Windows keeps open files
  std::filesystem::remove(path);
  try {
    TFileStream missing(path, TFileMode::fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& e) {
    // Only the file's name is looked for in the message, not its whole text.
    EXPECT_NE(e.Message().find("vellamix_stream_test.bin"), std::string::npos);
  }
}

}  // namespace
