// l for another format: one line per entry with its sizes, method, date, attributes and whether
// it is encrypted, and a total line, in the columns of the archiver's own listing.
#include <cstdio>

#include "archive/archive_format.h"
#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "rtl/dos_datetime.h"

namespace {

std::string DateText(int64_t modified) {
  const TDateTimeParts p = FileDateToDateTime(UnixTimeToFileDate(static_cast<std::time_t>(modified)));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return text;
}

std::string AttributeText(const formats::TFormatEntry& e) {
  std::string text = "-----";
  if (e.Attributes & faReadOnly) text[0] = 'R';
  if (e.Attributes & faHidden) text[1] = 'H';
  if (e.Attributes & faSysFile) text[2] = 'S';
  if ((e.Attributes & faDirectory) || e.Kind == formats::TEntryKind::Folder) text[3] = 'D';
  if (e.Attributes & faArchive) text[4] = 'A';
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

int ListFormatArchive(const TFormatArchive& archive, const TCommandLine& line) {
  WriteOut("Archive " + Shown(line.Archive) + " (" + archive.Reader().Format().Name + ")\n" +
           Row("Expanded", "Stored", "Method", "Date", "Attr", "Locked", "Name"));
  int64_t expanded = 0, stored = 0;
  const auto& entries = archive.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const formats::TFormatEntry& e = entries[i];
    WriteOut(Row(std::to_string(e.Size), std::to_string(e.PackedSize), e.Method, DateText(e.Modified),
                 AttributeText(e), e.Encrypted ? "locked" : "-", Shown(archive.NativeName(i))));
    expanded += e.Size;
    stored += e.PackedSize;
  }
  const size_t count = entries.size();
  WriteOut(Row(std::to_string(expanded), std::to_string(stored), "", "", "", "",
               std::to_string(count) + (count == 1 ? " entry" : " entries")));
  return 0;
}
