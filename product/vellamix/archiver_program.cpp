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
    "  -1..-9   method 4's level: -1 fastest (about 3-4 % larger), -6 the default (the format's\n"
    "           classic streams), -9 smallest (several times slower); methods 1 and 2 have no levels\n"
    "  -k KEY   the archive key: locks new entries, opens locked ones\n"
    "  -n       make the archive afresh instead of adding to it\n"
    "  --stop-on-error  stop packing at the first file that cannot be packed (by default such\n"
    "           files are named, skipped, and the exit status is 1)\n"
    "  -j N     pack, extract or test N entries at once (default: one per processor)\n"
    "  -q       no progress line\n"
    "  --help   this text\n"
    "\n"
    "Methods: 0 stored, 1 run-length, 2 adaptive Huffman, 4 static Huffman blocks (best).\n"
    "The exit status is 0 on success and 1 on any failure (2 for a wrong command line).\n"
#ifdef _WIN32
    "Vellamix.exe is a window program: cmd waits for it only when started with \"start /wait\".\n"
#endif
    ;

}  // namespace

const TProgram ArchiverProgram = {"vellamix", kUsage, kVerbs, ""};
