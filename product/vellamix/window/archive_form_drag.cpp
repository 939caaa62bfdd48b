// The archiver window: dragging the selected entries out of the list (entry_drag.h).
#include <windows.h>

#include <utility>

#include "product/vellamix/window/archive_form.h"
#include "product/vellamix/window/count_text.h"
#include "product/vellamix/window/entry_drag.h"
#include "product/vellamix/window/failure_detail.h"
#include "product/vellamix/window/failure_text.h"

using namespace cli;

namespace window {

// Nothing happens without an open archive or a selection. Otherwise the selected entries are
// extracted as one job, and only a complete extraction is dragged out of the window.
void TArchiveForm::lvEntriesBeginDrag() {
  if (!contents_) return;
  const std::vector<int> entries = SelectedEntries();
  if (entries.empty()) return;
  const std::string archive = contents_->Path();
  const std::vector<std::string> names = EntryNames(entries);
  // The folder shown is passed along, or an empty string in the all-files view.
  const std::string shown = allFiles_ ? std::string() : folder_;
  const int codePage = nameCodePage_;
  TDragExtraction drag;
  // The lambda runs with the progress window and a key, and fills drag. With no reports the method
  // returns at once and shows nothing more.
  const auto reports = RunKeyedJob(
      entries, "Распаковка для перетаскивания",
      [&](TJobProgress& progress, int32_t key) {
        drag = ExtractForDrag(archive, key, names, shown, progress, codePage);
      },
      false, [](int64_t written) { return "Распаковано " + FileCount(written) + ", перетаскивание отменено."; });
  if (!reports) return;
  const TExtraction& done = drag.Extraction.Done;
  // Any failed entry, any damage, or nothing to drag cancels the whole drag, so a partial set is
  // never dragged out.
  if (done.Failed > 0 || !drag.Extraction.Damage.empty() || drag.Items.empty()) {
    std::string notice = "Не распаковано: " + FileCount(done.Failed) + ", перетаскивание отменено.";
    if (!drag.Extraction.Damage.empty()) notice += "\r\n\r\nАрхив повреждён. " + RussianDetail(drag.Extraction.Damage);
    ShowNotice(WithReports(notice, "Ошибки:", *reports), MB_ICONWARNING);
    return;
  }
  // The button let go while the entries were extracted: there is nowhere to drop them.
  if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) return;
  // The items are moved because drag is not used again.
  DragFilesOut(std::move(drag.Items));
}

}  // namespace window
