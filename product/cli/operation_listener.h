// TOperationListener: what an operation on an archive (pack, extract, test, print, delete) tells
// the one who started it, and what it asks. Every operation takes its listener as a parameter:
// the command line passes a console listener (console_listener.h: the progress line and the
// failure lines), a window its own (the progress window and the list of failures it shows at the
// end). Two operations with two listeners may run at once in one process.
//
// The operation calls its listener from the thread that called the operation alone, never from
// two threads at once, and tells of the entries in the archive's order, whatever the number of
// workers expanding or packing them side by side (ordered_jobs.h).
//
// Cancelling is an answer of the listener: the operation asks Cancelled between entries, and while
// an entry is worked on its codec's progress handler turns a yes into the codec's own cancel
// (ListenerProgress). The operation then stops, removes what it had not finished (no temporary
// file stays, an archive being written is left as it was) and raises EOperationCancelled. A
// failure that ends an operation is raised as well; the failure of one entry, after which the
// operation goes on, is told by EntryFailed.
//
// Every event has a default that does nothing and every question a default answer (no key,
// replace the file, not cancelled), so a listener overrides what it shows or answers.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "codecs/common/progress_event.h"

namespace cli {

// What the operation will work on, known before its first entry.
struct TOperationTotals {
  int64_t Entries = 0;  // the entries it will start (EntryStarted) when nothing fails
  int64_t Bytes = 0;    // the bytes their codecs will read: stored data to expand, files to pack
};

// One entry the operation works on.
struct TEntryFacts {
  std::string Name;   // the entry's name, native text ("\FOLDER\FILE")
  int64_t Bytes = 0;  // the bytes its codec will read, its share of TOperationTotals::Bytes
};

// A locked entry is to be expanded and the operation was given no key.
struct TKeyQuestion {
  std::string Archive;  // the archive's path
  std::string Entry;    // the first locked entry among those to expand, native text
};

// An extracted file would replace a file that is there already.
struct TReplaceQuestion {
  std::string Path;              // the file, native path
  int64_t ExistingSize = 0;      // the file there: its size in bytes,
  int32_t ExistingDate = 0;      // its last write (MS-DOS date-time, local time),
  bool ExistingReadOnly = false; // and whether it is read-only
  int64_t NewSize = 0;           // the entry's expanded size
  int32_t NewDate = 0;           // the entry's date (MS-DOS date-time, local time)
};

// What to do with the file there.
enum class TReplaceAnswer {
  Replace,     // this file is replaced
  Keep,        // this entry is left out: the file stays as it is
  ReplaceAll,  // this file and every other one of this operation is replaced without asking
  KeepAll,     // this entry and every other one whose file is there is left out without asking
  Rename,      // the entry is written beside it as "NAME (2).EXT" (the first free number)
  Quit,        // the operation stops here, as if cancelled
};

// The listener answered Cancelled (or Quit). No Exception of the library's, so that no handler
// that reports an entry's failure and goes on takes it for one.
class EOperationCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

class TOperationListener {
 public:
  virtual ~TOperationListener() = default;

  // --- Events ---
  // Before the first entry: what the operation will work on.
  virtual void TotalsKnown(const TOperationTotals& totals) {}
  // Work on an entry begins.
  virtual void EntryStarted(const TEntryFacts& entry) {}
  // The codec has read percent (0..100) of the entry's bytes.
  virtual void EntryProgress(int32_t percent) {}
  // Work on the entry is over; if it failed, EntryFailed follows.
  virtual void EntryFinished(const TEntryFacts& entry) {}
  // An entry failed and the operation goes on: the one-line message (native text) says which
  // and why.
  virtual void EntryFailed(const std::string& message) {}
  // Something was left out on the way (a file a folder walk cannot pack): the one-line message.
  virtual void Warning(const std::string& message) {}

  // --- Questions ---
  // The key for the locked entries; none: they fail as locked.
  virtual std::optional<int32_t> KeyWanted(const TKeyQuestion& question) { return std::nullopt; }
  // Whether the file there is replaced.
  virtual TReplaceAnswer ReplaceWanted(const TReplaceQuestion& question) { return TReplaceAnswer::Replace; }
  // True once the work is to stop.
  virtual bool Cancelled() { return false; }
  // True when the listener follows the progress within entries (EntryProgress) and may cancel
  // in the middle of one; otherwise the operation's workers report to nobody, and a cancel is
  // heard between entries.
  virtual bool FollowsProgress() const { return true; }
};

// The progress handler for a codec run on the listener's thread: tells the listener how far the
// entry got and answers the codec's cancel (-1) once the listener has cancelled.
codecs::TShowProgressEvent ListenerProgress(TOperationListener& listener);

// Raises EOperationCancelled when the listener has cancelled.
void StopIfCancelled(TOperationListener& listener);

}  // namespace cli
