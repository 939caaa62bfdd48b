// The verbs that write an archive of a format written through the archive-format interface (ZIP,
// LZH; format_archive.h): a, u and d write the archive again through the format's writer. (l, p,
// x, t and opening an archive read every format alike.)
#pragma once

#include <memory>

#include "product/cli/command_line.h"
#include "product/cli/entry_selection.h"
#include "product/cli/format_archive.h"
#include "product/cli/operation_listener.h"

namespace cli {

// a into a ZIP or LZH archive (the format its name says, formats::FormatForName): the files named
// (every character of their names kept: UTF-8 in a ZIP, the --names code page in an LZH, where a
// name it cannot hold is named in a warning and the file left out) become new entries; the entries
// the archive held are copied as stored (never expanded and packed again), except those a new entry
// replaces: one of the same name (compared exactly, as ZIP and LZH names from Unix differ by case)
// whose new file can be opened. The archive is written beside and put in place only when complete
// (pack_target.h); an existing file that is not a whole archive of that format is refused, as is an
// entry of it that cannot be copied. -1..-9 are the packing level (ZIP's deflate, LZH's method 4);
// -k, -m other than 4, -c and (for ZIP) --lzh-window are refused, as usage errors. Empty folders
// become folder entries. A file that cannot be packed (or read whole: it shrank while it was
// packed) is named in a warning and left out, and the status is 1; with --stop-on-error it refuses
// the pack before anything is written (a file found unreadable only then stops it). A file that
// grows while it is packed keeps the bytes it had when found, is named in a warning, and the status
// is 1. The listener is told the totals and each new entry; a listener that cancels stops the pack
// (EOperationCancelled) and the archive stays as it was.
int AddToFormatArchive(const TCommandLine& line, const formats::TFormat& format, TOperationListener& listener);
// u into a ZIP or LZH archive: as a, but only the files new to the archive or newer than its entry
// of the same name (dates compared to the MS-DOS stamp's two seconds) are packed; the rest stay
// as stored. Nothing newer leaves the archive untouched.
int UpdateFormatArchive(const TCommandLine& line, const formats::TFormat& format, TOperationListener& listener);
// d on an archive of any format (open in archive, which this takes and closes before the archive is
// replaced): the entries chosen by name or pattern are left out and the others copied as stored
// into the archive written beside and put in place when complete. A name or pattern that matches
// nothing is named (status 1); when nothing matches the archive is not touched. The entries are
// chosen by selection (the command line's names and patterns, or the window's exact names); line
// gives the archive, the packing choices and whether to be quiet.
int DeleteFromFormatArchive(const TCommandLine& line, std::unique_ptr<TFormatArchive> archive,
                            const TEntrySelection& selection, TOperationListener& listener);

}  // namespace cli
