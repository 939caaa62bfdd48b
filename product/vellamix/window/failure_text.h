// The text of the message box that reports a failure: a first sentence that says, in the user's
// words, what kind of failure it is, and the message of the failure itself, which names the file
// and the detail. The kinds the user can act on each have their own sentence: a file that is no
// archive, a damaged archive, a wrong key, a full disk.
#pragma once

#include <exception>
#include <string>

// archive is the archive the work was on ("" when none).
std::string FailureText(std::exception_ptr failure, const std::string& archive);
