// The failures a codec raises itself. Each class carries only its message; the default
// constructors give the texts the user sees. The archive unit offers them beside its own
// failures (archive/archive_errors.h).
#pragma once

#include "rtl/exception.h"

namespace codecs {

// Compressed output would be longer than its input.
class EUnableToCompress : public rtl::Exception {
 public:
  EUnableToCompress() : rtl::Exception("Невозможно упаковать данные") {}
};

// A method-4 block announces code lengths that do not form a usable code.
class ELZHBadDecodeTable : public rtl::Exception {
 public:
  ELZHBadDecodeTable() : rtl::Exception("Bad decode table in archive!") {}
};

// A method-2 or method-4 expander has used bits beyond the end of the stored data: the entry was
// cut short or its record claims more than its data holds.
class ETruncatedData : public rtl::Exception {
 public:
  ETruncatedData() : rtl::Exception("Сжатые данные закончились раньше, чем ожидалось. Возможно данные повреждены.") {}
};

}  // namespace codecs
