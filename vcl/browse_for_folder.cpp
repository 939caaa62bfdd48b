// See browse_for_folder.h. All memory the shell hands out (the display-name buffer, the parsed
// root and the chosen item list) comes from and goes back to the shell's allocator, through
// holders that free it also when an error passes.
#include "vcl/browse_for_folder.h"

#include <shlobj.h>

#include <vector>

#include "vcl/application_text.h"
#include "win/com_ptr.h"

namespace vcl {

using namespace win;

namespace {

// A block of the shell allocator's memory, freed with that allocator.
class TShellMemory {
 public:
  TShellMemory(IMalloc& allocator, void* block) : allocator_(allocator), block_(block) {}
  TShellMemory(const TShellMemory&) = delete;
  TShellMemory& operator=(const TShellMemory&) = delete;
  ~TShellMemory() {
    if (block_ != nullptr) allocator_.Free(block_);
  }
  void* Get() const { return block_; }

 private:
  IMalloc& allocator_;  // the shell's allocator
  void* block_;         // the block, or null
};

constexpr ULONG kDisplayNameSize = MAX_PATH * sizeof(wchar_t);

}  // namespace

bool BrowseForFolder(HWND owner, const std::string& title, const std::wstring& root, std::string& folder) {
  folder.clear();
  TComPtr<IMalloc> allocator;
  if (FAILED(SHGetMalloc(allocator.Put())) || !allocator) return false;

  TShellMemory displayName(*allocator.Get(), allocator->Alloc(kDisplayNameSize));
  if (displayName.Get() == nullptr) return false;

  TComPtr<IShellFolder> desktop;
  LPITEMIDLIST rootList = nullptr;
  if (SUCCEEDED(SHGetDesktopFolder(desktop.Put())) && !root.empty()) {
    std::vector<wchar_t> rootText(root.begin(), root.end());
    rootText.push_back(L'\0');
    desktop->ParseDisplayName(owner, nullptr, rootText.data(), nullptr, &rootList, nullptr);
  }
  TShellMemory rootMemory(*allocator.Get(), rootList);

  const std::wstring wideTitle = TextToWide(title);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pidlRoot = rootList;
  info.pszDisplayName = static_cast<wchar_t*>(displayName.Get());
  info.lpszTitle = wideTitle.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  TShellMemory chosen(*allocator.Get(), SHBrowseForFolderW(&info));
  if (chosen.Get() == nullptr) return false;

  auto* path = static_cast<wchar_t*>(displayName.Get());
  path[0] = L'\0';
  SHGetPathFromIDListW(static_cast<LPCITEMIDLIST>(chosen.Get()), path);
  folder = WideToText(path);
  return true;
}

}  // namespace vcl
