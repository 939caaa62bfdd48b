// Path pieces on Windows: "\" and "/" separate components, and "C:" names a drive.
#include "product/cli/path_pieces.h"

const char PathSeparator = '\\';
const char PathSeparators[] = "\\/";

bool IsBareDrive(const std::string& name) { return name.size() == 2 && name[1] == ':'; }
