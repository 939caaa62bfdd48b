// Failure and warning lines. A verb reports here what goes wrong with one entry or one file while
// it goes on with the others (an entry that cannot be extracted, a file left out of a pack); a
// failure that ends a verb is raised instead, and RunProgram reports it here too. The lines go to
// the sink the program installs: RunProgram's writes each to standard error on one line, after
// the program's name; a program that shows them otherwise (a window) installs its own.
#pragma once

#include <functional>
#include <string>

// Receives one message, without a line break of its own.
using TReportSink = std::function<void(const std::string& message)>;

// Installs the program's sink; an empty sink restores the default (standard error, no prefix).
void SetReportSink(TReportSink sink);

void ReportFailure(const std::string& message);
// A warning: "warning: " and the message.
void ReportWarning(const std::string& message);
