// The last failure's reason on Linux: errno, as strerror words it.
#include "product/cli/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace cli {

std::string LastErrorReason() { return std::strerror(errno); }

bool LastErrorIsDiskFull() { return errno == ENOSPC || errno == EDQUOT; }

}  // namespace cli
