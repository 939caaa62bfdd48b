// ZoDED: the free console unpacker of Vellamix archives. It runs the archiver's read verbs (list,
// test, extract, print, and opening an archive into a folder beside it) from the command line's
// library, and refuses the verbs that write archives.
#include "product/cli/run_program.h"

using namespace cli;

namespace {

// The verbs this program accepts: the four read verbs and Open, the form used when a lone ARCHIVE
// is given; none of them writes an archive.
constexpr TVerb kVerbs[] = {TVerb::List, TVerb::Test, TVerb::Extract, TVerb::Print, TVerb::Open};

// The usage text handed to the command line's library: the verbs, each option, how NAME patterns
// match, and the exit statuses 0, 1 and 2; it has to list the same verbs as kVerbs.
constexpr std::string_view kUsage =
    "ZoDED: the free console unpacker of Vellamix archives\n"
    "\n"
    "  zoded l ARCHIVE [NAME...] [--json]        list the entries, with a total line\n"
    "  zoded t ARCHIVE [NAME...]                 test the entries' checksums\n"
    "  zoded x ARCHIVE [NAME...] [-o DIR] [-e] [-y|--skip-existing|--rename]\n"
    "                                            extract the entries with their dates and attributes\n"
    "  zoded p ARCHIVE [NAME...]                 write the entries to standard output\n"
    "  zoded ARCHIVE                             extract into a new folder beside the archive\n"
    "\n"
    "  NAME     an entry's name, a folder (everything below it) or a pattern: * and ? within one\n"
    "           part of the path, ** across parts; / and \\ alike, any letter case; none: every entry\n"
    "  -x NAME  leave out the entries it matches (may be repeated)\n"
    "  -o DIR   extract into DIR; -e without the entries' folders\n"
    "  -y       replace files already there without asking; --skip-existing keeps them;\n"
    "           --rename writes beside them as \"NAME (2).EXT\" (without these: asked on a\n"
    "           terminal, else each file kept and named)\n"
    "  -k KEY   the archive key: opens locked entries\n"
    "  -j N     extract or test N entries at once (default: one per processor)\n"
    "  -q       no progress line\n"
    "  --names CP  ZIP and LZH: the code page of names without a UTF-8 mark (866 by default)\n"
    "  --help   this text\n"
    "\n"
    "ZIP and LZH archives are read too, known by their content. ARCHIVE \"-\" is standard input.\n"
    "Exit status: 0 all done; 1 something failed, was left out or matched nothing (each named\n"
    "on a line of its own); 2 the command line was wrong.\n"
    "Packing needs the archiver, Vellamix.exe.\n";

}  // namespace

// The whole run is delegated to RunProgram, and its result becomes the process's exit status.
int main(int argc, char** argv) {
  // One set of values describes this program to the library: its name, the usage text, the allowed
  // verbs and the sentence given when a packing verb is asked for.
  return RunProgram({"zoded", kUsage, kVerbs, "ZoDED only unpacks (l, t, x, p); packing needs the archiver, Vellamix.exe"},
                    argc, argv);
}
