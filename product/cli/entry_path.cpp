// The entry-name rule and the conversions between entry names and native relative paths.
#include "product/cli/entry_path.h"

#include <cstring>

#include "product/cli/console_text.h"
#include "product/cli/path_pieces.h"

namespace cli {

namespace {

bool IsNameSeparator(char c) { return c == '\\' || c == '/'; }

// Calls visit for each component of the name after its leading separator; stops at the first
// fault visit finds and returns it.
template <typename TVisit>
std::string ForEachComponent(const std::string& archiveName, TVisit visit) {
  size_t at = !archiveName.empty() && IsNameSeparator(archiveName[0]) ? 1 : 0;
  while (at <= archiveName.size()) {
    size_t end = at;
    while (end < archiveName.size() && !IsNameSeparator(archiveName[end])) ++end;
    const std::string fault = visit(archiveName.substr(at, end - at));
    if (!fault.empty()) return fault;
    at = end + 1;
  }
  return "";
}

// The names Windows keeps for devices, in every folder: "CON" and "con.txt" open the console.
constexpr const char* kDeviceNames[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                        "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                        "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// The device name the component stands for on Windows (its part before the first dot, trailing
// spaces dropped, in any case), or "".
std::string DeviceName(const std::string& component) {
  std::string base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const char* device : kDeviceNames)
    if (base == device) return base;
  return "";
}

std::string ComponentFault(const std::string& component) {
  if (component.empty()) return "it has an empty path component";
  if (component == "." || component == "..") return "\"" + component + "\" would lead outside the target folder";
  for (char c : component) {
    if (c == ':') return "its name holds \":\", which Windows reads as a drive or a stream";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "its name holds a control character";
  }
  if (component.back() == '.' || component.back() == ' ')
    return "a name ending in a dot or a space would lose it on Windows (and meet another file)";
  const std::string device = DeviceName(component);
  if (!device.empty()) return "\"" + device + "\" is a device name on Windows, not a file name";
  return "";
}

}  // namespace

std::string EntryNameFault(const std::string& archiveName) {
  if (archiveName.empty()) return "its name is empty";
  if (archiveName.size() > 1 && IsNameSeparator(archiveName[0]) && IsNameSeparator(archiveName[1]))
    return "a network or absolute path would be written outside the target folder";
  return ForEachComponent(archiveName, ComponentFault);
}

std::vector<std::string> NameComponents(const std::string& name) {
  std::vector<std::string> components;
  ForEachComponent(name, [&](const std::string& component) {
    components.push_back(component);
    return std::string();
  });
  return components;
}

std::vector<std::string> EntryNameComponents(const std::string& archiveName) {
  std::vector<std::string> components = NameComponents(archiveName);
  for (std::string& component : components) component = ArchiveToNative(component);
  return components;
}

std::string RelativePathToEntryName(const std::string& relativePath) {
  std::string name(1, '\\');
  name.append(NativeToArchive(relativePath));
  for (char& c : name)
    if (c == '/') c = '\\';
  return name;
}

std::string PackedNameFault(const std::string& relativePath) {
  if (!FitsArchiveNames(relativePath)) return "its name has characters outside Windows-1251";
  return PackedPathFault(relativePath);
}

std::string PackedPathFault(const std::string& relativePath) {
  // Where a backslash separates no path components (Linux), it is a character of a file's name.
  const bool backslashInName = std::strchr(kPathSeparators, '\\') == nullptr;
  if (backslashInName && relativePath.find('\\') != std::string::npos)
    return "its name holds a backslash, which archives take for a folder separator";
  // The rule looks at separators, dots, colons, control characters and device names only, all
  // ASCII: it reads native text (UTF-8 on Linux) as it reads an entry name.
  std::string name(1, '\\');
  return EntryNameFault(name.append(relativePath));
}

std::string TypedNameToEntryName(const std::string& typed) {
  std::string name = NativeToArchive(typed);
  for (char& c : name)
    if (c == '/') c = '\\';
  if (name.empty() || name[0] != '\\') name.insert(name.begin(), '\\');
  return name;
}

}  // namespace cli
