// Path pieces on Linux: "/" alone separates components, and there are no drives.
#include "product/cli/path_pieces.h"

const char PathSeparator = '/';
const char PathSeparators[] = "/";

bool IsBareDrive(const std::string&) { return false; }
