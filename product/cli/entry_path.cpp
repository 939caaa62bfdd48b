// Entry-name checks and conversions between entry names and native relative paths.
#include "product/cli/entry_path.h"

#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/file_system.h"
#include "rtl/exception.h"

namespace {

bool IsNameSeparator(char c) { return c == '\\' || c == '/'; }

[[noreturn]] void Refuse(const std::string& archiveName, const std::string& why) {
  throw Exception("Refusing entry " + QuotedEntryName(archiveName) + ": " + why);
}

}  // namespace

std::string EntryNameToRelativePath(const std::string& archiveName) {
  if (archiveName.empty()) Refuse(archiveName, "its name is empty");
  size_t at = IsNameSeparator(archiveName[0]) ? 1 : 0;
  if (at < archiveName.size() && IsNameSeparator(archiveName[at]))
    Refuse(archiveName, "a network or absolute path would be written outside the target folder");
  std::string relative;
  while (at <= archiveName.size()) {
    size_t end = at;
    while (end < archiveName.size() && !IsNameSeparator(archiveName[end])) ++end;
    const std::string component = archiveName.substr(at, end - at);
    if (component.empty()) Refuse(archiveName, "it has an empty path component");
    if (component == "." || component == "..")
      Refuse(archiveName, "\"" + component + "\" would lead outside the target folder");
    for (char c : component) {
      if (c == ':') Refuse(archiveName, "a drive or stream name (\":\") would be written outside the target folder");
      if (static_cast<unsigned char>(c) < 0x20) Refuse(archiveName, "it contains a control character");
    }
    relative = relative.empty() ? component : relative + PathSeparator + component;
    at = end + 1;
  }
  return ArchiveToNative(relative);
}

std::string RelativePathToEntryName(const std::string& relativePath) {
  std::string name(1, '\\');
  name.append(NativeToArchive(relativePath));
  for (char& c : name)
    if (c == '/') c = '\\';
  return name;
}

std::string TypedNameToEntryName(const std::string& typed) {
  std::string name = NativeToArchive(typed);
  for (char& c : name)
    if (c == '/') c = '\\';
  if (name.empty() || name[0] != '\\') name.insert(name.begin(), '\\');
  return name;
}
