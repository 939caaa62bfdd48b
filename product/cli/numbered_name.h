// The one rule for a name beside one that is taken: "NAME", then "NAME (2)", "NAME (3)" and so on,
// the number before a file's extension ("NAME (2).EXT"). The open verb's folder beside an archive,
// the window's suggested extract folder and an extracted file renamed beside one already there
// all follow it.
#pragma once

#include <string>

namespace cli {

// The highest number tried before a name counts as having no free variant.
inline constexpr int kMostNumberedNames = 1000;

// The n-th name of stem and extension (n = 1: the name itself): "STEM (n)EXTENSION".
std::string NumberedName(const std::string& stem, int n, const std::string& extension = "");

// NumberedName for a file's name, its extension (from its last dot, a leading dot aside) kept last.
std::string NumberedFileName(const std::string& name, int n);

}  // namespace cli
