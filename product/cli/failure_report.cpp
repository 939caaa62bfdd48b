// The report sink: one program-wide receiver of failure and warning lines.
#include "product/cli/failure_report.h"

#include "product/cli/console_text.h"

namespace {

TReportSink& Sink() {
  static TReportSink sink;  // the program's, or empty for the default
  return sink;
}

}  // namespace

void SetReportSink(TReportSink sink) { Sink() = std::move(sink); }

void ReportFailure(const std::string& message) {
  if (Sink())
    Sink()(message);
  else
    WriteError(Shown(message) + "\n");
}

void ReportWarning(const std::string& message) { ReportFailure("warning: " + message); }
