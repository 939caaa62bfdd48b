// The packing user's login name, which the archive records with every entry.
#pragma once

#include <string>

namespace cli {

// The login name as native text; "" when the system does not tell it.
std::string LoginName();

}  // namespace cli
