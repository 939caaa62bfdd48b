// ZoDED: the free console unpacker of Vellamix archives. It runs the archiver's read verbs (list,
// test, extract, print, and opening an archive into a folder beside it) from the command line's
// library, and refuses the verbs that write archives.
#include "product/cli/run_program.h"

namespace {

constexpr TVerb kVerbs[] = {TVerb::List, TVerb::Test, TVerb::Extract, TVerb::Print, TVerb::Open};

constexpr std::string_view kUsage =
    "ZoDED: the free console unpacker of Vellamix archives\n"
    "\n"
    "  zoded l ARCHIVE [-k KEY]                  list the entries\n"
    "  zoded t ARCHIVE [-k KEY]                  test every entry's checksum\n"
    "  zoded x ARCHIVE [-o DIR] [-k KEY]         extract the entries with their dates and attributes\n"
    "  zoded p ARCHIVE [NAME...] [-k KEY]        write entries (all when none named) to standard output\n"
    "  zoded ARCHIVE                             extract into a new folder beside the archive\n"
    "\n"
    "  -k KEY   the archive key: opens locked entries\n"
    "  -j N     extract or test N entries at once (default: one per processor)\n"
    "  -q       no progress line\n"
    "  --names CP  ZIP and LZH: the code page of names without a UTF-8 mark (866 by default)\n"
    "  --help   this text\n"
    "\n"
    "ZIP and LZH archives are read too, known by their content.\n"
    "Packing needs the archiver, Vellamix.exe.\n"
    "The exit status is 0 on success and 1 on any failure (2 for a wrong command line).\n";

}  // namespace

int main(int argc, char** argv) {
  return RunProgram({"zoded", kUsage, kVerbs, "ZoDED only unpacks (l, t, x, p); packing needs the archiver, Vellamix.exe"},
                    argc, argv);
}
