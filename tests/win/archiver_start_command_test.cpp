// How Vellamix.exe reads its command line: the window, an archive to open, a folder to pack, or a
// command line of the verbs for the console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "product/vellamix/window/start_command.h"
#include "tests/support/win/read_back.h"
#include "tests/support/win/scratch_folder.h"

using namespace window;

namespace {

// One row of the table: the arguments after the program's own name, the kind of start they must
// give, and the path that start carries (empty for the kinds that take none).
struct StartCase {
  std::vector<std::string> arguments;
  TStartKind kind;
  const char* path;  // the archive or the folder
};

// The table sets the rules. No arguments opens the window. One argument that is no verb opens that
// archive even when no such file exists. "/fi" in either case with exactly one folder packs it.
// "/fi" alone or with anything more, and the console's verbs and help switches, go to the console.
TEST(StartCommand, EachCommandLineStartsWhatItsShellMeans) {
  const StartCase cases[] = {
      {{}, TStartKind::Window, ""},
      {{"C:\\Архивы\\отчёт.vma"}, TStartKind::OpenArchive, "C:\\Архивы\\отчёт.vma"},
      {{"C:\\нет такого.vma"}, TStartKind::OpenArchive, "C:\\нет такого.vma"},
      {{"/fi", "C:\\Документы"}, TStartKind::PackFolder, "C:\\Документы"},
      {{"/FI", "C:\\Документы"}, TStartKind::PackFolder, "C:\\Документы"},
      {{"l", "a.vma"}, TStartKind::Console, ""},
      {{"a", "a.vma", "b.txt"}, TStartKind::Console, ""},
      {{"--help"}, TStartKind::Console, ""},
      {{"/?"}, TStartKind::Console, ""},
      {{"t"}, TStartKind::Console, ""},
      {{"/fi"}, TStartKind::Console, ""},
      {{"/fi", "C:\\Документы", "-q"}, TStartKind::Console, ""},
  };
  for (const StartCase& start : cases) {
    const TStartCommand command = ReadStartCommand(start.arguments);
    // A failure is labelled by the first argument only, which tells each row apart here.
    const std::string line = start.arguments.empty() ? "(none)" : start.arguments.front();
    EXPECT_EQ(command.Kind, start.kind) << line;
    EXPECT_EQ(command.Path, start.path) << line;
  }
}

// The table's "t" went to the console; here a file named "t" in the current folder makes the same
// argument an archive to open, so the reading looks at the file system.
TEST(StartCommand, AFileNamedLikeAVerbIsAnArchiveToOpen) {
  win_test::ScratchFolder folder("start-command");
  // The current folder is saved so it can be put back once the relative name "t" has been read
  // against the scratch folder.
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  SetCurrentDirectoryA(folder.Path().c_str());
  win_test::WriteFileText("t", "an archive called t");
  const TStartCommand command = ReadStartCommand({"t"});
  // Restored before the checks, so later tests run in the folder they started in whatever the
  // outcome.
  SetCurrentDirectoryA(current);
  EXPECT_EQ(command.Kind, TStartKind::OpenArchive);
  EXPECT_EQ(command.Path, "t");
}

}  // namespace
