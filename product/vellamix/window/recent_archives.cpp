// See recent_archives.h. The value is a REG_MULTI_SZ list of the paths.
#include "product/vellamix/window/recent_archives.h"

#include <algorithm>

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"
#include "win/unique_handle.h"

using namespace win;

namespace window {

namespace {

// The value under the product key, which is opened below HKEY_CURRENT_USER (without the path's
// leading backslash).
constexpr char kRecentValue[] = "Recent Archives";
constexpr const char* kProductKey = kProductKeyPath + 1;
// The separator after the items: an identifier of its own, so that it is found again.
constexpr int kRecentSeparator = cmRecentFirst + kRecentArchiveCount;
// The longest path shown in the menu; a longer one is shortened in its middle.
constexpr size_t kShownLength = 60;

bool SamePath(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

std::vector<std::string> ReadValue() {
  std::vector<std::string> paths;
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &opened) != ERROR_SUCCESS) return paths;
  const TRegKeyHandle key(opened);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key.Get(), kRecentValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_MULTI_SZ)
    return paths;
  std::string data(size, '\0');
  if (RegQueryValueExA(key.Get(), kRecentValue, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS)
    return paths;
  data.resize(size);
  for (size_t start = 0; start < data.size();) {
    const size_t end = std::min(data.find('\0', start), data.size());
    if (end > start) paths.push_back(data.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

void WriteValue(const std::vector<std::string>& paths) {
  HKEY created = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kProductKey, 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr) !=
      ERROR_SUCCESS)
    return;  // kept for this run only
  const TRegKeyHandle key(created);
  std::string data;
  for (const std::string& path : paths) data += path + '\0';
  data += '\0';
  RegSetValueExA(key.Get(), kRecentValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                 static_cast<DWORD>(data.size()));
}

// The path as its menu item shows it: "&1 C:\...", its middle left out when it is long, and an
// ampersand doubled so that it is shown rather than taken for an access key.
std::string ItemCaption(int number, const std::string& path) {
  std::string shown = path;
  if (shown.size() > kShownLength) shown = shown.substr(0, 3) + "..." + shown.substr(shown.size() - (kShownLength - 6));
  std::string caption = "&" + std::to_string(number) + " ";
  for (char c : shown) caption += c == '&' ? std::string("&&") : std::string(1, c);
  return caption;
}

}  // namespace

std::vector<std::string> ReadRecentArchives() {
  std::vector<std::string> paths;
  for (const std::string& path : ReadValue())
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES && paths.size() < kRecentArchiveCount)
      paths.push_back(path);
  return paths;
}

std::vector<std::string> RememberRecentArchive(const std::string& path) {
  std::vector<std::string> paths{path};
  for (const std::string& kept : ReadRecentArchives())
    if (!SamePath(kept, path) && paths.size() < kRecentArchiveCount) paths.push_back(kept);
  WriteValue(paths);
  return paths;
}

void ShowRecentArchives(HMENU menu, int before, const std::vector<std::string>& paths) {
  for (int command = cmRecentFirst; command <= kRecentSeparator; ++command)
    DeleteMenu(menu, static_cast<UINT>(command), MF_BYCOMMAND);
  if (paths.empty()) return;
  int position = 0;
  const int count = GetMenuItemCount(menu);
  while (position < count && GetMenuItemID(menu, position) != static_cast<UINT>(before)) ++position;
  for (size_t index = 0; index < paths.size() && index < kRecentArchiveCount; ++index) {
    const std::string caption = ItemCaption(static_cast<int>(index) + 1, paths[index]);
    InsertMenuA(menu, static_cast<UINT>(position++), MF_BYPOSITION | MF_STRING,
                static_cast<UINT_PTR>(cmRecentFirst + static_cast<int>(index)), caption.c_str());
  }
  MENUITEMINFOA separator{.cbSize = sizeof(MENUITEMINFOA), .fMask = MIIM_FTYPE | MIIM_ID, .fType = MFT_SEPARATOR,
                          .wID = static_cast<UINT>(kRecentSeparator)};
  InsertMenuItemA(menu, static_cast<UINT>(position), TRUE, &separator);
}

}  // namespace window
