// The console listener's failure and warning lines and its questions about files already there.
#include "product/cli/console_listener.h"

#include "product/cli/console_text.h"
#include "product/cli/replace_question.h"
#include "product/cli/standard_archive.h"

namespace cli {

// When the archive's status cannot be read, archive_ stays empty and ReplaceWanted makes no check
// against it.
void TConsoleListener::GuardArchive(const std::string& path) {
  const std::optional<TFileStatus> status = ReadsStandardInput(path) ? StandardInputStatus() : ReadFileStatus(path);
  if (status) archive_ = status->Identity;
}

void TConsoleListener::EntryFailed(const std::string& message) {
  // The progress line is ended first so that the message starts on a line of its own.
  line_.End();
  WriteError(program_ + ": " + Shown(message) + "\n");
}

void TConsoleListener::Warning(const std::string& message) { EntryFailed("warning: " + message); }

void TConsoleListener::Kept(const std::string& path, const std::string& why) {
  EntryFailed("kept \"" + path + "\": " + why);
  ++keptWithoutWord_;
}

TReplaceAnswer TConsoleListener::ReplaceWanted(const TReplaceQuestion& question) {
  line_.End();
  // Keep and Rename never touch the file already there, so they are answered before the archive
  // check.
  if (replace_ == TReplacePolicy::Keep) return TReplaceAnswer::Keep;
  if (replace_ == TReplacePolicy::Rename) return TReplaceAnswer::Rename;
  // Comparing file identities rather than paths catches the archive under any other name; this
  // runs before the Replace case, so -y cannot replace it.
  if (archive_) {
    const std::optional<TFileStatus> there = ReadFileStatus(question.Path);
    if (there && there->Identity == *archive_) {
      Kept(question.Path, "it is the archive being read");
      return TReplaceAnswer::Keep;
    }
  }
  if (replace_ == TReplacePolicy::Replace) return TReplaceAnswer::Replace;
  // Without -y, a read-only file is kept, named and counted, and the user is never asked about it.
  if (question.ExistingReadOnly) {
    Kept(question.Path, "it is read-only (-y replaces it)");
    return TReplaceAnswer::Keep;
  }
  if (always_) return *always_;
  if (const std::optional<TReplaceAnswer> answer = Ask(question)) return *answer;
  Kept(question.Path, "a file is there (-y replaces it, --skip-existing keeps it, --rename writes beside it)");
  return TReplaceAnswer::Keep;
}

std::optional<TReplaceAnswer> TConsoleListener::Ask(const TReplaceQuestion& question) {
  // The question goes to standard error, so asking needs that stream to be a terminal.
  if (!IsTerminal(stderr)) return std::nullopt;
  // The terminal is made once, at the first question, and kept for the later ones.
  if (!terminal_) terminal_.emplace();
  if (!terminal_->Open()) return std::nullopt;
  for (;;) {
    WriteError(ReplaceQuestionText(question));
    const std::optional<std::string> reply = terminal_->ReadLine();
    if (!reply) {
      WriteError("\n");
      return TReplaceAnswer::Quit;  // the input ended: nothing more is replaced
    }
    const std::optional<TReplaceAnswer> answer = ParseReplaceReply(*reply);
    // A reply that parses as no answer asks the same question again.
    if (!answer) continue;
    switch (*answer) {
      // "A" and "N" are stored as plain Replace or Keep, so ReplaceWanted answers every later file
      // from always_ without asking.
      case TReplaceAnswer::ReplaceAll: always_ = TReplaceAnswer::Replace; return TReplaceAnswer::Replace;
      case TReplaceAnswer::KeepAll: always_ = TReplaceAnswer::Keep; return TReplaceAnswer::Keep;
      default: return *answer;
    }
  }
}

bool ShowsProgressLine(bool quiet) { return !quiet && IsTerminal(stderr); }

}  // namespace cli
