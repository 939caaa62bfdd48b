// The archive named "-" through the vellamix program: an archive of every format read from
// standard input by l, t, x and p, through a pipe and from a redirected file (which extraction
// never replaces), whatever file or folder the current folder holds under the name "-"; a pack written to
// standard output as the archive and nothing else, never packing the file it goes to; no
// temporary file left behind, after a run or an interruption; and "-" refused where it cannot
// serve (a terminal, d and u).
#include <csignal>

#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

class StandardStream : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    fs::create_directories(dir / "tmp");
    MakeSourceTree();
  }

  // The program's environment: temporary files go to the test's own folder, to be looked at.
  std::string Tmp() const { return "TMPDIR=" + Quote((dir / "tmp").string()) + " "; }
  // What the program left in the temporary folder.
  std::vector<std::string> LeftInTmp() const { return Names(dir / "tmp"); }
};

TEST_F(StandardStream, AnArchiveOfEveryFormatIsReadFromStandardInputByListTestExtractAndPrint) {
  for (const std::string archive : {"s.vma", "s.zip", "s.lzh"}) {
    SCOPED_TRACE(archive);
    ASSERT_EQ(Run({"a", archive, "src", "-q"}).status, 0);
    // Through a pipe (spooled) and from a redirected file (read where it is).
    for (const std::string& feed : {"cat " + archive + " | ", "< " + archive + " "}) {
      SCOPED_TRACE(feed);
      const Result listed = Run({"l", "-"}, feed + Tmp());
      EXPECT_EQ(listed.status, 0) << listed.err;
      EXPECT_NE(listed.out.find("random.bin"), std::string::npos) << listed.out;
      EXPECT_EQ(listed.err, "");
      const Result tested = Run({"t", "-"}, feed + Tmp());
      EXPECT_EQ(tested.status, 0) << tested.err;
      fs::remove_all(dir / "out");
      const Result extracted = Run({"x", "-", "-o", "out", "-q"}, feed + Tmp());
      EXPECT_EQ(extracted.status, 0) << extracted.err;
      EXPECT_EQ(Tree(dir / "out/src"), Tree(dir / "src"));
      const Result printed = Run({"p", "-", "src/sub/deep/random.bin"}, feed + Tmp());
      EXPECT_EQ(printed.status, 0) << printed.err;
      EXPECT_EQ(Text(printed.out), ReadAll(dir / "src/sub/deep/random.bin"));
      EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});
    }
  }
  // A file read from its middle is read from there on, as a pipe would give it.
  WriteAll(dir / "prefixed", Text("12345"));
  const Bytes archive = ReadAll(dir / "s.vma");
  std::ofstream(dir / "prefixed", std::ios::binary | std::ios::app)
      .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  const Result fromMiddle = Run({"t", "-"}, "{ dd bs=5 count=1 of=/dev/null status=none; " + Tmp(), ">/dev/null; } < prefixed");
  EXPECT_EQ(fromMiddle.status, 0) << fromMiddle.err;
}

TEST_F(StandardStream, DashIsStandardInputWhateverTheCurrentFolderHoldsUnderThatName) {
  for (const std::string archive : {"s.vma", "s.zip", "s.lzh"}) {
    ASSERT_EQ(Run({"a", archive, "src", "-q"}).status, 0);
    for (const bool folder : {true, false}) {
      SCOPED_TRACE(archive + (folder ? " beside a folder named -" : " beside a file named -"));
      fs::remove_all(dir / "-");
      if (folder)
        fs::create_directories(dir / "-/inner");
      else
        WriteAll(dir / "-", Text("not an archive"));
      const std::string feed = "< " + archive + " " + Tmp();
      const Result listed = Run({"l", "-"}, feed);
      EXPECT_EQ(listed.status, 0) << listed.err;
      EXPECT_NE(listed.out.find("random.bin"), std::string::npos) << listed.out;
      const Result tested = Run({"t", "-"}, feed);
      EXPECT_EQ(tested.status, 0) << tested.err;
      fs::remove_all(dir / "out");
      const Result extracted = Run({"x", "-", "-o", "out", "-q"}, feed);
      EXPECT_EQ(extracted.status, 0) << extracted.err;
      EXPECT_EQ(Tree(dir / "out/src"), Tree(dir / "src"));
      const Result printed = Run({"p", "-", "src/a.txt"}, feed);
      EXPECT_EQ(printed.status, 0) << printed.err;
      EXPECT_EQ(Text(printed.out), ReadAll(dir / "src/a.txt"));
    }
  }
}

TEST_F(StandardStream, ExtractionNeverReplacesTheFileStandardInputReads) {
  WriteAll(dir / "inner/g.vma", Text("an entry named as the archive"));
  ASSERT_EQ(Run({"a", "../g.vma", "g.vma", "-q"}, "cd inner &&").status, 0);
  const Bytes archive = ReadAll(dir / "g.vma");
  const Result r = Run({"x", "-", "-y"}, "< g.vma " + Tmp());
  ExpectOneLineError(r, "kept \"g.vma\": it is the archive being read");
  EXPECT_EQ(ReadAll(dir / "g.vma"), archive);
}

TEST_F(StandardStream, WhatIsNoArchiveOnStandardInputIsNamedAsStandardInput) {
  const Result r = Run({"l", "-"}, "echo not an archive | " + Tmp());
  ExpectOneLineError(r, "\"-\" is not an archive");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});
}

TEST_F(StandardStream, AnInterruptedReadOfStandardInputLeavesNoTemporaryFile) {
  ASSERT_EQ(Run({"a", "s.vma", "src", "-q"}).status, 0);
  // The pipe stays open: the program is still taking it in when Ctrl-C comes.
  const Result r = Run({"l", "-"}, "{ cat s.vma; sleep 3; } | " + Tmp() + "timeout -s INT 1");
  EXPECT_EQ(r.status, 124) << r.err;  // timeout's status: it had to interrupt the program
  EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});
}

TEST_F(StandardStream, APackWrittenToStandardOutputIsTheArchiveAndNothingElse) {
  const Result packed = Run({"a", "-", "src"}, Tmp(), "> out.vma");
  ASSERT_EQ(packed.status, 0) << packed.err;
  EXPECT_EQ(packed.err, "Packed 5 files into \"-\"\n");  // the summary goes where messages go
  EXPECT_EQ(ReadRaw(ReadAll(dir / "out.vma")).entries.size(), 5u);
  ASSERT_EQ(Run({"x", "out.vma", "-o", "out", "-q"}).status, 0);
  EXPECT_EQ(Tree(dir / "out/src"), Tree(dir / "src"));
  EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});

  // From one program to the other through a pipe, silenced: nothing but the archive on the way.
  const Result piped = Run({"x", "-", "-o", "piped", "-q"}, Tmp() + Quote(VELLAMIX_PROGRAM) + " a - src -q |");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.err, "");
  EXPECT_EQ(Tree(dir / "piped/src"), Tree(dir / "src"));

  // Standard output going into the folder packed: that file is left out, not packed into itself.
  const Result self = Run({"a", "-", ".", "-q"}, "cd src && " + Tmp(), "> self.vma");
  ASSERT_EQ(self.status, 0) << self.err;
  for (const RawEntry& e : ReadRaw(ReadAll(dir / "src/self.vma")).entries) EXPECT_NE(e.name, "\\self.vma");
  EXPECT_EQ(ReadRaw(ReadAll(dir / "src/self.vma")).entries.size(), 5u);
  ExpectOneLineError(Run({"a", "-", "self.vma"}, "cd src && " + Tmp(), "> self.vma"), "it is that archive itself");
}

TEST_F(StandardStream, APackToStandardOutputCutShortByItsReaderLeavesNoTemporaryFile) {
  WriteAll(dir / "big.bin", RandomBytes(3000000, 7));
  Run({"a", "-", "big.bin", "-q"}, Tmp(), "| head -c 10 >/dev/null");
  EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});
}

// Runs the program on a pseudo-terminal (standard input and output both the terminal); returns
// its exit status and what the terminal showed.
std::pair<int, std::string> OnTerminal(const fs::path& folder, const std::string& arguments) {
  const fs::path shown = folder / "terminal.txt";
  const std::string inner = Quote(VELLAMIX_PROGRAM) + " " + arguments + "; echo status=$?";
  std::system(("cd " + Quote(folder.string()) + " && script -qec " + Quote(inner) + " /dev/null > terminal.txt 2>&1 </dev/null").c_str());
  const Bytes bytes = ReadAll(shown);
  fs::remove(shown);
  const std::string text(bytes.begin(), bytes.end());
  const size_t at = text.rfind("status=");
  return {at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 7), text};
}

TEST_F(StandardStream, DashIsRefusedWhereItCannotServe) {
  ASSERT_EQ(Run({"a", "s.vma", "src", "-q"}).status, 0);
  const auto [packStatus, packShown] = OnTerminal(dir, "a - src");
  EXPECT_EQ(packStatus, 2) << packShown;
  EXPECT_NE(packShown.find("vellamix: Standard output is a terminal"), std::string::npos) << packShown;
  EXPECT_EQ(packShown.find("\x73\x74\x1A"), std::string::npos) << "no archive bytes on the terminal";
  const auto [listStatus, listShown] = OnTerminal(dir, "l -");
  EXPECT_EQ(listStatus, 2) << listShown;
  EXPECT_NE(listShown.find("vellamix: Standard input is a terminal"), std::string::npos) << listShown;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"d", "-", "a.txt"}, {"u", "-", "src"}}) {
    const Result r = Run(args, "cat s.vma | ");
    ExpectOneLineError(r, "d and u change an archive where it lies");
    EXPECT_EQ(r.status, 2);
  }
}

}  // namespace
