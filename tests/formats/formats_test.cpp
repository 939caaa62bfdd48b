// The ZIP and LZH formats through the archive-format interface: what is written reads back
// exactly; names in code pages; header levels 0, 1 and 3 built here from the format's layout;
// and a table of hostile archives, each refused plainly without a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "formats/archive_format.h"
#include "formats/format_errors.h"
#include "formats/little_endian.h"
#include "formats/lzh/lzh_crc16.h"
#include "formats/lzh/lzh_format.h"
#include "formats/name_code_page.h"
#include "formats/vma/vma_format.h"
#include "formats/zip/zip_format.h"
#include "rtl/stream.h"

using namespace rtl;

namespace {

using formats::TEntryKind;
using Bytes = std::vector<uint8_t>;

// Names used below, as UTF-8 bytes (the sources are compiled to code page 1251 on Windows).
const std::string kPrivet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // "Привет"
// The bytes EncodeName is expected to give for kPrivet in code page 866, and that
// DecodeUnflaggedName with 866 must turn back into kPrivet; the LZH tests also compare raw names
// against them.
const std::string kPrivetCp866 = "\x8F\xE0\xA8\xA2\xA5\xE2";
const std::string kNihongo = "\xE6\x97\xA5\xE6\x9C\xAC";                          // "日本"
// Likewise the code page 932 form of kNihongo, checked in both directions by the name tests below.
const std::string kNihongoCp932 = "\x93\xFA\x96\x7B";

Bytes Text(size_t n) {
  std::string s;
  for (int i = 0; s.size() < n; ++i) s += "line " + std::to_string(i % 977) + " of a text\n";
  return Bytes(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

// The fixed seed makes the same n give the same bytes in every call and run, so expected data can
// be made again; each byte is the low 8 bits of one generator output, which does not compress, so
// writers store it instead.
Bytes Noise(size_t n) {
  std::mt19937 random(7);
  Bytes b(n);
  for (auto& x : b) x = static_cast<uint8_t>(random());
  return b;
}

// One entry to write; for a folder the data stays empty and is never handed to the writer.
struct TInput {
  formats::TNewEntry entry;  // what is written
  Bytes data;                // its bytes
};

// Runs a writer over the inputs in order and returns the archive's bytes; folders are added with a
// null data stream, and the bytes are copied only after Finish, which writes the archive's closing
// structures. Entry indices in the result follow the order of the inputs, and the checks compare
// by index.
Bytes Write(const formats::TFormat& format, const std::vector<TInput>& inputs, formats::TWriteOptions options = {}) {
  TMemoryStream out;
  auto writer = format.Create(out, options);
  for (const TInput& input : inputs) {
    TCustomMemoryStream data(input.data.data(), static_cast<int64_t>(input.data.size()));
    writer->Add(input.entry, input.entry.Folder ? nullptr : &data);
  }
  writer->Finish();
  return Bytes(out.Memory(), out.Memory() + out.Size());
}

// Expands entry i into a fresh stream and returns its bytes; it keeps no state of its own, so the
// thread test can call it on one shared reader from several threads at once.
Bytes ExpandEntry(const formats::TFormatReader& reader, size_t i) {
  TMemoryStream out;
  reader.Expand(i, out);
  return Bytes(out.Memory(), out.Memory() + out.Size());
}

// Five entries, one for each case the readers must keep: a text that compresses, noise that is
// stored and carries attribute 0x01, an empty file, a folder with a Cyrillic name and a file
// inside it; entries 1 and 4 have no Unix mode. Later tests pick entries by these indices, so the
// order matters.
std::vector<TInput> SampleInputs() {
  std::vector<TInput> inputs(5);
  inputs[0].entry = {"docs/text.txt", false, 1700000000, 0x20, 0100644, true};
  inputs[0].data = Text(300000);
  inputs[1].entry = {"noise.bin", false, 1600000000, 0x01, 0, false};
  inputs[1].data = Noise(70000);
  inputs[2].entry = {"empty", false, 1500000000, 0, 0100600, true};
  inputs[3].entry = {"docs/" + kPrivet, true, 1400000000, 0, 040755, true};
  inputs[4].entry = {"docs/" + kPrivet + "/" + kPrivet + ".txt", false, 1650000000, 0, 0, false};
  inputs[4].data = Text(1000);
  return inputs;
}

// Every sample entry reads back with its name, kind, size, time, mode and bytes.
void ExpectSamplesRead(const formats::TFormatReader& reader, const std::vector<TInput>& inputs) {
  // ASSERT rather than EXPECT: the loop below indexes Entries() by the inputs' positions and would
  // run past the end of a shorter list.
  ASSERT_EQ(reader.Entries().size(), inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    const auto& e = reader.Entries()[i];
    SCOPED_TRACE(e.Name);
    EXPECT_EQ(e.Name, inputs[i].entry.Name);
    EXPECT_EQ(e.Kind, inputs[i].entry.Folder ? TEntryKind::Folder : TEntryKind::File);
    // Folders and the empty file have no data, so they are expected with size 0.
    EXPECT_EQ(e.Size, static_cast<int64_t>(inputs[i].data.size()));
    EXPECT_EQ(e.Modified, inputs[i].entry.Modified);
    EXPECT_EQ(e.HasUnixMode, inputs[i].entry.HasUnixMode);
    // Only the low 12 permission and special bits are compared, since writers add the type bits
    // themselves (see the mode test below).
    if (e.HasUnixMode) {
      EXPECT_EQ(e.UnixMode & 07777, inputs[i].entry.UnixMode & 07777);
    }
    EXPECT_TRUE(e.Refusal.empty()) << e.Refusal;
    // Folders have nothing to expand; each file's bytes are compared in full.
    if (!inputs[i].entry.Folder) {
      EXPECT_EQ(ExpandEntry(reader, i), inputs[i].data);
    }
  }
}

TEST(ZipFormat, WrittenEntriesReadBackExactlyDeflatedOrStoredAsTheyPay) {
  const auto inputs = SampleInputs();
  const Bytes zip = Write(formats::zip::ZipFormat(), inputs);
  formats::TMemorySource source(zip.data(), static_cast<int64_t>(zip.size()));
  // Recognize returns a pointer to the registered format, compared by address with the format's
  // accessor, so both must give the same object.
  ASSERT_EQ(formats::Recognize(source), &formats::zip::ZipFormat());
  auto reader = formats::zip::OpenZip(source, {});
  ExpectSamplesRead(*reader, inputs);
  EXPECT_EQ(reader->Entries()[0].Method, "Deflate");
  // The 300000 bytes of repeated text must pack to under 75000.
  EXPECT_LT(reader->Entries()[0].PackedSize, reader->Entries()[0].Size / 4);
  EXPECT_EQ(reader->Entries()[1].Method, "Stored");  // noise does not shrink
  EXPECT_EQ(reader->Entries()[1].Attributes, 0x01u);
  EXPECT_NE(reader->Entries()[4].FormatFlags & (1u << 11), 0u);  // UTF-8 flag on the Cyrillic name
  // Entry 0's name is plain ASCII, so the flag stays clear on it.
  EXPECT_EQ(reader->Entries()[0].FormatFlags & (1u << 11), 0u);
}

TEST(ZipFormat, EveryLevelWritesAnArchiveThatReadsBack) {
  // Only levels 1 and 9 are tried; each writes the samples again and they must read back
  // unchanged.
  for (int level : {1, 9}) {
    formats::TWriteOptions options;
    options.Level = level;
    const auto inputs = SampleInputs();
    const Bytes zip = Write(formats::zip::ZipFormat(), inputs, options);
    formats::TMemorySource source(zip.data(), static_cast<int64_t>(zip.size()));
    ExpectSamplesRead(*formats::zip::OpenZip(source, {}), inputs);
  }
}

// Copy moves an entry's packed bytes into the new archive; ReadStored gives those packed bytes, so
// equal results show the copy did not expand and pack again.
TEST(ZipFormat, EntriesCopiedAsStoredKeepTheirStoredBytes) {
  const auto inputs = SampleInputs();
  const Bytes zip = Write(formats::zip::ZipFormat(), inputs);
  formats::TMemorySource source(zip.data(), static_cast<int64_t>(zip.size()));
  auto reader = formats::zip::OpenZip(source, {});
  TMemoryStream out;
  auto writer = formats::zip::CreateZip(out, {});
  for (size_t i = 0; i < inputs.size(); ++i) writer->Copy(*reader, i);
  writer->Finish();
  formats::TMemorySource copySource(out.Memory(), out.Size());
  auto copy = formats::zip::OpenZip(copySource, {});
  ExpectSamplesRead(*copy, inputs);
  for (size_t i = 0; i < inputs.size(); ++i) {
    TMemoryStream a, b;
    reader->ReadStored(i, a);
    copy->ReadStored(i, b);
    EXPECT_EQ(Bytes(a.Memory(), a.Memory() + a.Size()), Bytes(b.Memory(), b.Memory() + b.Size()));
  }
}

// A ZIP entry's packed data cannot go into an LZH writer as it is, so Copy across formats throws
// EEntryRefused rather than writing it.
TEST(ZipFormat, ACopyIntoAnotherFormatIsRefused) {
  const Bytes zip = Write(formats::zip::ZipFormat(), SampleInputs());
  formats::TMemorySource source(zip.data(), static_cast<int64_t>(zip.size()));
  auto reader = formats::zip::OpenZip(source, {});
  TMemoryStream out;
  EXPECT_THROW(formats::lzh::CreateLzh(out, {})->Copy(*reader, 0), formats::EEntryRefused);
}

TEST(FormatRegistry, TheWriterIsChosenByTheArchiveNameAndTheReaderByContent) {
  // The writer is chosen by the extension alone, whatever its case and the folders before it, so
  // "a/B.ZIP" gives ZIP; the archiver's own .vma extension gives no writer here.
  EXPECT_EQ(formats::FormatForName("a/B.ZIP"), &formats::zip::ZipFormat());
  EXPECT_EQ(formats::FormatForName("x.lha"), &formats::lzh::LzhFormat());
  EXPECT_EQ(formats::FormatForName("x.lzh"), &formats::lzh::LzhFormat());
  EXPECT_EQ(formats::FormatForName("x.vma"), nullptr);
  const Bytes lzh = Write(formats::lzh::LzhFormat(), SampleInputs());
  formats::TMemorySource source(lzh.data(), static_cast<int64_t>(lzh.size()));
  EXPECT_EQ(formats::Recognize(source), &formats::lzh::LzhFormat());
  const Bytes text = Text(5000);
  formats::TMemorySource plain(text.data(), static_cast<int64_t>(text.size()));
  // Plain text matches no format, so Recognize returns null rather than a guess.
  EXPECT_EQ(formats::Recognize(plain), nullptr);
}

TEST(FormatReader, EntriesAreExpandedByManyThreadsAtOnce) {
  // Repeated for every registered format, with eight entries alternating text and noise; each size
  // differs by its index, so results swapped between entries would not compare equal.
  for (const formats::TFormat* format : formats::Formats()) {
    std::vector<TInput> inputs;
    for (int i = 0; i < 8; ++i) {
      TInput input;
      input.entry = {std::string("f").append(std::to_string(i)), false, 1700000000, 0, 0, false};
      input.data = i % 2 ? Noise(50000 + i) : Text(200000 + i);
      inputs.push_back(input);
    }
    const Bytes archive = Write(*format, inputs);
    formats::TMemorySource source(archive.data(), static_cast<int64_t>(archive.size()));
    auto reader = format->Open(source, {});
    std::vector<Bytes> results(inputs.size());
    std::vector<std::thread> threads;
    // Each thread writes only its own slot of results, so no lock is needed; i is captured by
    // value because the loop variable changes before the threads run. All threads are joined
    // before the results are read.
    for (size_t i = 0; i < inputs.size(); ++i) threads.emplace_back([&, i] { results[i] = ExpandEntry(*reader, i); });
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(results[i], inputs[i].data) << format->Name << " entry " << i;
  }
}

// --- Names ---

TEST(NameCodePage, UnflaggedNamesAreUtf8WhenValidElseTheChosenCodePage) {
  // An unflagged name that is not valid UTF-8 is decoded with the code page given.
  EXPECT_EQ(formats::DecodeUnflaggedName(kPrivetCp866, 866), kPrivet);
  EXPECT_EQ(formats::DecodeUnflaggedName(kPrivet, 866), kPrivet);  // valid UTF-8 stays
  EXPECT_EQ(formats::DecodeUnflaggedName(kNihongoCp932, 932), kNihongo);
  EXPECT_EQ(formats::DecodeUnflaggedName("\x80\x81", 437), "\xC3\x87\xC3\xBC");  // CP437: Çü
  // ASCII is the same in UTF-8 and in code page 932, so it passes unchanged.
  EXPECT_EQ(formats::DecodeUnflaggedName("plain.txt", 932), "plain.txt");
  std::string encoded;
  // EncodeName writes into encoded and returns false when a character has no form in the code
  // page, as in the last case.
  ASSERT_TRUE(formats::EncodeName(kPrivet, 866, encoded));
  EXPECT_EQ(encoded, kPrivetCp866);
  ASSERT_TRUE(formats::EncodeName(kNihongo, 932, encoded));
  EXPECT_EQ(encoded, kNihongoCp932);
  EXPECT_FALSE(formats::EncodeName(kNihongo, 866, encoded));  // no place for it in CP866
  // ParseCodePage takes a "CP" name and the UTF-8 name, the latter giving kUtf8CodePage, and
  // returns -1 for a name it does not know.
  EXPECT_EQ(formats::ParseCodePage("CP866"), 866);
  EXPECT_EQ(formats::ParseCodePage("utf-8"), formats::kUtf8CodePage);
  EXPECT_EQ(formats::ParseCodePage("koi8"), -1);
}

TEST(LzhFormat, NamesAreWrittenAndReadInTheChosenCodePage) {
  std::vector<TInput> inputs(1);
  inputs[0].entry = {kNihongo + "/" + kPrivet, false, 1700000000, 0, 0, false};
  inputs[0].data = Text(100);
  // Options asking for code page 932; the writes without options use code page 866, as the refusal
  // of 日本 and the raw bytes read back below show.
  formats::TWriteOptions cp932;
  cp932.CodePage = 932;
  EXPECT_THROW(Write(formats::lzh::LzhFormat(), inputs), formats::EEntryRefused);  // 日本 has no CP866 form
  inputs[0].entry.Name = kPrivet + "/" + kPrivet;
  // With a Cyrillic name the default code page 866 fits, so this write succeeds.
  const Bytes lzh866 = Write(formats::lzh::LzhFormat(), inputs);
  formats::TMemorySource source(lzh866.data(), static_cast<int64_t>(lzh866.size()));
  auto reader = formats::lzh::OpenLzh(source, {});
  // Name is the decoded name; RawName keeps the header's bytes, here each part in its CP866 form
  // joined by '/'.
  EXPECT_EQ(reader->Entries()[0].Name, kPrivet + "/" + kPrivet);
  EXPECT_EQ(reader->Entries()[0].RawName, kPrivetCp866 + "/" + kPrivetCp866);
  inputs[0].entry.Name = kNihongo + "/a.txt";
  const Bytes lzh932 = Write(formats::lzh::LzhFormat(), inputs, cp932);
  formats::TMemorySource source932(lzh932.data(), static_cast<int64_t>(lzh932.size()));
  formats::TReadOptions read932;
  read932.CodePage = 932;
  // The reader is given 932 as well, to read the name back as it was written.
  EXPECT_EQ(formats::lzh::OpenLzh(source932, read932)->Entries()[0].Name, kNihongo + "/a.txt");
}

// Both writers are given permissions alone (as a file's facts hold them) and write the type bits
// their format carries with them: a reader that judges the type by the mode sees a file or a
// folder.
TEST(FormatWriters, AModeGivenWithoutItsTypeIsWrittenWithTheTypeOfTheEntry) {
  for (const formats::TFormat* format : formats::Formats()) {
    // The archiver's own format keeps the permissions as given; its folders are told by attribute.
    if (format == &formats::vma::VmaFormat()) continue;
    SCOPED_TRACE(format->Name);
    std::vector<TInput> inputs(2);
    // Permissions only: 0750 for the folder and 0640 for the file, with no type bits.
    inputs[0].entry = {"dir", true, 1700000000, 0, 0750, true};
    inputs[1].entry = {"dir/f.txt", false, 1700000000, 0, 0640, true};
    inputs[1].data = Text(100);
    const Bytes archive = Write(*format, inputs);
    formats::TMemorySource source(archive.data(), static_cast<int64_t>(archive.size()));
    auto reader = format->Open(source, {});
    ASSERT_EQ(reader->Entries().size(), 2u);
    // 040000 marks a folder and 0100000 a regular file, so 0750 comes back as 040750 and 0640 as
    // 0100640.
    EXPECT_EQ(reader->Entries()[0].UnixMode, 040750u);
    EXPECT_EQ(reader->Entries()[1].UnixMode, 0100640u);
  }
}

// The names each format can hold, asked before packing: ZIP's are UTF-8, LZH's in the code page
// chosen.
TEST(FormatWriters, NameFaultsSayWhichNamesTheFormatCannotHold) {
  const std::string mixed = kPrivet + "_" + kNihongo + "_\xF0\x9F\x98\x80.txt";  // Cyrillic, CJK and an emoji
  formats::TWriteOptions cp866, cp932, utf8;
  cp932.CodePage = 932;
  utf8.CodePage = formats::kUtf8CodePage;
  // The options are held by reference, so cp866, cp932 and utf8 above must outlive the table;
  // cp866 is default options, which the table expects to mean code page 866.
  const struct {
    const formats::TFormat& format;
    std::string name;
    const formats::TWriteOptions& options;
    const char* fault;  // a part of the fault; "" when the name fits
  } cases[] = {
      {formats::zip::ZipFormat(), mixed, cp866, ""},
      {formats::zip::ZipFormat(), std::string(70000, 'a'), cp866, "longer than a ZIP entry name"},
      {formats::lzh::LzhFormat(), mixed, utf8, ""},
      {formats::lzh::LzhFormat(), kPrivet + ".txt", cp866, ""},
      {formats::lzh::LzhFormat(), kNihongo + ".txt", cp932, ""},
      {formats::lzh::LzhFormat(), mixed, cp866, "code page 866"},
      {formats::lzh::LzhFormat(), mixed, cp932, "code page 932"},
      {formats::lzh::LzhFormat(), std::string(70000, 'a'), cp866, "too long for an LZH header"},
  };
  for (const auto& c : cases) {
    // The trace shows at most 40 bytes of the name, keeping the 70000-byte names out of the log.
    SCOPED_TRACE(std::string(c.format.Name) + " " + c.name.substr(0, 40) + " in " + std::to_string(c.options.CodePage));
    const std::string fault = c.format.NameFault(c.name, c.options);
    // An empty expected fault means the name must fit exactly; otherwise only a part of the
    // message is matched, so its wording may grow.
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
  }
}

// --- LZH ---

TEST(LzhFormat, WrittenEntriesReadBackExactlyPackedOrStoredAsTheyPay) {
  const auto inputs = SampleInputs();
  const Bytes lzh = Write(formats::lzh::LzhFormat(), inputs);
  formats::TMemorySource source(lzh.data(), static_cast<int64_t>(lzh.size()));
  auto reader = formats::lzh::OpenLzh(source, {});
  ExpectSamplesRead(*reader, inputs);
  // -lh5- packs the text, -lh0- stores the noise and -lhd- marks the folder.
  EXPECT_EQ(reader->Entries()[0].Method, "-lh5-");
  EXPECT_EQ(reader->Entries()[1].Method, "-lh0-");
  EXPECT_EQ(reader->Entries()[3].Method, "-lhd-");
  EXPECT_EQ(reader->Entries()[0].HostSystem, 'U');
  EXPECT_EQ(reader->Entries()[0].FormatFlags, 2u);  // header level
}

TEST(LzhFormat, AnArchiveInsideASelfExtractingProgramIsFound) {
  const auto inputs = SampleInputs();
  // 30000 bytes of noise stand for the program in front of the archive.
  Bytes sfx = Noise(30000);
  // The stub holds a method id at offset 100 with no valid header around it, so FindLzh must check
  // more than the id to pass over it.
  const std::string stub = "MZ program -lh5- that is no header";
  std::memcpy(sfx.data() + 100, stub.data(), stub.size());
  // The archive starts right after the program, at offset 30000, which FindLzh must return.
  const size_t start = sfx.size();
  const Bytes lzh = Write(formats::lzh::LzhFormat(), inputs);
  sfx.insert(sfx.end(), lzh.begin(), lzh.end());
  formats::TMemorySource source(sfx.data(), static_cast<int64_t>(sfx.size()));
  EXPECT_EQ(formats::lzh::FindLzh(source), static_cast<int64_t>(start));
  // OpenLzh is given the whole program and finds the archive inside it by itself.
  ExpectSamplesRead(*formats::lzh::OpenLzh(source, {}), inputs);
}

TEST(LzhFormat, EntriesCopiedAsStoredReadBackExactly) {
  const auto inputs = SampleInputs();
  const Bytes lzh = Write(formats::lzh::LzhFormat(), inputs);
  formats::TMemorySource source(lzh.data(), static_cast<int64_t>(lzh.size()));
  auto reader = formats::lzh::OpenLzh(source, {});
  TMemoryStream out;
  auto writer = formats::lzh::CreateLzh(out, {});
  // Copy takes each member as packed, and the copy must read back like the original.
  for (size_t i = 0; i < inputs.size(); ++i) writer->Copy(*reader, i);
  writer->Finish();
  formats::TMemorySource copySource(out.Memory(), out.Size());
  ExpectSamplesRead(*formats::lzh::OpenLzh(copySource, {}), inputs);
}

// Level 0, 1 and 3 headers, built field by field from the format's description, with stored data.
Bytes Level0(const std::string& name, const std::string& data, uint32_t dosTime) {
  std::string h;
  h += "-lh0-";
  formats::Put32(h, static_cast<uint32_t>(data.size()));
  formats::Put32(h, static_cast<uint32_t>(data.size()));
  formats::Put32(h, dosTime);
  formats::Put8(h, 0x20);
  formats::Put8(h, 0);
  formats::Put8(h, static_cast<uint32_t>(name.size()));
  h += name;
  formats::Put16(h, formats::lzh::Crc16(0, data.data(), data.size()));
  // The checksum is the sum of the bytes after the first two, kept to 8 bits, and the size byte
  // counts only those bytes: for "DOS\\OLD.TXT" that is 5 + 4 + 4 + 4 + 1 + 1 + 1 + 11 + 2 = 33.
  unsigned sum = 0;
  for (unsigned char c : h) sum += c;
  std::string all;
  formats::Put8(all, static_cast<uint32_t>(h.size()));
  formats::Put8(all, sum & 0xFF);
  all += h + data;
  return Bytes(all.begin(), all.end());
}

// Level 1 adds an OS byte and the size of the first extended header after the CRC; each extended
// header is a type byte, its data and the size of the next, 0 ending the chain. Here one folder
// header (type 0x02) carries the folder.
Bytes Level1(const std::string& folder, const std::string& name, const std::string& data) {
  std::string ext;  // a folder header (0xFF between names) then the end of the chain
  formats::Put8(ext, 0x02);
  ext += folder;
  formats::Put16(ext, 0);
  std::string h;
  h += "-lh0-";
  formats::Put32(h, static_cast<uint32_t>(data.size() + ext.size()));  // counts the extended headers
  formats::Put32(h, static_cast<uint32_t>(data.size()));
  formats::Put32(h, 0x5A210000);  // 2025-01-01 00:00
  formats::Put8(h, 0x20);
  formats::Put8(h, 1);
  formats::Put8(h, static_cast<uint32_t>(name.size()));
  h += name;
  formats::Put16(h, formats::lzh::Crc16(0, data.data(), data.size()));
  formats::Put8(h, 'M');
  formats::Put16(h, static_cast<uint32_t>(ext.size()));
  // The checksum covers the base header only; the extended header follows it but is outside the
  // sum.
  unsigned sum = 0;
  for (unsigned char c : h) sum += c;
  std::string all;
  formats::Put8(all, static_cast<uint32_t>(h.size()));
  formats::Put8(all, sum & 0xFF);
  all += h + ext + data;
  return Bytes(all.begin(), all.end());
}

// Level 3 uses 4-byte sizes: a word size of 4, no name in the base header, and extended headers of
// a type byte, data and a 4-byte next size, each counting its data plus 5. The first is the common
// header (0x00), whose two bytes hold the header's CRC-16, then the name (0x01) and the Unix mode
// (0x50).
Bytes Level3(const std::string& name, const std::string& data, uint32_t mode) {
  std::vector<std::pair<uint8_t, std::string>> ext = {{0x00, std::string(2, '\0')}, {0x01, name}};
  std::string modeBytes;
  formats::Put16(modeBytes, mode);
  ext.push_back({0x50, modeBytes});
  std::string h;
  formats::Put16(h, 4);
  h += "-lh0-";
  formats::Put32(h, static_cast<uint32_t>(data.size()));
  formats::Put32(h, static_cast<uint32_t>(data.size()));
  // A Unix time, which the test reads back unchanged as Modified.
  formats::Put32(h, 1234567890);
  formats::Put8(h, 0x20);
  formats::Put8(h, 3);
  formats::Put16(h, formats::lzh::Crc16(0, data.data(), data.size()));
  formats::Put8(h, 'U');
  formats::Put32(h, 0);  // total header size, set below
  // The first extended header is the common one: 2 data bytes + 5 = 7.
  formats::Put32(h, static_cast<uint32_t>(ext[0].second.size() + 5));
  for (size_t i = 0; i < ext.size(); ++i) {
    formats::Put8(h, ext[i].first);
    h += ext[i].second;
    formats::Put32(h, i + 1 < ext.size() ? static_cast<uint32_t>(ext[i + 1].second.size() + 5) : 0);
  }
  // 2 word size + 5 method + 3 × 4 + attribute + level + 2 CRC + OS byte = 24, where the total
  // size goes, little-endian; it is set before the CRC is taken, because the CRC covers it.
  for (int k = 0; k < 4; ++k) h[24 + k] = static_cast<char>((h.size() >> (8 * k)) & 0xFF);
  // The CRC covers the whole header with its own field still zero; 24 + 4 total size + 4 first
  // size puts the common header's type at 32, so its two bytes are 33 and 34.
  const uint16_t crc = formats::lzh::Crc16(0, h.data(), h.size());
  h[33] = static_cast<char>(crc & 0xFF);
  h[34] = static_cast<char>(crc >> 8);
  h += data;
  return Bytes(h.begin(), h.end());
}

TEST(LzhFormat, HeaderLevelsZeroOneAndThreeAreRead) {
  // Three members, of levels 0, 1 and 3, then a zero byte that ends the archive.
  Bytes archive = Level0("DOS\\OLD.TXT", "level zero\n", 0x5A210000);
  const Bytes one = Level1("DIR\xFFSUB\xFF", "ONE.TXT", "level one\n");
  const Bytes three = Level3("three.txt", "level three\n", 0100640);
  archive.insert(archive.end(), one.begin(), one.end());
  archive.insert(archive.end(), three.begin(), three.end());
  archive.push_back(0);
  formats::TMemorySource source(archive.data(), static_cast<int64_t>(archive.size()));
  auto reader = formats::lzh::OpenLzh(source, {});
  ASSERT_EQ(reader->Entries().size(), 3u);
  // The level 0 name's backslash is read as a folder separator.
  EXPECT_EQ(reader->Entries()[0].Name, "DOS/OLD.TXT");
  EXPECT_EQ(reader->Entries()[0].FormatFlags, 0u);
  EXPECT_EQ(reader->Entries()[0].Attributes, 0x20u);
  const Bytes first = ExpandEntry(*reader, 0);
  EXPECT_EQ(std::string(first.begin(), first.end()), "level zero\n");
  // The level 1 folder's 0xFF separators become '/' and the folder is joined to the name.
  EXPECT_EQ(reader->Entries()[1].Name, "DIR/SUB/ONE.TXT");
  // "level one\n" is 10 bytes and the folder header 1 + 8 + 2 = 11, so the packed field says 21;
  // the reader must take 11 off and report 10.
  EXPECT_EQ(reader->Entries()[1].PackedSize, 10);
  EXPECT_EQ(ExpandEntry(*reader, 1).size(), 10u);
  EXPECT_EQ(reader->Entries()[2].Name, "three.txt");
  EXPECT_EQ(reader->Entries()[2].Modified, 1234567890);
  // The full mode, type bits included, comes back from the 0x50 header.
  EXPECT_EQ(reader->Entries()[2].UnixMode, 0100640u);
  EXPECT_EQ(reader->Entries()[2].HostSystem, 'U');
  const Bytes third = ExpandEntry(*reader, 2);
  EXPECT_EQ(std::string(third.begin(), third.end()), "level three\n");
}

// --- Hostile archives ---

// Runs everything a verb would on bytes: recognise, open, expand every entry. Returns what
// happened in one word; never crashes.
std::string Outcome(const Bytes& bytes, const formats::TFormat& format) {
  formats::TMemorySource source(bytes.data(), static_cast<int64_t>(bytes.size()));
  std::unique_ptr<formats::TFormatReader> reader;
  // Only damage found on opening gives "damaged"; any other exception leaves the function and
  // fails the test.
  try {
    reader = format.Open(source, {});
  } catch (const formats::EFormatDamaged&) {
    return "damaged";
  }
  std::string outcome = "read";
  // Every entry is tried even after one fails; the last failing entry decides between "refused"
  // and "bad data".
  for (size_t i = 0; i < reader->Entries().size(); ++i) {
    try {
      TMemoryStream out;
      reader->Expand(i, out);
    } catch (const formats::EEntryRefused&) {
      outcome = "refused";
    } catch (const formats::EEntryDamaged&) {
      outcome = "bad data";
    }
  }
  // A format that keeps the entries before damage reports the damage, as the verbs do.
  if (outcome == "read" && reader->Damage() != nullptr) outcome = "damage reported";
  return outcome;
}

TEST(HostileArchives, TruncationAtEveryLengthIsRefusedNeverCrashes) {
  std::vector<TInput> inputs = SampleInputs();
  // Small data keeps the archive short, since each cut length opens and expands it once more.
  inputs[0].data = Text(5000);
  inputs[1].data = Noise(300);
  for (const formats::TFormat* format : formats::Formats()) {
    const Bytes whole = Write(*format, inputs);
    // The whole archive must read cleanly first, so any other outcome below comes from the cut.
    ASSERT_EQ(Outcome(whole, *format), "read");
    // Prefixes from the empty one up must give an outcome other than "read".
    for (size_t n = 0; n + 1 < whole.size(); ++n) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_NE(Outcome(cut, *format), "read") << format->Name << " cut at " << n;
    }
  }
}

// A one-entry ZIP whose bytes a case then changes at known offsets.
Bytes OneEntryZip(const std::string& name, const Bytes& data) {
  std::vector<TInput> inputs(1);
  inputs[0].entry = {name, false, 1700000000, 0, 0, false};
  inputs[0].data = data;
  return Write(formats::zip::ZipFormat(), inputs);
}

// Takes the end-of-central-directory record as the last 22 bytes, its size without a comment, and
// reads the central directory's offset from its bytes 16 to 19.
size_t CentralOffset(const Bytes& zip) { return formats::Get32(&zip[zip.size() - 22 + 16]); }

struct THostileCase {
  const char* what;          // the attack
  Bytes archive;             // its bytes
  const char* outcome;       // what the reader must do
  const char* reasonPart;    // a word the refusal names ("" for none)
};

TEST(HostileArchives, EachIsRefusedWithItsReason) {
  std::vector<THostileCase> cases;
  const Bytes text = Text(20000);
  {  // claimed size far above the data: the central and local sizes say 1 GiB
    Bytes z = OneEntryZip("big.txt", text);
    const size_t c = CentralOffset(z);
    // Offset 22 of the local header and 24 of the central record hold the uncompressed size; bytes
    // 00 00 00 40 make it 0x40000000, 1 GiB.
    for (size_t at : {size_t{22}, c + 24}) {
      z[at] = 0;
      z[at + 1] = 0;
      z[at + 2] = 0;
      z[at + 3] = 0x40;
    }
    cases.push_back({"ZIP claims 1 GiB from a few KB", z, "refused", "more than deflate can give"});
  }
  {  // overlapping files: a second central record pointing at the first entry's local header
    Bytes z = OneEntryZip("a.txt", text);
    const size_t c = CentralOffset(z);
    // One central record: everything from the directory's start to the end record.
    const size_t recordSize = z.size() - 22 - c;
    Bytes record(z.begin() + static_cast<std::ptrdiff_t>(c), z.begin() + static_cast<std::ptrdiff_t>(c + recordSize));
    // The copy goes right after the first record, so the directory offset in the end record stays
    // right.
    z.insert(z.begin() + static_cast<std::ptrdiff_t>(c + recordSize), record.begin(), record.end());
    Bytes& e = z;
    const size_t end = e.size() - 22;
    // The end record's entry counts at +8 and +10 become 2, their high bytes already 0, and the
    // directory size at +12 doubles.
    e[end + 8] = 2;
    e[end + 10] = 2;
    const uint32_t size = static_cast<uint32_t>(recordSize * 2);
    for (int k = 0; k < 4; ++k) e[end + 12 + k] = static_cast<uint8_t>(size >> (8 * k));
    cases.push_back({"ZIP entries sharing their data", z, "refused", "overlaps"});
  }
  {  // stored entry whose expanded size disagrees with its stored size
    std::vector<TInput> inputs(1);
    inputs[0].entry = {"n.bin", false, 0, 0, 0, false};
    inputs[0].data = Noise(1000);
    Bytes z = Write(formats::zip::ZipFormat(), inputs);
    const size_t c = CentralOffset(z);
    // Bytes 24 and 25 of the central record are the low half of the uncompressed size; the local
    // header keeps the true one, and noise is stored, as the first ZIP test shows.
    z[c + 24] = 0xFF;
    z[c + 25] = 0xFF;
    cases.push_back({"ZIP stored entry claiming another size", z, "refused", "claims"});
  }
  {  // the central record's size disagrees with the local header's
    Bytes z = OneEntryZip("a.txt", text);
    // One bit of the central uncompressed size, so it differs from the local header's by one.
    z[CentralOffset(z) + 24] ^= 1;
    cases.push_back({"ZIP sizes that differ between the headers", z, "refused", "other sizes"});
  }
  {  // damaged data: a CRC that does not match
    Bytes z = OneEntryZip("a.txt", text);
    // Offset 14 of the local header and 16 of the central record start the CRC-32; both change
    // alike, so the headers agree and only the data check fails, on expansion.
    z[14] ^= 1;
    z[CentralOffset(z) + 16] ^= 1;
    cases.push_back({"ZIP data with a wrong CRC", z, "bad data", "CRC"});
  }
  {  // encrypted and an unknown method
    Bytes z = OneEntryZip("a.txt", text);
    // Bit 0 of the flags (local offset 6, central 8) marks encryption; method 14 is set at local
    // offset 8 and central offset 10.
    z[6] |= 1;
    z[CentralOffset(z) + 8] |= 1;
    cases.push_back({"ZIP encrypted entry", z, "refused", "encrypted"});
    Bytes m = OneEntryZip("a.txt", text);
    m[8] = 14;
    m[CentralOffset(m) + 10] = 14;
    cases.push_back({"ZIP entry in LZMA", m, "refused", "LZMA"});
  }
  {  // a Unix link
    Bytes z = OneEntryZip("link", text);
    const size_t c = CentralOffset(z);
    z[c + 5] = 3;  // made on Unix
    // Bytes 40 and 41 are the high half of the external attributes, where a Unix mode goes; 0xA1FF
    // gives the link mode.
    z[c + 40] = 0xFF;
    z[c + 41] = 0xA1;  // 0120777
    cases.push_back({"ZIP symbolic link", z, "refused", "link"});
  }
  {  // an entry that starts in another part of a split archive
    Bytes z = OneEntryZip("a.txt", text);
    // Offset 34 of the central record is the disk on which the entry starts.
    z[CentralOffset(z) + 34] = 1;
    cases.push_back({"ZIP entry in another part of a split archive", z, "refused", "split"});
  }
  {  // the central directory's offset past the file
    Bytes z = OneEntryZip("a.txt", text);
    // Offset 19 of the end record is the top byte of the directory offset; 0x7F puts it far past
    // the file, so opening fails.
    z[z.size() - 22 + 19] = 0x7F;
    cases.push_back({"ZIP directory offset past its end", z, "damaged", ""});
  }
  {  // an LZH member whose data was changed: CRC-16
    std::vector<TInput> inputs(1);
    inputs[0].entry = {"a.txt", false, 0, 0, 0, false};
    inputs[0].data = Noise(500);
    Bytes l = Write(formats::lzh::LzhFormat(), inputs);
    // A byte ten from the end is flipped while the headers stay valid; the outcome must be bad
    // data named by its CRC-16.
    l[l.size() - 10] ^= 0x55;
    cases.push_back({"LZH data with a wrong CRC-16", l, "bad data", "CRC-16"});
    Bytes m = Write(formats::lzh::LzhFormat(), inputs);
    m[5] = '2';  // -lh2-, and the header's own CRC then fails
    cases.push_back({"LZH header changed under its CRC", m, "damaged", ""});
  }
  {  // an LZH -lh0- member that claims more than its data
    // A level 0 member with 5 stored bytes, then the end byte.
    Bytes l = Level0("A.TXT", "short", 0);
    l.push_back(0);  // the end byte
    // Bytes 11 and 12 are the low half of the original size (after 2 + 5 + 4 bytes), so 5 becomes
    // 65535.
    l[11] = 0xFF;
    l[12] = 0xFF;
    // The checksum gains the two new bytes and loses the old 5 and 0; the cast keeps it to 8 bits.
    l[1] = static_cast<uint8_t>(l[1] + 0xFF + 0xFF - 5);  // the checksum follows the change
    cases.push_back({"LZH stored member claiming 64 KB", l, "refused", "claims"});
  }
  for (const THostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both LZH member layouts built here put the method's '-' at offset 2, while a ZIP's byte 2 is
    // part of its signature, so that byte tells the formats apart.
    const formats::TFormat& format = c.archive[2] == '-' ? formats::lzh::LzhFormat() : formats::zip::ZipFormat();
    EXPECT_EQ(Outcome(c.archive, format), c.outcome);
    // For a refusal or bad data the archive is opened again and every entry expanded, keeping the
    // message of the last that throws.
    if (std::string(c.outcome) == "refused" || std::string(c.outcome) == "bad data") {
      formats::TMemorySource source(c.archive.data(), static_cast<int64_t>(c.archive.size()));
      auto reader = format.Open(source, {});
      std::string message;
      for (size_t i = 0; i < reader->Entries().size(); ++i) {
        try {
          TMemoryStream out;
          reader->Expand(i, out);
        } catch (const Exception& failure) {
          message = failure.Message();
        }
      }
      // The reason must name the expected part and fit on one line.
      EXPECT_NE(message.find(c.reasonPart), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos);
    }
  }
}

// A member whose -lh5- block header sends a code length of all one bits just as the bit buffer
// holds 16 bits: the length field takes 17, which once made the buffer's count negative (found
// by the LZH reader's fuzz target; the sanitizer build reports the shift it caused).
TEST(HostileArchives, ACodeLengthFieldOfAllOnesAtARefillIsRefusedWithinTheBuffer) {
  // VELLAMIX_FIXTURES gives the fixture folder; an empty result means the file was not found or
  // holds nothing.
  std::ifstream in(std::string(VELLAMIX_FIXTURES) + "/lzh_levels/long_length_field.lzh", std::ios::binary);
  const Bytes archive((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(archive.empty());
  // Any outcome but "read" passes; a clean read, or a crash, fails.
  EXPECT_NE(Outcome(archive, formats::lzh::LzhFormat()), "read");
}

TEST(HostileArchives, DangerousNamesAreHandedOnRawForTheNameRule) {
  // Each literal is copied into name: paths that climb out, are absolute or carry a drive.
  for (const std::string name : {"../../etc/passwd", "/abs/path", "C:\\Windows\\x", "a/../../b"}) {
    const Bytes z = OneEntryZip(name, Text(10));
    formats::TMemorySource source(z.data(), static_cast<int64_t>(z.size()));
    auto reader = formats::zip::OpenZip(source, {});
    // The reader keeps the name as written, leaving any judgement of ".." or absolute paths to the
    // name rule.
    EXPECT_EQ(reader->Entries()[0].RawName, name);
    std::string expected = name;
    // Only backslashes change, to '/'; no part of the name is removed.
    for (char& c : expected)
      if (c == '\\') c = '/';
    EXPECT_EQ(reader->Entries()[0].Name, expected);
  }
}

}  // namespace
