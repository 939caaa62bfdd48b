// Dragging entries out of the window to Explorer, the desktop or any other drop target. The
// entries are first extracted, by the same extraction job as Распаковать, into a new folder of the
// drag's own below the window's work folder (entry_open_files.h), under their paths in the
// archive; the drag then hands out the files and folders that stand for the entries in the folder
// shown (a file there, or the top folder of what lies below it), so that the target gets each one
// with its folders relative to the folder shown. The extraction comes before the drag begins, not
// when the target first asks for the files: Explorer asks for them as soon as the cursor enters
// its windows, the progress window, its Cancel and the key question need the window's own
// message loop rather than the drag's, and a failure is said before anything is dropped. The
// drag offers a copy only; the archive is never changed by it. The work folder, and with it the
// drag's folder, is removed when the archive is closed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "product/vellamix/window/archive_work.h"
#include "product/vellamix/window/job_progress.h"

namespace window {

// What ExtractForDrag did.
struct TDragExtraction {
  TWindowExtraction Extraction;     // what the extraction wrote and what failed
  std::vector<std::wstring> Items;  // the files and folders the drag hands out, full paths
};

// A new empty folder for one drag below the window's work folder, made (with the work folder
// when missing). Raises when it cannot be made.
std::string NewDragFolder();

// The files and folders standing for the entries (names with their leading backslash) in the
// folder shown ("" the archive's top, else "A\B"), below the drag folder where the entries were
// extracted: for each entry the first part of its path below the folder shown, once each, in the
// entries' order.
std::vector<std::string> DraggedItems(const std::string& dragFolder, const std::string& shownFolder,
                                      const std::vector<std::string>& names);

// Extracts the entries named (as ExtractFromArchive does, with the key and code page) into a new
// drag folder and gives the items that are there to be dragged for the folder shown.
TDragExtraction ExtractForDrag(const std::string& archive, int32_t key, const std::vector<std::string>& names,
                               const std::string& shownFolder, TJobProgress& progress,
                               int nameCodePage = cli::kDefaultNameCodePage);

// Drags the files out (OLE drag and drop, a copy only) until the user drops or cancels; the
// effect the target chose, DROPEFFECT_NONE when cancelled or refused.
DWORD DragFilesOut(std::vector<std::wstring> files);

}  // namespace window
