// The code page the window reads the names of old ZIP and LZH archives in ("Кодировка имён"): names
// that are neither flagged UTF-8 nor valid UTF-8 carry no sign of theirs, so the user chooses,
// among the code pages such archives are made in. The choice is remembered for the user in the
// product's registry key under a value of its own; nothing remembered (or anything else there) is
// the command line's default, CP866.
#pragma once

#include <span>

namespace window {

// One choice of the menu (its text is the layout's).
struct TNameCodePageChoice {
  int Command;          // its menu command
  int CodePage;         // the code page (65001: UTF-8)
};

// The choices, in the order the menu offers them.
std::span<const TNameCodePageChoice> NameCodePageChoices();

// The code page remembered; 866 when none is.
int ReadNameCodePage();
// Remembers the code page; a registry that cannot be written is passed over (the choice then
// holds until the window is closed).
void WriteNameCodePage(int codePage);

}  // namespace window
