// OpenArchiveResource, LoadArchiveResource and TResourceStream on an archive linked into this test
// program: from the program's own module, from a library file (readable after the library is
// released), into a memory stream, and the failures for a missing resource and a library that
// cannot be loaded.
#include "archive/win/open_archive_resource.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "archive/compress.h"
#include "win/resource_stream.h"

using namespace archive;
using namespace win;
using namespace rtl;

namespace {

std::string ExpectedHello() {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "Hello, Vellamix! line " + std::to_string(i) + "\r\n";
  return text;
}

std::string OwnPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

std::string Expand(TStream& archive, const std::string& name) {
  TCompress compress;
  TMemoryStream dest;
  archive.SetPosition(0);
  compress.ExpandEntry(archive, dest, name);
  return std::string(reinterpret_cast<const char*>(dest.Memory()), static_cast<size_t>(dest.Size()));
}

void ExpectTheTestArchive(TStream& archive) {
  EXPECT_EQ(archive.Size(), 2697);
  TCompress compress;
  TStringList list;
  compress.ListEntries(archive, list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], "\\hello.txt");
  EXPECT_EQ(list[1], "\\Привет.txt");  // Windows-1251 in the archive and in this program's texts
  const auto* info = dynamic_cast<const TCompressedFileInfo*>(list.Objects(0));
  EXPECT_EQ(info->MethodNumber, 4);
  EXPECT_EQ(info->EntryCheckSum, 205420);
  EXPECT_EQ(Expand(archive, "\\HELLO.TXT"), ExpectedHello());
  EXPECT_EQ(Expand(archive, "\\Привет.txt"), "Привет из ресурса");
}

TEST(OpenArchiveResource, ReadsTheProgramsOwnResource) {
  std::unique_ptr<TStream> archive = OpenArchiveResource("TESTARC", "");
  ExpectTheTestArchive(*archive);
  // A resource stream is read-only.
  EXPECT_THROW(archive->WriteBuffer("x", 1), EWriteError);
}

TEST(OpenArchiveResource, StreamFromALibraryOutlivesTheLibrary) {
  std::unique_ptr<TStream> archive = OpenArchiveResource("TESTARC", OwnPath());
  // The library was loaded as a separate image and released again; the copy is still readable.
  ExpectTheTestArchive(*archive);
}

TEST(OpenArchiveResource, MissingResourceAndMissingLibrary) {
  EXPECT_THROW(OpenArchiveResource("NO_SUCH_PACKAGE", ""), EResNotFound);
  EXPECT_THROW(OpenArchiveResource("NO_SUCH_PACKAGE", OwnPath()), EResNotFound);
  try {
    OpenArchiveResource("TESTARC", "no_such_library.dll");
    FAIL();
  } catch (const EResNotFound&) {
    FAIL() << "a library that cannot be loaded is not a missing resource";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Невозможно загрузить библиотеку no_such_library.dll");
  }
}

TEST(LoadArchiveResource, ReplacesTheTargetWithTheWholeResourceAtPositionZero) {
  TMemoryStream target;
  target.WriteBuffer("an older and longer content that must not stay behind", 54);
  LoadArchiveResource("TESTARC", target);
  EXPECT_EQ(target.Position(), 0);
  ExpectTheTestArchive(target);
  EXPECT_THROW(LoadArchiveResource("NO_SUCH_PACKAGE", target), EResNotFound);
}

TEST(ResourceStream, InPlaceAndCopiedStreamsReadTheSameBytes) {
  HMODULE self = GetModuleHandleA(nullptr);
  TResourceStream inPlace(self, "TESTARC", "VELLAMIX");
  TResourceStream copied(self, "TESTARC", "VELLAMIX", TResourceStream::TKeep::Copy);
  ASSERT_EQ(inPlace.Size(), copied.Size());
  EXPECT_NE(inPlace.Memory(), copied.Memory());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(inPlace.Memory()), 3), "st\x1A");
  EXPECT_EQ(0, std::memcmp(inPlace.Memory(), copied.Memory(), static_cast<size_t>(copied.Size())));
}

}  // namespace
