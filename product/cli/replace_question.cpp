// See replace_question.h.
#include "product/cli/replace_question.h"

#include "product/cli/console_text.h"
#include "product/cli/listing_text.h"

namespace cli {

namespace {

// A size of 1 is written as "1 byte, " and any other size in the plural, for example "2048 bytes,
// ", followed by the date text.
std::string FileFacts(int64_t size, int32_t fileDate) {
  return std::to_string(size) + (size == 1 ? " byte, " : " bytes, ") + FileDateText(fileDate);
}

}  // namespace

std::string ReplaceQuestionText(const TReplaceQuestion& question) {
  // The quotes are added before Shown, so the name's control characters are escaped inside them.
  return "Replace " + Shown("\"" + question.Path + "\"") + " (" +
         FileFacts(question.ExistingSize, question.ExistingDate) + ") with the entry (" +
         FileFacts(question.NewSize, question.NewDate) + ")? [y]es, [n]o, [A]ll, [N]one, [r]ename, [q]uit ";
}

std::optional<TReplaceAnswer> ParseReplaceReply(const std::string& reply) {
  // Only spaces and tabs at the two ends are dropped, so "  yes\t" becomes "yes". A reply that is
  // empty or all blanks gives none.
  const size_t first = reply.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::string word = reply.substr(first, reply.find_last_not_of(" \t") + 1 - first);
  if (word == "y" || word == "Y" || word == "yes") return TReplaceAnswer::Replace;
  // Case decides between the two n answers: "n" is no, and "N" is none. "a" and "A" both mean all.
  if (word == "n" || word == "no") return TReplaceAnswer::Keep;
  if (word == "A" || word == "a" || word == "all") return TReplaceAnswer::ReplaceAll;
  if (word == "N" || word == "none") return TReplaceAnswer::KeepAll;
  if (word == "r" || word == "R" || word == "rename") return TReplaceAnswer::Rename;
  if (word == "q" || word == "Q" || word == "quit") return TReplaceAnswer::Quit;
  // Any other word gives none, including "Yes", "YES" and "y es".
  return std::nullopt;
}

}  // namespace cli
