// RunJob: runs long work (packing, extracting, testing, deleting) on a worker thread while a
// progress window, modal over the owner window, shows how far it has got and offers Cancel. The
// owner window goes on painting and answering meanwhile, but takes no input. RunJob returns when
// the work has ended, with the lines the library reported meanwhile (the failures of single
// entries and the warnings, failure_report.h); a failure that ended the work is raised again
// here, on the window's thread: EJobCancelled when the user cancelled.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "product/vellamix/window/job_progress.h"

// owner: the window the progress window stands over (null: none); action: what the work does.
std::vector<std::string> RunJob(HWND owner, const std::string& action,
                                const std::function<void(TJobProgress&)>& work);
