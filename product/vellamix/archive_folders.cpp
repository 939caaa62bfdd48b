// See archive_folders.h. Paths are looked up by their folded form: each component's characters
// folded as Windows compares file names (name_characters.h), joined with backslashes.
#include "product/vellamix/archive_folders.h"

#include "product/cli/name_characters.h"

namespace vellamix {

using namespace cli;

namespace {

constexpr char kSeparator = '\\';

// The non-empty components of a name or path.
std::vector<std::string> Components(const std::string& name) {
  std::vector<std::string> components;
  size_t start = 0;
  // Using <= lets the text after the last backslash be read. Empty pieces are skipped, so "\A\\B\"
  // gives A and B.
  while (start <= name.size()) {
    size_t end = name.find(kSeparator, start);
    if (end == std::string::npos) end = name.size();
    if (end > start) components.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

// Adds a component to a path.
void Append(std::string& path, const std::string& component) {
  // A backslash goes only between components, so no path starts or ends with one.
  if (!path.empty()) path += kSeparator;
  path += component;
}

// Adds a component's folded characters to a folded path.
void AppendFolded(std::u32string& folded, const std::string& component) {
  if (!folded.empty()) folded += U'\\';
  folded += FoldedCodePoints(component);
}

// Lookups drop empty components before folding, so "\docs\" and "DOCS" give the same key.
std::u32string Folded(const std::string& path) {
  std::u32string folded;
  for (const std::string& component : Components(path)) AppendFolded(folded, component);
  return folded;
}

}  // namespace

TArchiveFolders::TArchiveFolders(const std::vector<std::string>& names, const std::vector<int64_t>& sizes,
                                 const std::vector<bool>& folderEntries)
    : sizes_(sizes) {
  // The top is folder 0 under the empty key, so both "" and "\" find it.
  folders_.push_back({});
  index_[U""] = 0;
  names_.resize(names.size());
  for (size_t entry = 0; entry < names.size(); ++entry) {
    const std::vector<std::string> components = Components(names[entry]);
    // A name with no components, such as "\", keeps its whole text as its name.
    names_[entry] = components.empty() ? names[entry] : components.back();
    // A folder entry makes its last component a folder too, and is no file of the one above.
    const bool folderEntry = entry < folderEntries.size() && folderEntries[entry] && !components.empty();
    // "A\B\F" as a file makes 2 folders, and "A\B" as a folder entry makes 2 as well. A name
    // without components makes none and lies in the top as a file.
    const size_t folderCount = components.empty() ? 0 : components.size() - (folderEntry ? 0 : 1);
    int folder = 0;
    std::string path;
    std::u32string folded;
    // Each entry is counted in the top and in every folder on its path, so a folder's Below and
    // Size cover every depth.
    auto account = [&](int at) {
      folders_[at].Below.push_back(static_cast<int>(entry));
      folders_[at].Size += sizes_[entry];
    };
    account(0);
    for (size_t i = 0; i < folderCount; ++i) {
      Append(path, components[i]);
      AppendFolded(folded, components[i]);
      // The next index is inserted only when the folded path is new. Only then is the folder
      // created with this spelling and linked under its parent.
      auto [found, added] = index_.try_emplace(folded, static_cast<int>(folders_.size()));
      if (added) {
        folders_.push_back({.Path = path});
        folders_[folder].Subfolders.push_back(found->second);
      }
      folder = found->second;
      // Later folders continue the stored spelling: after "Docs\a", the name "DOCS\b" makes
      // "Docs\b".
      path = folders_[folder].Path;  // the first spelling of the folders above
      account(folder);
    }
    // A file lies only in its deepest folder.
    if (!folderEntry) folders_[folder].Files.push_back(static_cast<int>(entry));
  }
}

int TArchiveFolders::Find(const std::string& folder) const {
  const auto found = index_.find(Folded(folder));
  return found == index_.end() ? -1 : found->second;
}

bool TArchiveFolders::Exists(const std::string& folder) const { return Find(folder) >= 0; }

std::vector<TFolderItem> TArchiveFolders::ItemsOf(const std::string& folder) const {
  std::vector<TFolderItem> items;
  const int at = Find(folder);
  if (at < 0) return items;
  for (int sub : folders_[at].Subfolders) {
    const std::vector<std::string> components = Components(folders_[sub].Path);
    // A subfolder's name is the last component of its stored path.
    items.push_back({.IsFolder = true, .Name = components.back(), .Path = folders_[sub].Path, .Size = folders_[sub].Size});
  }
  for (int entry : folders_[at].Files) items.push_back({.Name = names_[entry], .Entry = entry, .Size = sizes_[entry]});
  return items;
}

std::vector<int> TArchiveFolders::EntriesBelow(const std::string& folder) const {
  const int at = Find(folder);
  // Returns a copy of the folder's Below list.
  return at < 0 ? std::vector<int>() : folders_[at].Below;
}

std::string TArchiveFolders::Parent(const std::string& folder) {
  const std::vector<std::string> components = Components(folder);
  std::string parent;
  // Joins every component but the last, so "\A\B\" gives "A".
  for (size_t i = 0; i + 1 < components.size(); ++i) Append(parent, components[i]);
  return parent;
}

}  // namespace vellamix
