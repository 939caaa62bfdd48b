// See recent_archives.h. The value is a REG_MULTI_SZ list of the paths, read and written through
// the wide calls: the registry keeps every string in UTF-16, so a list an ANSI program wrote reads
// back unchanged, and a path of any script is kept whole.
#include "product/vellamix/window/recent_archives.h"

#include <algorithm>

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"
#include "win/unique_handle.h"
#include "win/wide_text.h"

using namespace win;

namespace window {

namespace {

// The value under the product key, which is opened below HKEY_CURRENT_USER (without the path's
// leading backslash).
constexpr wchar_t kRecentValue[] = L"Recent Archives";
constexpr const char* kProductKey = kProductKeyPath + 1;
// The separator after the items: an identifier of its own, so that it is found again.
constexpr int kRecentSeparator = cmRecentFirst + kRecentArchiveCount;
// The longest path shown in the menu; a longer one is shortened in its middle.
constexpr size_t kShownLength = 60;

bool SamePath(const std::string& a, const std::string& b) {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, Utf8ToWide(a).c_str(), -1, Utf8ToWide(b).c_str(), -1) ==
         CSTR_EQUAL;
}

std::vector<std::string> ReadValue() {
  std::vector<std::string> paths;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Utf8ToWide(kProductKey).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return paths;
  const TRegKeyHandle key(opened);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key.Get(), kRecentValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_MULTI_SZ)
    return paths;
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key.Get(), kRecentValue, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS)
    return paths;
  data.resize(size / sizeof(wchar_t));
  for (size_t start = 0; start < data.size();) {
    const size_t end = std::min(data.find(L'\0', start), data.size());
    if (end > start) paths.push_back(WideToUtf8(data.substr(start, end - start)));
    start = end + 1;
  }
  return paths;
}

void WriteValue(const std::vector<std::string>& paths) {
  HKEY created = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, Utf8ToWide(kProductKey).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created,
                      nullptr) != ERROR_SUCCESS)
    return;  // kept for this run only
  const TRegKeyHandle key(created);
  std::wstring data;
  for (const std::string& path : paths) data += Utf8ToWide(path) + L'\0';
  data += L'\0';
  RegSetValueExW(key.Get(), kRecentValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                 static_cast<DWORD>(data.size() * sizeof(wchar_t)));
}

// The path as its menu item shows it: "&1 C:\...", its middle left out when it is long, and an
// ampersand doubled so that it is shown rather than taken for an access key. Shortened in UTF-16,
// so that no character is cut in two bytes.
std::wstring ItemCaption(int number, const std::string& path) {
  std::wstring shown = Utf8ToWide(path);
  if (shown.size() > kShownLength) shown = shown.substr(0, 3) + L"..." + shown.substr(shown.size() - (kShownLength - 6));
  std::wstring caption = L"&" + std::to_wstring(number) + L" ";
  for (wchar_t c : shown) caption += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);
  return caption;
}

}  // namespace

std::vector<std::string> ReadRecentArchives() {
  std::vector<std::string> paths;
  for (const std::string& path : ReadValue())
    if (GetFileAttributesW(Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES && paths.size() < kRecentArchiveCount)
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
    const std::wstring caption = ItemCaption(static_cast<int>(index) + 1, paths[index]);
    InsertMenuW(menu, static_cast<UINT>(position++), MF_BYPOSITION | MF_STRING,
                static_cast<UINT_PTR>(cmRecentFirst + static_cast<int>(index)), caption.c_str());
  }
  MENUITEMINFOW separator{.cbSize = sizeof(MENUITEMINFOW), .fMask = MIIM_FTYPE | MIIM_ID, .fType = MFT_SEPARATOR,
                          .wID = static_cast<UINT>(kRecentSeparator)};
  InsertMenuItemW(menu, static_cast<UINT>(position), TRUE, &separator);
}

}  // namespace window
