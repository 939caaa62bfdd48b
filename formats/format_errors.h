// The failures the format readers and writers raise; each carries one line naming what failed.
#pragma once

#include "rtl/exception.h"

namespace formats {

// The archive as a whole cannot be read: no list of entries, or one that contradicts itself or
// the file.
class EFormatDamaged : public rtl::EReadError { using rtl::EReadError::EReadError; };
// One entry is refused before any of its bytes are written: method, encryption, a link, sizes or
// a place in the archive that cannot be trusted.
class EEntryRefused : public rtl::Exception { using rtl::Exception::Exception; };
// One entry's data failed a check while it was expanded (CRC, size, a damaged stream).
class EEntryDamaged : public rtl::Exception { using rtl::Exception::Exception; };
// A locked entry was expanded without its key or with a wrong one; nothing of it is kept.
class EWrongKey : public rtl::Exception { using rtl::Exception::Exception; };

}  // namespace formats
