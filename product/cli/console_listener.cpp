// The console listener's failure and warning lines.
#include "product/cli/console_listener.h"

#include "product/cli/console_text.h"

void TConsoleListener::EntryFailed(const std::string& message) {
  line_.End();
  WriteError(program_ + ": " + Shown(message) + "\n");
}

void TConsoleListener::Warning(const std::string& message) { EntryFailed("warning: " + message); }

bool ShowsProgressLine(bool quiet) { return !quiet && IsTerminal(stderr); }
