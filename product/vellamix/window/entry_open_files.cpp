// See entry_open_files.h.
#include "product/vellamix/window/entry_open_files.h"

#include <algorithm>

#include "rtl/exception.h"
#include "win/unique_handle.h"
#include "win/wide_text.h"

using namespace win;
using namespace rtl;

namespace window {

namespace {

// The file's last write and size, or false when it cannot be read (gone, say).
bool ReadStamp(const std::string& path, FILETIME& written, int64_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data)) return false;
  written = data.ftLastWriteTime;
  size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

// Removes the folder with its files and folders (links are removed, not entered); what cannot be
// removed stays.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAW found;
  if (const TFindHandle search{FindFirstFileW(Utf8ToWide(folder + "\\*").c_str(), &found)}) {
    do {
      const std::string name = WideToUtf8(found.cFileName);
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (isFolder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        RemoveTree(path);
        continue;
      }
      const std::wstring wide = Utf8ToWide(path);
      SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);  // an extracted read-only file too
      if (isFolder) {
        RemoveDirectoryW(wide.c_str());
      } else {
        DeleteFileW(wide.c_str());
      }
    } while (FindNextFileW(search.Get(), &found));
  }
  RemoveDirectoryW(Utf8ToWide(folder).c_str());
}

}  // namespace

std::string TOpenedEntries::WorkFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  std::string folder = WideToUtf8(std::wstring_view(temp, length));
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + "Vellamix." + std::to_string(GetCurrentProcessId());
}

std::string TOpenedEntries::NewFolder() {
  const std::string work = WorkFolder();
  CreateDirectoryW(Utf8ToWide(work).c_str(), nullptr);
  for (;;) {
    const std::string folder = work + "\\" + std::to_string(nextFolder_++);
    if (CreateDirectoryW(Utf8ToWide(folder).c_str(), nullptr)) return folder;
    // One left behind by an earlier archive, still held open: the next number.
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      throw EInOutError("Не удалось создать временную папку «" + folder + "».");
  }
}

const TOpenedEntry& TOpenedEntries::Opened(const std::string& entry, const std::string& folder) {
  TOpenedEntry opened{.Entry = entry, .Folder = folder, .File = folder + entry};
  ReadStamp(opened.File, opened.Written, opened.Size);
  opened_.push_back(opened);
  return opened_.back();
}

std::vector<TOpenedEntry> TOpenedEntries::Changed() const {
  std::vector<TOpenedEntry> changed;
  for (const TOpenedEntry& opened : opened_) {
    FILETIME written{};
    int64_t size = 0;
    if (!ReadStamp(opened.File, written, size)) continue;
    if (CompareFileTime(&written, &opened.Written) != 0 || size != opened.Size) changed.push_back(opened);
  }
  return changed;
}

std::vector<TOpenedEntry> TOpenedEntries::HeldOpen() const {
  std::vector<TOpenedEntry> held;
  for (const TOpenedEntry& opened : opened_) {
    // Asking for the file without sharing fails while any other handle is open on it, whatever
    // sharing that one allows (a file shared for deletion would otherwise be removed under it).
    const HANDLE handle = CreateFileW(Utf8ToWide(opened.File).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD error = GetLastError();
    const TFileHandle file{handle};
    if (!file && error == ERROR_SHARING_VIOLATION) held.push_back(opened);
  }
  return held;
}

void TOpenedEntries::Accept(const std::string& file) {
  for (TOpenedEntry& opened : opened_)
    if (opened.File == file) ReadStamp(opened.File, opened.Written, opened.Size);
}

void TOpenedEntries::Clear() {
  opened_.clear();
  RemoveTree(WorkFolder());
}

}  // namespace window
