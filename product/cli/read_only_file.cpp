// TFileView: a reading position of its own over a TReadOnlyFile, whose positioned reads are the
// platforms' own (read_only_file_posix.cpp, read_only_file_windows.cpp).
#include "product/cli/read_only_file.h"

#include "rtl/exception.h"

namespace cli {

using namespace rtl;

int32_t TFileView::Read(void* buffer, int32_t count) {
  const int32_t n = file_.ReadAt(position_, buffer, count);
  position_ += n;
  return n;
}

int32_t TFileView::Write(const void*, int32_t) { throw EWriteError("An archive being read is not written"); }

int64_t TFileView::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : file_.Size();
  if (base + offset < 0) throw EStreamError("Stream seek before the beginning");
  position_ = base + offset;
  return position_;
}

}  // namespace cli
