// The folder an archive's files go to beside it: named after the archive without its extension,
// and "NAME (2)", "NAME (3)" and so on while that name is taken. The one rule of the command
// line's open verb, which makes the folder, and of the window's extract dialog, which offers it.
#pragma once

#include <functional>
#include <string>

namespace cli {

// The first of the names that take accepts: take makes the folder (true) or finds the name taken
// (false). Raises Exception when none of "NAME" .. "NAME (1000)" is accepted.
std::string FolderBeside(const std::string& archive, const std::function<bool(const std::string&)>& take);

}  // namespace cli
