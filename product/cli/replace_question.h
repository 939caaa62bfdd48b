// The question the console asks before an extracted file replaces one that is there, and the
// answers it understands: "y" yes, "n" no, "A" (or "a") all, "N" none, "r" rename, "q" quit.
#pragma once

#include <optional>
#include <string>

#include "product/cli/operation_listener.h"

namespace cli {

// "Replace NAME (SIZE bytes, DATE) with the entry (SIZE bytes, DATE)? [y]es, [n]o, [A]ll,
// [N]one, [r]ename, [q]uit " in native text, control characters of the name shown escaped.
std::string ReplaceQuestionText(const TReplaceQuestion& question);

// The answer typed (surrounding blanks aside); none for anything else.
std::optional<TReplaceAnswer> ParseReplaceReply(const std::string& reply);

}  // namespace cli
