// How Vellamix.exe was started, read from its command line:
//   (nothing)              the archiver window
//   "ARCHIVE"              the archiver window with that archive (the registered open command)
//   /fi "FOLDER"           the folder packed into FOLDER.vma with a progress window (the
//                          registered folder command)
//   anything else          a command line of the archiver's verbs, carried out in the console
//                          that started the program (l, t, x, p, a, --help)
// A lone argument is a verb or help word only when no file of that name exists, as the command
// line's parser decides.
#pragma once

#include <string>
#include <vector>

namespace window {

enum class TStartKind { Window, OpenArchive, PackFolder, Console };

struct TStartCommand {
  TStartKind Kind = TStartKind::Window;
  std::string Path;  // OpenArchive: the archive; PackFolder: the folder
};

TStartCommand ReadStartCommand(const std::vector<std::string>& arguments);

}  // namespace window
