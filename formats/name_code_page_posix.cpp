// The POSIX half of the name conversions: iconv, one conversion descriptor per call, owned by a
// small RAII holder.
#include <errno.h>
#include <iconv.h>

#include <string>

#include "formats/name_code_page.h"

namespace formats {

namespace {

// An iconv conversion descriptor, closed when it goes.
class TIconv {
 public:
  TIconv(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~TIconv() {
    if (Valid()) iconv_close(cd_);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return cd_; }

 private:
  iconv_t cd_;  // the descriptor, or (iconv_t)-1
};

std::string IconvName(int codePage) { return "CP" + std::to_string(codePage); }

// Converts in through cd into out. On a byte sequence the target cannot take: with a replacement
// it is written and one input byte skipped; without one the conversion fails.
bool Convert(const TIconv& cd, std::string_view in, const char* replacement, std::string& out) {
  out.clear();
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t r = iconv(cd.Get(), &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (replacement == nullptr) return false;
    out += replacement;  // EILSEQ, or EINVAL at a cut sequence: skip one byte
    ++inPtr;
    --inLeft;
  }
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  if (iconv(cd.Get(), nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
  out.append(buffer, static_cast<size_t>(outPtr - buffer));
  return true;
}

}  // namespace

bool PlatformHasCodePage(int codePage) { return TIconv("UTF-8", IconvName(codePage)).Valid(); }

std::string PlatformCodePageToUtf8(std::string_view bytes, int codePage) {
  TIconv cd("UTF-8", IconvName(codePage));
  std::string out;
  if (!cd.Valid() || !Convert(cd, bytes, "\xEF\xBF\xBD", out)) {
    out.clear();
    // No converter for the code page: ASCII kept, every other byte U+FFFD.
    for (const char c : bytes) {
      if (static_cast<unsigned char>(c) < 0x80)
        out += c;
      else
        out += "\xEF\xBF\xBD";
    }
  }
  return out;
}

bool PlatformUtf8ToCodePage(std::string_view utf8, int codePage, std::string& out) {
  TIconv cd(IconvName(codePage), "UTF-8");
  return cd.Valid() && Convert(cd, utf8, nullptr, out);
}

}  // namespace formats
