// OpenArchiveResource: the archive carried as a resource of type "VELLAMIX" (Windows only), and
// LoadArchiveResource, the way every reader of the program's own archives takes one into memory.
#pragma once

#include <memory>
#include <string>

#include "rtl/stream.h"

namespace archive {

// A read-only stream over the resource of type "VELLAMIX" named resName, taken from the program's
// own module when libraryName is empty, else from that library file. A library that cannot be
// loaded raises Exception("Невозможно загрузить библиотеку " + libraryName); a missing resource
// raises EResNotFound. The library is released before returning; the stream holds its own copy of
// the resource then, so it stays readable.
std::unique_ptr<rtl::TStream> OpenArchiveResource(const std::string& resName, const std::string& libraryName);

// Copies the whole resource resName of the program's own module into target (replacing what it
// held) at position 0; the resource stream is released before returning, also on an error.
void LoadArchiveResource(const std::string& resName, rtl::TMemoryStream& target);

}  // namespace archive
