// See pack_folder_window.h.
#include "product/vellamix/window/pack_folder_window.h"

#include <exception>

#include "product/cli/pack_files.h"
#include "product/vellamix/window/archive_job.h"
#include "product/vellamix/window/archive_work.h"
#include "product/vellamix/window/count_text.h"
#include "product/vellamix/window/failure_text.h"
#include "product/vellamix/window/pack_level_setting.h"
#include "vcl/application.h"

using namespace cli;
using namespace vcl;

namespace window {

int PackFolderWithProgress(const std::string& folder) {
  std::string archive;
  TPackOutcome outcome;
  std::vector<std::string> reports;
  // The remembered speed (psNormal when none is) becomes method 4's level: 1, the default level,
  // or 9.
  const int level = PackSpeedLevel(ReadPackSpeed());
  try {
    // archive is named before RunJob so the cancel and failure messages can show it; FailureText
    // gets an empty name if FolderArchive itself throws.
    archive = FolderArchive(folder);
    // RunJob gets no owner window; the lambda fills outcome on the job's side, and the failures
    // and warnings it kept come back as reports.
    reports = RunJob(nullptr, "Упаковка папки «" + folder + "»",
                     [&](TJobProgress& progress) { outcome = PackFolderIntoArchive(folder, level, progress); });
  } catch (const ENothingToPack&) {
    Application.ShowMessageBox("В папке «" + folder + "» нет файлов, которые можно упаковать. Архив не создан.",
                               MB_OK | MB_ICONINFORMATION);
    return 1;
  } catch (const EOperationCancelled&) {
    Application.ShowMessageBox("Упаковка прервана. Архив «" + archive + "» не изменён.", MB_OK | MB_ICONINFORMATION);
    return 1;
  } catch (...) {
    Application.ShowMessageBox(FailureText(std::current_exception(), archive), MB_OK | MB_ICONSTOP);
    return 1;
  }
  // Only a job that ended without throwing gets here, the one path that returns 0.
  Application.ShowMessageBox(
      WithReports("Папка «" + folder + "» упакована в архив «" + archive + "»: " + FileCount(outcome.Packed) + ".",
                  "Замечания:", reports),
      MB_OK | MB_ICONINFORMATION);
  return 0;
}

}  // namespace window
