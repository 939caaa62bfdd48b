// The installed-components record: string values under the current user's key kRecordKeyPath
// (facts/product_facts.h), a section of the product key. Its existence marks an installation;
// its values say which files were installed where, and Remove all deletes what they name.
#pragma once

#include <string>

#include "facts/product_facts.h"

namespace win { class TRegIniFile; }

namespace install {

class InstallObserver;

// Value names of the record.
inline constexpr char kRecordArchiver[] = "EXE";         // install folder + "Vellamix.exe"
inline constexpr char kRecordHelpFile[] = "HLP";         // install folder + "Help\Vellamix.hlp"
inline constexpr char kRecordHelpContents[] = "CNT";     // install folder + "Help\Vellamix.cnt"
inline constexpr char kRecordConsoleUnpacker[] = "CON";  // install folder + "ZoDED.exe"
inline constexpr char kRecordRootDirectory[] = "Root Directory";  // the install folder, with "\"
inline constexpr char kRecordSetupLocation[] = "Setup Location";  // the setup program, lower case

// Writes one record value through the product key, creating the record key when missing, and
// tells the observer.
void WriteRecordValue(win::TRegIniFile& productKey, const std::string& name, const std::string& data,
                      InstallObserver& observer);
// True when the record key of the current user exists and opens with full access.
bool InstallationRecorded();

}  // namespace install
