// TPackTarget: the checks before a pack, and the replacement after it.
#include "product/cli/pack_target.h"

#include "archive/archive_format.h"
#include "product/cli/path_pieces.h"
#include "product/cli/standard_archive.h"
#include "rtl/exception.h"

namespace cli {

using namespace codecs;
using namespace archive;
using namespace rtl;

TPackTarget::TPackTarget(const std::string& path, bool fresh, bool ownFormat) : path_(path) {
  if (IsStandardStream(path)) {
    // Written in the temporary folder, then copied out; standard output is never packed into itself.
    toStandardOutput_ = true;
    existing_ = StandardOutputStatus();
    name_ = kStandardOutputName;
    folder_.emplace(TOpenFolder::Open(TemporaryFolder(), false));
    return;
  }
  const std::string refusal = "Cannot pack into \"" + path + "\": ";
  const std::optional<std::string> resolved = ResolveLinks(path);
  if (!resolved) throw Exception(refusal + "it is a link to nothing or a loop of links");
  existing_ = ReadFileStatus(*resolved);
  if (existing_ && existing_->IsFolder) throw Exception(refusal + "it is a folder");
  if (existing_ && !existing_->IsRegular) throw Exception(refusal + "it is not a regular file");
  name_ = LastComponent(*resolved);
  folder_.emplace(TOpenFolder::Open(ParentFolder(*resolved), false));
  if (!existing_) return;
  if (ReadFileFacts(*resolved).Attributes & faReadOnly) throw Exception(refusal + "it is read-only");
  mode_ = ReadKeptMode(*resolved);
  if (existing_->Size == 0) return;  // an empty file holds nothing to lose
  if (!ownFormat) return;
  try {
    kept_ = std::make_unique<TArchiveReader>(*resolved, 0, TShowProgressEvent());
    if (!fresh) {
      kept_->ForEachEntry([](const EntryRecord&, const std::string&) {});
      kept_->CheckTotal();
    }
  } catch (const Exception& failure) {
    throw Exception(refusal + failure.Message());
  }
  if (fresh) kept_.reset();
}

bool TPackTarget::IsArchive(const std::string& file, int64_t size) const {
  if (!existing_ || (size >= 0 && size != existing_->Size)) return false;
  const std::optional<TFileStatus> status = ReadFileStatus(file);
  return status && status->Identity == existing_->Identity;
}

std::optional<std::string> TPackTarget::Replace(const std::function<void(TStream& out)>& write) {
  TNewFile out(*folder_, name_);
  if (kept_) out.Reserve(existing_->Size);
  write(out);
  out.SetSize(out.Position());  // entries given up at the end leave nothing behind
  if (toStandardOutput_) {
    CopyToStandardOutput(out);
    return std::nullopt;  // the temporary file goes with out
  }
  kept_.reset();  // the old archive is closed before it is replaced (Windows replaces no open file)
  if (mode_) out.SetKeptMode(*mode_);
  out.FlushToDisk();
  out.PutInPlace();
  if (!existing_ || existing_->Links <= 1) return std::nullopt;
  const uint32_t others = existing_->Links - 1;
  return "\"" + path_ + "\" was one of " + std::to_string(existing_->Links) +
         " names of one file (hard links): only this name has the new archive; the other " +
         (others == 1 ? "name keeps" : std::to_string(others) + " names keep") + " the old one";
}

}  // namespace cli
