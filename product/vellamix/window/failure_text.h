// The texts of the message boxes that report failures: a first sentence that says, in the user's
// words, what kind of failure it is, and the message of the failure itself, which names the file
// and the detail, in Russian (failure_detail.h). The kinds the user can act on each have their own
// sentence: a file that is no archive, a damaged archive, a wrong key, a full disk.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace window {

// The text for a failure that ended an operation; archive is the archive the work was on.
std::string FailureText(std::exception_ptr failure, const std::string& archive);

// The two lines above the list of a damaged archive of ours: that the entries shown, shown whole,
// are those before the damage, then what is wrong (the damage's message in Russian, without the
// archive's name, which the window's caption gives).
std::string DamageText(const std::string& damage, int64_t wholeEntries);

// A message raised below the window in the window's text (UTF-8). The command line's library words
// its messages in UTF-8; the archive and codec layers word their few Russian ones in Windows-1251,
// which is never UTF-8 (its letters are bytes that UTF-8 only starts sequences with), so such a
// text is converted.
std::string RaisedText(const std::string& message);

// A notice followed by the lines the library reported about single entries under their heading
// (none: the notice alone): the first lines, and how many more there are.
std::string WithReports(const std::string& notice, const char* heading, const std::vector<std::string>& reports);

}  // namespace window
