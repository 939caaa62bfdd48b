// The failures of the archive component and its codecs. Each class carries only its message;
// the default constructors give the texts the user sees. The codecs' own failures are
// declared below them (codecs/common/codec_errors.h) and offered here with the rest.
#pragma once

#include <string>

#include "codecs/common/codec_errors.h"
#include "rtl/exception.h"

namespace archive {

// The stream does not start with an archive header.
class EInvalidHeader : public rtl::Exception {
 public:
  EInvalidHeader() : rtl::Exception("Can't recognize compressed file header") {}
};

// The header's archive type is not the multi-entry type.
class EInvalidHeaderArchiveType : public rtl::Exception {
 public:
  EInvalidHeaderArchiveType() : rtl::Exception("Archive type must be caMulti") {}
};

// The header's method identifier is none of the five and the application did not accept it.
class EUnrecognizedCompressionMethod : public rtl::Exception {
 public:
  explicit EUnrecognizedCompressionMethod(const std::string& compressId)
      : rtl::Exception("Неизвестный метод сжатия: '" + compressId + "'.") {}
};

// An open entry's expanded data does not add up to its stored checksum.
class EBadChecksum : public rtl::Exception {
 public:
  EBadChecksum() : rtl::Exception("Неверная контрольная сумма. Возможно данные повреждены.") {}
};

// A locked entry was opened without its key or with a wrong one.
class EInvalidKey : public rtl::Exception {
 public:
  EInvalidKey() : rtl::Exception("Файл закрыт. Требуется корректный ключ.") {}
};

}  // namespace archive
