// l: one line per entry with its sizes, method, date, attributes and lock, and a total line.
#include <cstdio>

#include "archive/archive_format.h"
#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/verbs.h"
#include "rtl/dos_datetime.h"

namespace {

std::string MethodName(uint8_t method) {
  if (method < MethodCount) return std::string(MethodTable[method]);
  std::string text(1, '#');
  return text.append(std::to_string(method));
}

std::string DateText(int32_t fileDate) {
  const TDateTimeParts p = FileDateToDateTime(fileDate);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return text;
}

std::string AttributeText(uint16_t a) {
  std::string text = "-----";
  if (a & faReadOnly) text[0] = 'R';
  if (a & faHidden) text[1] = 'H';
  if (a & faSysFile) text[2] = 'S';
  if (a & faDirectory) text[3] = 'D';
  if (a & faArchive) text[4] = 'A';
  return text;
}

std::string Row(const std::string& expanded, const std::string& stored, const std::string& method,
                const std::string& date, const std::string& attributes, const std::string& locked,
                const std::string& name) {
  char text[128];
  std::snprintf(text, sizeof text, "%11s %11s  %-6s %-19s  %-5s  %-6s  ", expanded.c_str(), stored.c_str(),
                method.c_str(), date.c_str(), attributes.c_str(), locked.c_str());
  return text + name + "\n";
}

}  // namespace

int ListVerb(const TCommandLine& line, TOperationListener&) {
  if (const std::unique_ptr<TFormatArchive> other = TFormatArchive::OpenOther(line.Archive, line.NameCodePage))
    return ListFormatArchive(*other, line);
  TArchiveReader reader(line.Archive, line.Key, {});
  std::string head = "Archive " + Shown(line.Archive) + " (" + Shown(reader.CompressID()) + ")\n";
  if (!reader.Compress().Comment().empty())
    head += "Comment: " + Shown(ArchiveToNative(reader.Compress().Comment())) + "\n";
  WriteOut(head + Row("Expanded", "Stored", "Method", "Date", "Attr", "Locked", "Name"));
  int64_t expanded = 0, stored = 0;
  int count = 0;
  // Each row is written as it is read, so that a damaged archive is listed up to its damage.
  reader.ForEachEntry(
      [&](const EntryRecord& r, const std::string& name) {
        WriteOut(Row(std::to_string(r.ExpandedSize), std::to_string(r.CompressedSize), MethodName(r.MethodNumber),
                     DateText(r.FileDate), AttributeText(r.FileAttributes), r.KeyMode > 0 ? "locked" : "-",
                     Shown(ArchiveToNative(name))));
        expanded += r.ExpandedSize;
        stored += r.CompressedSize;
        ++count;
      },
      TArchiveReader::TPastTotal::Visit);
  WriteOut(Row(std::to_string(expanded), std::to_string(stored), "", "", "", "",
               std::to_string(count) + (count == 1 ? " entry" : " entries")));
  reader.CheckTotal();
  return 0;
}
