// See pack_folder_window.h.
#include "product/vellamix/window/pack_folder_window.h"

#include <exception>

#include "product/cli/file_system.h"
#include "product/vellamix/window/archive_job.h"
#include "product/vellamix/window/archive_work.h"
#include "product/vellamix/window/count_text.h"
#include "product/vellamix/window/failure_text.h"
#include "vcl/application.h"

namespace {
constexpr char kArchiveExtension[] = ".vma";
}

int PackFolderWithProgress(const std::string& folder) {
  const std::string archive = StripTrailingSeparators(folder) + kArchiveExtension;
  int packed = 0;
  try {
    RunJob(nullptr, "Упаковка папки «" + folder + "»",
           [&](TJobProgress& progress) { packed = PackFolderIntoArchive(folder, archive, progress); });
  } catch (const EJobCancelled&) {
    Application.ShowMessageBox("Упаковка прервана. Архив «" + archive + "» не изменён.", MB_OK | MB_ICONINFORMATION);
    return 1;
  } catch (...) {
    Application.ShowMessageBox(FailureText(std::current_exception(), archive), MB_OK | MB_ICONSTOP);
    return 1;
  }
  Application.ShowMessageBox("Папка «" + folder + "» упакована в архив «" + archive + "»: " + FileCount(packed) + ".",
                             MB_OK | MB_ICONINFORMATION);
  return 0;
}
