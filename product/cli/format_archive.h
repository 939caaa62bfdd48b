// TFormatArchive: the command line's reader of an archive file of any registered format
// (formats/archive_format.h: the archiver's own, ZIP, LZH), recognised by its content. It gives
// the expanding operations (extraction, test) its entries as they take them (expandable_entry.h),
// so that these work on every format alike, and lists and prints them.
//
// The archiver's own format is tried first (its header stands at the start of the file): a file
// it takes is never read as another format, even where a ZIP or LZH archive is stored inside it.
//
// Names: the archive's names (UTF-8, read by the format's rule and the code page chosen for old
// names) become native names "\FOLDER\FILE"; one the entry-name rule refuses (entry_path.h), an
// absolute one, or one the system cannot write is refused when its turn comes, and the others are
// still written. An entry the format refuses (encrypted, a method it does not expand, a link, sizes
// or a place that cannot be trusted) is refused so too. Links are never made.
//
// Damage the reader found after some whole entries (an archive of ours cut short) is kept: the
// operations work on the entries before it and then raise it (RaiseDamage), as EReadError. A
// locked entry expanded without its right key raises EWrongKey.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/archive_format.h"
#include "formats/name_code_page.h"
#include "product/cli/archive_reader.h"
#include "product/cli/entry_selection.h"
#include "product/cli/expandable_entry.h"
#include "product/cli/operation_listener.h"
#include "product/cli/read_only_file.h"

namespace cli {

// The code page of old names when none is chosen (--names).
constexpr int kDefaultNameCodePage = formats::kDefaultNameCodePage;

// The bytes of an open file, read at positions by several threads at once.
class TFileSource : public formats::TByteSource {
 public:
  explicit TFileSource(const TReadOnlyFile& file) : file_(file) {}
  int64_t Size() const override { return file_.Size(); }
  int32_t ReadAt(int64_t position, void* buffer, int32_t count) const override {
    return file_.ReadAt(position, buffer, count);
  }

 private:
  const TReadOnlyFile& file_;  // the file read
};

class TFormatArchive {
 public:
  // Opens the archive at path in the format its content shows, with old names read in
  // nameCodePage and locked entries opened with key (0: none). Raises ENotAnArchive when no format
  // takes it, and EReadError naming the archive when its list of entries is damaged.
  static std::unique_ptr<TFormatArchive> Open(const std::string& path, int nameCodePage, int32_t key = 0);
  // Opens the archive at path, which must hold an archive of format.
  TFormatArchive(const std::string& path, const formats::TFormat& format, int nameCodePage, int32_t key = 0);

  const std::string& Path() const { return path_; }
  const formats::TFormatReader& Reader() const { return *reader_; }
  // True for the archiver's own format, whose methods and attributes are its own (known by number).
  bool OwnFormat() const;
  const std::vector<formats::TFormatEntry>& Entries() const { return reader_->Entries(); }
  // The entries before the archive's damage, which may be expanded: every entry when it is whole.
  size_t UsableEntries() const;
  // Raises the archive's damage, if any, as EReadError.
  void RaiseDamage() const;
  // The key locked entries are opened with (0: none).
  int32_t Key() const { return options_.Key; }
  // Opens locked entries with key from now on.
  void SetKey(int32_t key);
  // The entry's name as native text, "\FOLDER\FILE" (as near as the system's text comes).
  const std::string& NativeName(size_t index) const { return natives_[index].Name; }
  // `entry "NAME" of "ARCHIVE"`, for messages about the entry.
  std::string EntryContext(size_t index) const;
  // True when the entry is selected.
  bool Selects(const TEntrySelection& selection, size_t index) const;

  // The entries selected before the damage, as the expanding operations take them; the listener is
  // told their totals and, when one is locked and no key is held, asked for the key. The archive
  // must outlive them.
  std::vector<TExpandableEntry> SelectEntries(const TEntrySelection& selection, TOperationListener& listener);
  // Asks the listener for the key when the entry is locked and no key is held; true when asked.
  bool AskKeyFor(size_t index, TOperationListener& listener);
  // Expands the entry into dest with every check, telling progress how far it got; raises a
  // one-line failure naming the entry (EWrongKey for a key missing or wrong), or the EWriteError
  // of dest unchanged.
  void Expand(size_t index, rtl::TStream& dest, const codecs::TShowProgressEvent& progress) const;

 private:
  // What the command line makes of an entry's name.
  struct TNativeName {
    std::string Name;   // native text, "\FOLDER\FILE"
    std::string Fault;  // why no file may be written under it; "" when one may
  };

  std::string path_;                                // the archive's path
  TReadOnlyFile file_;                              // the open archive
  TFileSource source_;                              // its bytes, for the reader
  const formats::TFormat& format_;                  // its format
  formats::TReadOptions options_;                   // the reader's options: code page, key, name
  std::unique_ptr<formats::TFormatReader> reader_;  // the format's reader
  std::vector<TNativeName> natives_;                // each entry's native name, by index
};

// --- Names as native text (format_name.cpp) ---
// A name in UTF-8 as native text; false when the system's text cannot hold it.
bool Utf8ToNativeName(const std::string& utf8, std::string& native);
// Native text as UTF-8.
std::string NativeNameToUtf8(const std::string& native);

}  // namespace cli
