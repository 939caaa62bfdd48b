// RunProgram with a program of its own, as the console unpacker uses it: help prints the
// program's usage, a verb the program does not offer is refused as a command-line mistake, and
// every failure is one line that starts with the program's name.
#include "product/cli/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace cli;

namespace {

constexpr TVerb kListOnly[] = {TVerb::List};
constexpr TProgram kLister = {"lister", "Usage of the lister\n", kListOnly, "the lister only lists"};

struct TOutcome {
  int status;       // exit status
  std::string out;  // standard output
  std::string err;  // standard error
};

TOutcome RunLister(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "lister");
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = RunProgram(kLister, static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  return {status, std::move(out), testing::internal::GetCapturedStderr()};
}

TEST(RunProgram, HelpPrintsTheProgramsOwnUsage) {
  const TOutcome help = RunLister({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, "Usage of the lister\n");
  EXPECT_EQ(help.err, "");
}

TEST(RunProgram, VerbsTheProgramDoesNotOfferAreRefusedBeforeTheyRun) {
  // Were the verbs run, they would fail otherwise: nothing of these names exists.
  const std::vector<std::string> lines[] = {{"a", "refused.vma", "no such file"}, {"/fi", "no such folder"}};
  for (const std::vector<std::string>& line : lines) {
    const TOutcome refused = RunLister(line);
    EXPECT_EQ(refused.status, 2) << line[0];
    EXPECT_EQ(refused.err, "lister: the lister only lists\n") << line[0];
    EXPECT_EQ(refused.out, "") << line[0];
  }
  // A command line that cannot be parsed is reported as such, whatever the program offers.
  EXPECT_EQ(RunLister({"a", "refused.vma"}).err, "lister: Nothing to pack: name files or folders\n");
}

TEST(RunProgram, FailuresAreOneLineNamingTheProgram) {
  const TOutcome missing = RunLister({"l", "no such archive.vma"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("lister: Cannot open file \"no such archive.vma\"", 0), 0u) << missing.err;
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
}

}  // namespace
