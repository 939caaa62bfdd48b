// The command line's manners as a Linux tool: --version and -V print the version set in the
// product's facts (the same the build gives the project, the man page and the package), and a first
// argument that is neither a verb nor an existing file is a missing archive when it reads as a file
// name, an unknown command otherwise.
#include "facts/product_facts.h"
#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

TEST_F(Cli, VersionPrintsTheVersionTheBuildReadsFromTheFacts) {
  EXPECT_STREQ(kProductVersion, VELLAMIX_PROJECT_VERSION);
  for (const char* word : {"--version", "-V"}) {
    const Result r = Run({word});
    EXPECT_EQ(r.status, 0) << word;
    EXPECT_EQ(r.out, std::string("vellamix ") + VELLAMIX_PROJECT_VERSION + "\n") << word;
    EXPECT_EQ(r.err, "") << word;
  }
  const Result help = Run({"--help"});
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
}

TEST_F(Cli, AFirstWordThatIsNoVerbIsAMissingArchiveWhenItReadsAsAFileName) {
  WriteAll(dir / "real.vma", Text("not read"));
  const struct {
    std::vector<std::string> args;  // the command line
    int status;                     // its exit status
    const char* says;               // what its one line of error says
  } cases[] = {
      {{"typo.vma"}, 1, "No such archive \"typo.vma\""},
      {{"archive.zip", "-o", "out"}, 1, "No such archive \"archive.zip\""},
      {{"sub/archive"}, 1, "No such archive \"sub/archive\""},
      {{"./archive"}, 1, "No such archive \"./archive\""},
      {{"lx"}, 2, "Unknown command \"lx\""},
      {{"/fx", "folder"}, 2, "Unknown command \"/fx\""},
      {{"real.vma", "extra"}, 2, "Unknown command \"real.vma\""},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.says;
    ExpectOneLineError(r, c.says);
  }
}

}  // namespace
