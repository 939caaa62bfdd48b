// Files already there when x extracts: never replaced without the user's word. On a terminal
// (a pseudo-terminal the test types answers into) the user is asked file by file; without one the
// files are kept, each named on a line, and the exit status is 1; -y, --skip-existing and --rename
// say it beforehand. Read-only files and the archive being read are the exceptions the tests
// below pin down, with extraction without folders (-e), whose name clashes follow the same rules.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

// Every question ends with this text. RunAnswering counts how often it appears in everything shown
// to learn how many questions were asked.
constexpr char kPromptEnd[] = "[r]ename, [q]uit ";

class Replacing : public Cli {
 protected:
  // arc.vma: a.txt, b.txt, c.txt, d.txt ("new X"); out/ holds a, b and c ("old X").
  void SetUp() override {
    // The base fixture runs first so that dir exists before files are written into it.
    Cli::SetUp();
    std::vector<hand_built::Entry> entries;
    for (const char* name : {"a", "b", "c", "d"})
      entries.push_back(Stored(std::string("\\") + name + ".txt", Text(std::string("new ") + name)));
    WriteAll(dir / "arc.vma", Archive(entries));
    // d.txt is never put in out/, so it is extracted without a question in every run.
    for (const char* name : {"a", "b", "c"}) WriteAll(dir / "out" / (std::string(name) + ".txt"), Text(std::string("old ") + name));
  }

  // The contents of out/, by name, as "old"/"new" words.
  std::map<std::string, std::string> Out() {
    // Out maps each path under out/ to its content as text, which here is "old X" or "new X".
    std::map<std::string, std::string> words;
    for (const auto& [name, bytes] : Tree(dir / "out")) words[name] = std::string(bytes.begin(), bytes.end());
    return words;
  }

  // What a run on a terminal did: its exit status, what the terminal showed, the questions asked.
  struct TerminalRun {
    // The status stays -1 if forkpty failed or the program did not exit normally, for instance
    // when it was killed.
    int status = -1;
    std::string shown;
    size_t questions = 0;
  };

  // Runs vellamix on a new pseudo-terminal (its controlling terminal) in the test's folder and
  // types the answers, one per question, in turn ("q" once they are used up).
  TerminalRun RunAnswering(const std::vector<std::string>& args, const std::vector<std::string>& answers) {
    // argv points into words through data(), so words must outlive execv, which the child calls
    // before this function returns.
    std::vector<std::string> words{VELLAMIX_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string folder = dir.string();
    int terminal = -1;
    // forkpty gives the child the new terminal as its controlling terminal and stdio, and hands
    // the other end to the parent in terminal.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
      // The child calls _exit(127) if chdir or execv fails, so it never returns into the test
      // framework's code.
      if (chdir(folder.c_str()) == 0) execv(argv[0], argv.data());
      _exit(127);
    }
    TerminalRun run;
    if (child < 0) {
      ADD_FAILURE() << "forkpty failed";
      return run;
    }
    for (;;) {
      pollfd ready{terminal, POLLIN, 0};
      // A minute with no output counts as a hang. The child is killed and the loop stops.
      if (poll(&ready, 1, 60000) <= 0) {
        ADD_FAILURE() << "the program showed nothing for a minute:\n" << run.shown;
        kill(child, SIGKILL);
        break;
      }
      char buffer[4096];
      const ssize_t got = read(terminal, buffer, sizeof buffer);
      // A read of zero or less means nothing more will come.
      if (got <= 0) break;  // the program has ended and closed the terminal
      run.shown.append(buffer, static_cast<size_t>(got));
      // Prompts are counted over all output so far, not just this read, so a prompt split across
      // two reads counts once it is whole. For example, a read ending in "[r]ename, [q]u" counts
      // nothing until "it " arrives.
      size_t asked = 0;
      for (size_t at = run.shown.find(kPromptEnd); at != std::string::npos; at = run.shown.find(kPromptEnd, at + 1))
        ++asked;
      // Each newly seen question gets the next answer, in order. Once the list runs out, "q" is
      // sent.
      for (; run.questions < asked; ++run.questions) {
        const std::string answer = (run.questions < answers.size() ? answers[run.questions] : "q") + "\n";
        EXPECT_EQ(write(terminal, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
      }
    }
    // Closing the terminal before waitpid means a child still blocked on it cannot keep the wait
    // from returning.
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
};

// On a terminal the a, b and c clashes are asked in that order. Each answer decides one file or,
// for A, N and q, the rest. Unrecognised answers repeat the question, and d.txt is extracted
// without asking unless q stopped the run.
TEST_F(Replacing, OnATerminalEachFileIsReplacedOnlyAsTheUserAnswers) {
  const std::map<std::string, std::string> old = {{"a.txt", "old a"}, {"b.txt", "old b"}, {"c.txt", "old c"}};
  const struct {
    std::vector<std::string> answers;
    size_t questions;
    int status;
    std::map<std::string, std::string> after;
  } cases[] = {
      {{"y", "n", "y"}, 3, 0, {{"a.txt", "new a"}, {"b.txt", "old b"}, {"c.txt", "new c"}, {"d.txt", "new d"}}},
      {{"A"}, 1, 0, {{"a.txt", "new a"}, {"b.txt", "new b"}, {"c.txt", "new c"}, {"d.txt", "new d"}}},
      {{"n", "N"}, 2, 0, {{"a.txt", "old a"}, {"b.txt", "old b"}, {"c.txt", "old c"}, {"d.txt", "new d"}}},
      {{"r", "n", "r"},
       3,
       0,
       {{"a.txt", "old a"}, {"a (2).txt", "new a"}, {"b.txt", "old b"}, {"c.txt", "old c"}, {"c (2).txt", "new c"},
        {"d.txt", "new d"}}},
      {{"q"}, 1, 1, {{"a.txt", "old a"}, {"b.txt", "old b"}, {"c.txt", "old c"}}},  // stops there
      {{"maybe", "", "Y", "N"}, 4, 0, {{"a.txt", "new a"}, {"b.txt", "old b"}, {"c.txt", "old c"}, {"d.txt", "new d"}}},
  };
  for (const auto& c : cases) {
    // A case that fails is labelled by its list of answers.
    SCOPED_TRACE(::testing::PrintToString(c.answers));
    fs::remove_all(dir / "out");
    for (const auto& [name, text] : old) WriteAll(dir / "out" / name, Text(text));
    // Answers are matched to files by position, so the questions must come in the order a, b, c.
    const TerminalRun run = RunAnswering({"x", "arc.vma", "-o", "out", "-j", "2"}, c.answers);
    EXPECT_EQ(run.questions, c.questions) << run.shown;
    EXPECT_EQ(run.status, c.status) << run.shown;
    EXPECT_EQ(Out(), c.after) << run.shown;
    EXPECT_NE(run.shown.find("Replace \"out/a.txt\" (5 bytes, "), std::string::npos) << run.shown;
    // The question shows the size of the existing file, then the entry's size and time.
    EXPECT_NE(run.shown.find(") with the entry (5 bytes, 2025-01-11 13:33:58)? [y]es, [n]o, [A]ll, [N]one, [r]ename, [q]uit "), std::string::npos) << run.shown;
  }
}

// Without a terminal the three clashing files are each kept with a line, and the status is 1.
// --skip-existing keeps them silently, --rename writes "X (2).txt" beside them, and -y replaces
// them. -y and --rename together are refused.
TEST_F(Replacing, WithoutATerminalNothingIsReplacedUnlessTheCommandLineSaysSo) {
  const Result kept = Run({"x", "arc.vma", "-o", "out"});
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(CountLines(kept.err), 3u) << kept.err;
  for (const char* name : {"a", "b", "c"})
    EXPECT_NE(kept.err.find(std::string("vellamix: kept \"out/") + name + ".txt\": a file is there"), std::string::npos)
        << kept.err;
  EXPECT_EQ(Out(), (std::map<std::string, std::string>{
                       {"a.txt", "old a"}, {"b.txt", "old b"}, {"c.txt", "old c"}, {"d.txt", "new d"}}));

  const Result skipped = Run({"x", "arc.vma", "-o", "out", "--skip-existing"});
  EXPECT_EQ(skipped.status, 0) << skipped.err;
  EXPECT_EQ(skipped.err, "");
  EXPECT_EQ(Out()["a.txt"], "old a");

  // d.txt already exists from the first run by this point, so all four entries get a "(2)" copy.
  const Result renamed = Run({"x", "arc.vma", "-o", "out", "--rename"});
  EXPECT_EQ(renamed.status, 0) << renamed.err;
  EXPECT_EQ(Out(), (std::map<std::string, std::string>{{"a.txt", "old a"},
                                                       {"a (2).txt", "new a"},
                                                       {"b.txt", "old b"},
                                                       {"b (2).txt", "new b"},
                                                       {"c.txt", "old c"},
                                                       {"c (2).txt", "new c"},
                                                       {"d.txt", "new d"},
                                                       {"d (2).txt", "new d"}}));

  const Result yes = Run({"x", "arc.vma", "-o", "out", "-y"});
  EXPECT_EQ(yes.status, 0) << yes.err;
  EXPECT_EQ(Out()["a.txt"], "new a");
  EXPECT_EQ(Out()["c.txt"], "new c");
  ExpectOneLineError(Run({"x", "arc.vma", "-y", "--rename"}), "exclude each other");
}

// b.txt is made read-only. Plain extraction keeps it and says so, and even A on a terminal does
// not replace it. Only -y does.
TEST_F(Replacing, AReadOnlyFileIsReplacedOnlyWithYesAndTheMessageSaysItIsReadOnly) {
  chmod((dir / "out/b.txt").c_str(), 0444);
  const Result plain = Run({"x", "arc.vma", "-o", "out", "b.txt"});
  ExpectOneLineError(plain, "kept \"out/b.txt\": it is read-only (-y replaces it)");
  // Not even "all" on a terminal replaces it.
  const TerminalRun all = RunAnswering({"x", "arc.vma", "-o", "out"}, {"A"});
  EXPECT_EQ(all.status, 1) << all.shown;
  EXPECT_NE(all.shown.find("kept \"out/b.txt\": it is read-only"), std::string::npos) << all.shown;
  EXPECT_EQ(Out(), (std::map<std::string, std::string>{
                       {"a.txt", "new a"}, {"b.txt", "old b"}, {"c.txt", "new c"}, {"d.txt", "new d"}}));
  const Result yes = Run({"x", "arc.vma", "-o", "out", "b.txt", "-y"});
  EXPECT_EQ(yes.status, 0) << yes.err;
  EXPECT_EQ(Out()["b.txt"], "new b");
}

// An entry named like the archive being read is never written over it. With -y it is kept with a
// message and status 1; with --skip-existing the status is 0. The other entry is extracted either
// way.
TEST_F(Replacing, TheArchiveBeingReadIsNeverReplaced) {
  WriteAll(dir / "self.vma", Archive({Stored("\\self.vma", Text("not the archive")), Stored("\\x.txt", Text("x"))}));
  const Bytes before = ReadAll(dir / "self.vma");
  for (const char* how : {"-y", "--skip-existing"}) {
    const Result r = Run({"x", "self.vma", how});
    EXPECT_EQ(r.status, std::string(how) == "-y" ? 1 : 0) << how << r.err;
    EXPECT_EQ(ReadAll(dir / "self.vma"), before) << how;
  }
  EXPECT_NE(Run({"x", "self.vma", "-y"}).err.find("kept \"self.vma\": it is the archive being read"), std::string::npos);
  EXPECT_EQ(ReadAll(dir / "x.txt"), Text("x"));
}

// With -e, \one\c.txt and \two\deeper\c.txt both become flat/c.txt. The first one wins and the
// second is kept out with a message, unless --rename gives it "c (2).txt".
TEST_F(Replacing, ExtractingWithoutFoldersMeetsNameClashesAsFilesThere) {
  WriteAll(dir / "deep.vma", Archive({Stored("\\one\\c.txt", Text("1")), Stored("\\two\\deeper\\c.txt", Text("2")),
                                      Stored("\\top.txt", Text("top"))}));
  const Result plain = Run({"x", "deep.vma", "-e", "-o", "flat"});
  ExpectOneLineError(plain, "kept \"flat/c.txt\": a file is there");
  EXPECT_EQ(Tree(dir / "flat"), (std::map<std::string, Bytes>{{"c.txt", Text("1")}, {"top.txt", Text("top")}}));
  fs::remove_all(dir / "flat");
  const Result renamed = Run({"x", "deep.vma", "-e", "-o", "flat", "--rename"});
  EXPECT_EQ(renamed.status, 0) << renamed.err;
  EXPECT_EQ(Tree(dir / "flat"),
            (std::map<std::string, Bytes>{{"c.txt", Text("1")}, {"c (2).txt", Text("2")}, {"top.txt", Text("top")}}));
  // -e is accepted only when extracting, so t refuses it.
  ExpectOneLineError(Run({"t", "deep.vma", "-e"}), "are for extracting");
}

}  // namespace
