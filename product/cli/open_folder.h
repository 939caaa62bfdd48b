// TOpenFolder: a folder in which the archiver creates, inspects and renames files by their names
// in it, never following a link below it.
//
// On Linux the folder is held open and every name is looked up from it (openat, mkdirat,
// fstatat, renameat with O_NOFOLLOW), so a link put in place of a folder above, or swapped in for
// a name between a check and its use, is never followed. On Windows, which has no such calls in
// its ANSI interface, every name is checked for a reparse point (a link or junction) before it is
// used, and files are created only where nothing of their name exists.
#pragma once

#include <string>

#include "product/cli/file_handle.h"
#include "rtl/exception.h"

namespace cli {

// What a name in a folder stands for, the name itself (not what a link points to).
enum class TNameKind { Missing, File, Folder, Link, Other };

// A name stands in the way: a link or a file where a folder is needed.
class ENameInTheWay : public rtl::Exception {
  using rtl::Exception::Exception;
};

class TOpenFolder {
 public:
  // Opens the folder at path ("" is the current folder); with create, makes it and its missing
  // parents first. Links in path itself are followed: it is the user's own path. Raises
  // EInOutError naming the path.
  static TOpenFolder Open(const std::string& path, bool create);

  TOpenFolder(TOpenFolder&&) = default;
  TOpenFolder& operator=(TOpenFolder&&) = default;

  // The subfolder called name, made when missing. A link or anything but a folder of that name
  // raises ENameInTheWay; other failures raise EInOutError naming the path.
  TOpenFolder Subfolder(const std::string& name) const;
  // What name stands for in this folder now.
  TNameKind KindOf(const std::string& name) const;
  // Raises ENameInTheWay unless a file may be written under name: nothing or a plain file there.
  void CheckFileName(const std::string& name) const;

  // The folder's path as given ("" for the current folder, whose files are then named bare).
  const std::string& Path() const { return path_; }
  std::string PathOf(const std::string& name) const;
  // Linux: the open folder, for the *at calls; Windows: none.
  TFileHandle::Handle Handle() const { return handle_.Get(); }

 private:
  TOpenFolder(std::string path, TFileHandle handle) : path_(std::move(path)), handle_(std::move(handle)) {}

  std::string path_;     // the folder's path, for messages (and every call on Windows)
  TFileHandle handle_;   // Linux: the folder, open for lookups; Windows: none
};

}  // namespace cli
