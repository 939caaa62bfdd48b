// The failures a codec raises itself. Each class carries only its message; the default
// constructors give the texts the user sees. The archive unit offers them beside its own
// failures (archive/archive_errors.h).
#pragma once

#include "rtl/exception.h"

// Compressed output would be longer than its input.
class EUnableToCompress : public Exception {
 public:
  EUnableToCompress() : Exception("Невозможно упаковать данные") {}
};

// A method-4 block announces code lengths that do not form a usable code.
class ELZHBadDecodeTable : public Exception {
 public:
  ELZHBadDecodeTable() : Exception("Bad decode table in archive!") {}
};
