// TFileDropData: the data object a drag of entries out of the window hands to the drop target: a
// list of files and folders already on disk, offered as CF_HDROP (the dropped-file list Explorer
// and the desktop take, paths in UTF-16) with the preferred effect "copy" (the standard "Preferred
// DropEffect"), so that a target copies them rather than moving them away. Each GetData hands out
// a fresh block the receiver releases. Nothing else is offered and nothing can be set: dragging
// out never changes the archive.
#pragma once

#include <objidl.h>

#include <string>
#include <vector>

#include "win/com_ptr.h"

namespace window {

// A new data object offering the files (full paths), with the caller's one reference.
win::TComPtr<IDataObject> NewFileDropData(std::vector<std::wstring> files);

}  // namespace window
