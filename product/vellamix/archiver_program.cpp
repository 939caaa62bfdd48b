// See archiver_program.h.
#include "product/vellamix/archiver_program.h"

namespace vellamix {

using namespace cli;

namespace {

// These are the nine verbs this program carries out, handed to the program description below.
constexpr TVerb kVerbs[] = {TVerb::List, TVerb::Test,       TVerb::Extract, TVerb::Print, TVerb::Add,
                            TVerb::Open, TVerb::PackFolder, TVerb::Delete,  TVerb::Update};

// One string built from adjacent literals. The preprocessor picks the Windows or the other lines
// before they are joined, so each build holds only its own forms of the no-verb, ARCHIVE and /fi
// command lines and its own closing note. The text documents the options shared across verbs, the
// archive formats, the "-" archive for standard input and output, and exit statuses 0, 1 and 2. It
// ends with a newline, so it prints as complete lines. A change to an option's behaviour must be
// matched here, since the text is kept by hand.
constexpr std::string_view kUsage =
    "Vellamix archiver\n"
    "\n"
    "  vellamix l ARCHIVE [NAME...] [--json]        list the entries, with a total line\n"
    "  vellamix t ARCHIVE [NAME...]                 test the entries' checksums\n"
    "  vellamix x ARCHIVE [NAME...] [-o DIR] [-e] [-y|--skip-existing|--rename]\n"
    "                                               extract the entries with their dates and attributes\n"
    "  vellamix p ARCHIVE [NAME...]                 write the entries to standard output\n"
    "  vellamix a ARCHIVE PATH... [-m 0|1|2|4] [-1..-9] [-c COMMENT] [-n]\n"
    "                                               add files and folders (default method 4; empty folders\n"
    "                                               as folder entries, but only empty folders: nothing to pack)\n"
    "  vellamix u ARCHIVE PATH... [-m 0|1|2|4] [-1..-9] [-c COMMENT]\n"
    "                                               add only files new to the archive or newer than their entry\n"
    "  vellamix d ARCHIVE NAME...                   delete the entries (the others are copied as stored)\n"
#ifdef _WIN32
    "  vellamix                                     the archiver window\n"
    "  vellamix ARCHIVE                             the archive in the archiver window\n"
    "  vellamix /fi FOLDER                          pack the folder into FOLDER.vma beside it, in a window\n"
#else
    "  vellamix ARCHIVE                             extract into a new folder beside the archive\n"
    "  vellamix /fi FOLDER                          pack the folder into FOLDER.vma beside it\n"
#endif
    "\n"
    "  NAME     an entry's name, a folder (everything below it) or a pattern: * and ? within one\n"
    "           part of the path, ** across parts (\"**/*.txt\"); / and \\ alike, any letter case;\n"
    "           none: every entry\n"
    "  -x NAME  leave out the entries it matches (l, t, x, p, d; may be repeated)\n"
    "  -o DIR   extract into DIR (default: the current folder)\n"
    "  -e       extract every file into DIR itself, without its folders\n"
    "  -y       replace files already there (read-only ones too) without asking\n"
    "  --skip-existing  keep files already there\n"
    "  --rename write the entry beside a file already there as \"NAME (2).EXT\"\n"
    "           (without one of these: asked on a terminal, else each file kept and named)\n"
    "  --json   list one JSON object per entry per line: name, size, packed, method,\n"
    "           modified (ISO 8601, UTC), attributes, crc32 (when the archive holds it), locked\n"
    "  -1..-9   the level of methods 4 and 2: -1 fastest (method 4's entries about 3-5 % larger),\n"
    "           -6 the default (the format's classic streams), -9 smallest (method 4 several times\n"
    "           slower, method 2 faster than -6); method 1 has no levels\n"
    "  -k KEY   the archive key: locks new entries, opens locked ones\n"
    "  -n       make the archive afresh instead of adding to it\n"
    "  --stop-on-error  stop packing at the first file that cannot be packed (by default such\n"
    "           files are named, skipped, and the exit status is 1)\n"
    "  -j N     pack, extract or test N entries at once (default: one per processor)\n"
    "  -q       no progress line\n"
    "  --names CP        ZIP and LZH: the code page of names without a UTF-8 mark (866 by default;\n"
    "                    932, 437, 850, 1251, utf-8 ...), for reading and for writing LZH\n"
    "  --lzh-window 32|64  a x.lzh: pack with -lh6- (32 KB) or -lh7- (64 KB) instead of -lh5-\n"
    "  --help   this text\n"
    "  --version, -V  the version\n"
    "\n"
    "Every verb that reads takes ZIP and LZH archives too, known by their content; a ARCHIVE.zip,\n"
    "ARCHIVE.lzh or ARCHIVE.lha writes that format (-1..-9 are ZIP's deflate levels; -k and -m are\n"
    "refused there).\n"
    "ARCHIVE \"-\" is standard input for l, t, x and p (any format), and standard output for a\n"
    "(a new Vellamix archive; messages go to standard error); a terminal is refused.\n"
    "Methods: 0 stored, 1 run-length, 2 adaptive Huffman, 4 static Huffman blocks (best).\n"
    "Exit status:\n"
    "  0  all done\n"
    "  1  something failed, was left out or matched nothing (each named on a line of its own)\n"
    "  2  the command line was wrong\n"
#ifdef _WIN32
    "Vellamix.exe is a window program: cmd waits for it only when started with \"start /wait\".\n"
#endif
    ;

}  // namespace

// The program's name, usage text and verbs, with its fourth field empty.
const TProgram kArchiverProgram = {"vellamix", kUsage, kVerbs, ""};

}  // namespace vellamix
