// The registered formats, tried in order: the archiver's own first (its header stands at the start
// of the file, and a file it takes is never read as another, even where a ZIP or LZH archive is
// stored inside it), then ZIP (its end record sits at the end, so a ZIP made into a self-extractor
// is found too), then LZH (found by a header anywhere in the front).
#include <algorithm>
#include <cctype>

#include "formats/archive_format.h"
#include "formats/lzh/lzh_format.h"
#include "formats/vma/vma_format.h"
#include "formats/zip/zip_format.h"

namespace formats {

std::span<const TFormat* const> Formats() {
  static const TFormat* const formats[] = {&vma::VmaFormat(), &zip::ZipFormat(), &lzh::LzhFormat()};
  return formats;
}

const TFormat* Recognize(const TByteSource& source) {
  for (const TFormat* format : Formats())
    if (format->Find(source) >= 0) return format;
  return nullptr;
}

const TFormat* FormatForName(const std::string& archiveName) {
  std::string lower;
  for (char c : archiveName) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const TFormat* format : Formats())
    for (const char* extension : format->Extensions) {
      const std::string e = extension;
      if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) return format;
    }
  return nullptr;
}

}  // namespace formats
