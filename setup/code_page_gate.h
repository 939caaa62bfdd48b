// The code-page gate: the setup's texts are Russian in Windows-1251, so it runs only where the
// system's ANSI code page is 1251, and otherwise tells the user so (in English) and ends.
#pragma once

#include <string>

namespace setup {

// The code page the setup is made for.
inline constexpr unsigned kSetupCodePage = 1251;

// The refusal's text for a system that uses codePage; the number appears twice.
std::string CodePageRefusalText(unsigned codePage);

// True when the system's ANSI code page is 1251. Otherwise shows the refusal in a task-modal error
// box captioned "Error" without an owner, and returns false once it is closed.
bool PassCodePageGate();

}  // namespace setup
