// The login name on Linux: the USER environment variable.
#include <cstdlib>

#include "product/cli/login_name.h"

namespace cli {

std::string LoginName() {
  const char* name = std::getenv("USER");
  return name != nullptr ? name : "";
}

}  // namespace cli
