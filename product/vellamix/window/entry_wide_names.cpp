// See entry_wide_names.h. A name of the window's text and its whole form have their backslashes
// in the same places (each character outside the code page became one '?'), so the component
// of a folder is found at the same depth in both.
#include "product/vellamix/window/entry_wide_names.h"

#include <algorithm>

using namespace vellamix;

namespace window {

namespace {

// The components of a name "\A\B\FILE" (its leading backslash passed over).
std::vector<std::wstring> Components(const std::wstring& name) {
  std::vector<std::wstring> components;
  size_t start = !name.empty() && name[0] == L'\\' ? 1 : 0;
  for (;;) {
    const size_t end = name.find(L'\\', start);
    components.push_back(name.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) return components;
    start = end + 1;
  }
}

}  // namespace

std::wstring RowWideName(const TEntryRow& row, const std::vector<TArchiveEntry>& entries,
                         const TArchiveFolders& folders) {
  if (row.Up) return {};
  if (!row.Item.IsFolder) {
    const std::wstring& whole = entries[row.Item.Entry].WideName;
    if (whole.empty()) return {};
    // The view of all files shows the path; a folder shows the last component.
    if (row.Item.Name.find('\\') != std::string::npos) return whole.substr(whole[0] == L'\\' ? 1 : 0);
    return Components(whole).back();
  }
  const size_t depth = static_cast<size_t>(std::count(row.Item.Path.begin(), row.Item.Path.end(), '\\'));
  for (int entry : folders.EntriesBelow(row.Item.Path)) {
    if (entries[entry].WideName.empty()) continue;
    const std::vector<std::wstring> components = Components(entries[entry].WideName);
    return depth < components.size() ? components[depth] : std::wstring();
  }
  return {};
}

}  // namespace window
