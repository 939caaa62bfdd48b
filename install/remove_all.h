// Remove all: undoes an installation from its record. It asks for confirmation, deletes the files
// the installed-components record names, the hidden uninstaller and the emptied folders, reports
// completion, deletes the record, the product key and the Uninstall entry, and closes the window.
// The wizard's "Удалить &все" and the uninstaller both run this one routine.
#pragma once

namespace install {

class RemovalWindow;

// What Remove all ended with (an error passes as an exception after the completion message).
enum class TRemoveAllResult {
  kDeclined,   // the user answered No: nothing changed
  kNoRecord,   // no record was found: the error message was shown, nothing changed
  kCompleted,  // everything ran and the window was closed
};

TRemoveAllResult RemoveAll(RemovalWindow& window);

}  // namespace install
