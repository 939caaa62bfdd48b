// Byte counts as the install-location page shows them: the value as a whole number, its digits
// grouped in threes from the right with the thousands separator of the user's locale, no
// decimals; zero gives no digits at all (the pattern's digits are all optional).
#pragma once

#include <cstdint>
#include <string>

namespace wizard {

std::string FormatByteCount(int64_t value);

// The caption of laNeedSize for the package's expanded size.
std::string NeedSizeCaption(int64_t neededBytes);

}  // namespace wizard
