// The login name on Windows: the USERNAME environment variable.
#include <cstdlib>

#include "product/cli/login_name.h"

std::string LoginName() {
  const char* name = std::getenv("USERNAME");
  return name != nullptr ? name : "";
}
