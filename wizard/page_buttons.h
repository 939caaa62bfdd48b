// The button table of the wizard: what the button row (and the licence question above it) shows
// on each page. WizardPageChanged applies it on every page change. Back is never offered on the
// maintenance, welcome and licence pages; the last page finishes with "Готово", which carries the
// modal result OK that makes Next start the installation.
#pragma once

#include <optional>
#include <string>

namespace wizard {

struct TPageButtons {
  bool BackVisible;                    // btnBack shown
  bool NextVisible;                    // btnNextOK shown (every page but the maintenance page)
  bool QuestionVisible;                // Panel2, the licence question, shown
  std::optional<std::string> NextCaption;  // btnNextOK's new caption; none: left as it was
  std::optional<int> NextModalResult;      // btnNextOK's new modal result; none: left as it was
  std::string CancelCaption;           // btnCancel's caption
};

TPageButtons PageButtons(int page);

}  // namespace wizard
