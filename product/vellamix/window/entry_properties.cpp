// See entry_properties.h.
#include "product/vellamix/window/entry_properties.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "archive/compress.h"
#include "archive/entry_note.h"
#include "product/cli/format_archive.h"
#include "product/cli/read_only_file.h"
#include "product/vellamix/window/count_text.h"
#include "product/vellamix/window/entry_columns.h"
#include "rtl/exception.h"
#include "rtl/stream.h"
#include "win/wide_text.h"

using namespace cli;
using namespace archive;
using namespace rtl;
using namespace win;

namespace window {

namespace {

std::string Bytes(int64_t count) { return GroupedNumber(count) + " байт"; }

// Exactly Length characters are copied, so the text needs no terminator.
std::string Text(const TShortText& text) { return std::string(text.Chars, text.Length); }

// The CRC-32 in the note of the entry of that index (counted in archive order), if it has one.
std::optional<uint32_t> NoteCrc32(const std::string& archive, int entry) {
  try {
    // The archive is opened again on each call, and the index from the window's contents is used
    // as it stands, so both must list the entries in the same archive order.
    const std::unique_ptr<TFormatArchive> reader = TFormatArchive::Open(archive, kDefaultNameCodePage);
    const auto& entries = reader->Entries();
    // An index out of range or an entry without a CRC-32 gives no value, and EntryProperties then
    // leaves the row out.
    if (entry < 0 || static_cast<size_t>(entry) >= entries.size() || !entries[entry].HasCrc32) return std::nullopt;
    return entries[entry].Crc;
  } catch (const Exception&) {
    return std::nullopt;  // no archive any more: no CRC-32 to show
  }
}

// The header of our own archive at path, if it is one.
std::optional<ArchiveHeader> OwnHeader(const std::string& archive) {
  try {
    const TReadOnlyFile file(archive);  // opened by its whole name (UTF-8)
    TFileView source(file);
    TCompress component;
    ArchiveHeader header{};
    std::string compressId;
    // ReadArchiveHeader raises on a file that is not in this format, so reaching the return is
    // itself the test; compressId is read but not used here.
    component.ReadArchiveHeader(source, header, compressId);
    return header;
  } catch (const Exception&) {
    return std::nullopt;
  }
}

std::optional<int64_t> FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // The two 32-bit halves make one size: high word 1 and low word 0 give 4294967296.
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

std::vector<TPropertyRow> EntryProperties(const TArchiveContents& contents, int entry) {
  // entry must be a valid index into contents.Entries(); it is not checked here.
  const TArchiveEntry& shown = contents.Entries()[entry];
  std::vector<TPropertyRow> rows = {
      {"Имя", shown.Name},
      {"Размер", Bytes(shown.ExpandedSize)},
      {"Сжат", Bytes(shown.CompressedSize)},
      {"Сжатие", EntryColumnText(shown, ecRatio)},
      {"Метод", EntryColumnText(shown, ecMethod)},
      {"Дата", EntryColumnText(shown, ecDate)},
      {"Атрибуты", EntryColumnText(shown, ecAttributes)},
      {"Закрыт", shown.Locked ? "Да" : "Нет"},
  };
  if (const std::optional<uint32_t> crc = NoteCrc32(contents.Path(), entry)) {
    char hex[9];
    // %08X pads to eight uppercase hex digits (0x1A2B gives "00001A2B"); hex[9] holds those eight
    // and the terminator.
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(*crc));
    rows.push_back({"CRC-32", hex});
  }
  return rows;
}

std::vector<TPropertyRow> ArchiveProperties(const TArchiveContents& contents) {
  std::vector<TPropertyRow> rows = {{"Архив", contents.Path()}};
  // The size row is left out when the archive file cannot be read now.
  if (const std::optional<int64_t> size = FileSize(contents.Path())) rows.push_back({"Размер архива", Bytes(*size)});
  rows.push_back({"Содержит", FileCount(static_cast<int64_t>(contents.Entries().size()))});
  rows.push_back({"Размер файлов", Bytes(contents.ExpandedTotal())});
  // With 1000 bytes expanded and 250 packed the row reads the grouped 250 bytes followed by
  // "(25%)"; an empty total gives 0%.
  rows.push_back({"Сжато", Bytes(contents.CompressedTotal()) + " (" +
                               std::to_string(RatioPercent(contents.ExpandedTotal(), contents.CompressedTotal())) +
                               "%)"});
  if (const std::optional<ArchiveHeader> header = OwnHeader(contents.Path())) {
    // A comment of length zero is shown as "(нет)" rather than as an empty value.
    rows.push_back({"Комментарий", header->Comment.Length > 0 ? Text(header->Comment) : "(нет)"});
    rows.push_back({"Создан", FileDateText(header->StampCreated)});
    rows.push_back({"Создан (вторая отметка)", FileDateText(header->StampWritten)});
  }
  return rows;
}

}  // namespace window
