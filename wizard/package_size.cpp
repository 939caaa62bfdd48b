// PackageExpandedSize: the size of the complete product, the sum of the expanded sizes of every
// entry of the package that the program carries (resource "PACKAGE"), in a signed 32-bit sum,
// whatever components are chosen. The list's entry information is freed also when an error
// passes.
#include "archive/win/open_archive_resource.h"
#include "facts/product_facts.h"
#include "wizard/main_form.h"

using namespace archive;
using namespace rtl;

namespace wizard {

namespace {

// Frees the entry information attached to a listed archive when it goes out of scope.
class TEntryListCleaner {
 public:
  explicit TEntryListCleaner(TStringList& list) : list_(list) {}
  TEntryListCleaner(const TEntryListCleaner&) = delete;
  TEntryListCleaner& operator=(const TEntryListCleaner&) = delete;
  ~TEntryListCleaner() { TCompress::ClearEntryList(&list_); }

 private:
  TStringList& list_;  // the listed entries
};

}  // namespace

int32_t TMainForm::PackageExpandedSize() {
  TMemoryStream package;
  LoadArchiveResource(kPackageResource, package);
  TStringList entries;
  TEntryListCleaner cleaner(entries);
  SetupArchive().ListEntries(package, entries);
  uint32_t sum = 0;  // wraps around as a signed 32-bit sum does
  for (int index = 0; index < entries.Count(); ++index) {
    sum += static_cast<uint32_t>(static_cast<const TCompressedFileInfo*>(entries.Objects(index))->ExpandedSize);
  }
  return static_cast<int32_t>(sum);
}

}  // namespace wizard
