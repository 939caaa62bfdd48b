// See archiver_program.h.
#include "product/vellamix/archiver_program.h"

namespace {

constexpr TVerb kVerbs[] = {TVerb::List, TVerb::Test, TVerb::Extract,    TVerb::Print,
                            TVerb::Add,  TVerb::Open, TVerb::PackFolder};

constexpr std::string_view kUsage =
    "Vellamix archiver\n"
    "\n"
    "  vellamix l ARCHIVE [-k KEY]                  list the entries\n"
    "  vellamix t ARCHIVE [-k KEY]                  test every entry's checksum\n"
    "  vellamix x ARCHIVE [-o DIR] [-k KEY]         extract the entries with their dates and attributes\n"
    "  vellamix p ARCHIVE [NAME...] [-k KEY]        write entries (all when none named) to standard output\n"
    "  vellamix a ARCHIVE PATH... [-m 0|1|2|4] [-1..-9] [-k KEY] [-c COMMENT] [-n]\n"
    "                                               add files and folders (default method 4)\n"
#ifdef _WIN32
    "  vellamix                                     the archiver window\n"
    "  vellamix ARCHIVE                             the archive in the archiver window\n"
    "  vellamix /fi FOLDER                          pack the folder into FOLDER.vma beside it, in a window\n"
#else
    "  vellamix ARCHIVE                             extract into a new folder beside the archive\n"
    "  vellamix /fi FOLDER                          pack the folder into FOLDER.vma beside it\n"
#endif
    "\n"
    "  -1..-9   the level of methods 4 and 2: -1 fastest (method 4's entries about 3-5 % larger),\n"
    "           -6 the default (the format's classic streams), -9 smallest (method 4 several times\n"
    "           slower, method 2 faster than -6); method 1 has no levels\n"
    "  -k KEY   the archive key: locks new entries, opens locked ones\n"
    "  -n       make the archive afresh instead of adding to it\n"
    "  -j N     pack, extract or test N entries at once (default: one per processor)\n"
    "  -q       no progress line\n"
    "  --names CP        ZIP and LZH: the code page of names without a UTF-8 mark (866 by default;\n"
    "                    932, 437, 850, 1251, utf-8 ...), for reading and for writing LZH\n"
    "  --lzh-window 32|64  a x.lzh: pack with -lh6- (32 KB) or -lh7- (64 KB) instead of -lh5-\n"
    "  --help   this text\n"
    "\n"
    "Every verb that reads takes ZIP and LZH archives too, known by their content; a ARCHIVE.zip,\n"
    "ARCHIVE.lzh or ARCHIVE.lha writes that format (-1..-9 are ZIP's deflate levels; -k and -m are\n"
    "refused there).\n"
    "Methods: 0 stored, 1 run-length, 2 adaptive Huffman, 4 static Huffman blocks (best).\n"
    "The exit status is 0 on success and 1 on any failure (2 for a wrong command line).\n"
#ifdef _WIN32
    "Vellamix.exe is a window program: cmd waits for it only when started with \"start /wait\".\n"
#endif
    ;

}  // namespace

const TProgram ArchiverProgram = {"vellamix", kUsage, kVerbs, ""};
