// See entry_drag.h.
#include "product/vellamix/window/entry_drag.h"

#include <algorithm>
#include <utility>

#include "product/vellamix/window/data_object.h"
#include "product/vellamix/window/drop_source.h"
#include "product/vellamix/window/entry_open_files.h"
#include "rtl/exception.h"
#include "win/wide_text.h"

using namespace rtl;
using namespace win;

namespace window {

namespace {

// The drag folders' names below the work folder: this and a number (the opened entries' folders
// are numbers alone).
constexpr char kDragFolderStem[] = "drag";

}  // namespace

// Any existing folder named drag plus a number is passed over, so each call returns a folder no
// earlier drag in this process has used.
std::string NewDragFolder() {
  const std::string work = TOpenedEntries::WorkFolder();
  // The result is not checked: the work folder may already exist from an earlier drag or opened
  // entry, and a real failure shows when the numbered folder below it cannot be made.
  CreateDirectoryW(Utf8ToWide(work).c_str(), nullptr);
  // Numbering starts again at 1 on every call, so each drag tries every folder that earlier drags
  // left until it reaches a free number.
  for (int number = 1;; ++number) {
    const std::string folder = work + "\\" + kDragFolderStem + std::to_string(number);
    if (CreateDirectoryW(Utf8ToWide(folder).c_str(), nullptr)) return folder;
    // An earlier drag's folder, kept until the archive is closed: the next number.
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      throw EInOutError("Не удалось создать временную папку «" + folder + "».");
  }
}

std::vector<std::string> DraggedItems(const std::string& dragFolder, const std::string& shownFolder,
                                      const std::vector<std::string>& names) {
  // With shownFolder "A\B" the prefix is "A\B\": entry "\A\B\C\D.txt" gives below "C\D.txt" and
  // item dragFolder\A\B\C, while "\A\B\E.txt" gives dragFolder\A\B\E.txt.
  const std::string prefix = shownFolder.empty() ? std::string() : shownFolder + "\\";
  std::vector<std::string> items;
  for (const std::string& name : names) {
    const std::string path = name.substr(name.front() == '\\' ? 1 : 0);
    // The size test drops an entry whose path is the prefix itself, which has nothing below the
    // folder shown.
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) continue;  // not below it
    const std::string below = path.substr(prefix.size());
    const std::string item = dragFolder + "\\" + prefix + below.substr(0, below.find('\\'));
    // The linear search keeps the first-seen order and turns many entries under one subfolder into
    // a single item.
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  return items;
}

TDragExtraction ExtractForDrag(const std::string& archive, int32_t key, const std::vector<std::string>& names,
                               const std::string& shownFolder, TJobProgress& progress, int nameCodePage) {
  TDragExtraction done;
  const std::string folder = NewDragFolder();
  done.Extraction = ExtractFromArchive(archive, folder, key, names, progress, nameCodePage);
  for (const std::string& item : DraggedItems(folder, shownFolder, names))
  {
    const std::wstring wide = Utf8ToWide(item);
    // Only items that exist on disk are handed out, so an entry that failed to extract (reported
    // in done.Extraction) is not offered to the target.
    if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES) done.Items.push_back(wide);
  }
  return done;
}

DWORD DragFilesOut(std::vector<std::wstring> files) {
  const TComPtr<IDataObject> data = NewFileDropData(std::move(files));
  const TComPtr<IDropSource> source = NewEntryDropSource();
  DWORD effect = DROPEFFECT_NONE;
  // DoDragDrop runs until the user drops or cancels; effect counts only on DRAGDROP_S_DROP, so a
  // cancel or an error gives DROPEFFECT_NONE.
  const HRESULT result = DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY, &effect);
  return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

}  // namespace window
