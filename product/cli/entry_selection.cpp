// The pattern matcher works on code points: a name is decoded from UTF-8, so "?" matches one
// character however many bytes it takes, and case is folded per character (name_characters.h).
// Exact names are compared as they are.
#include "product/cli/entry_selection.h"

#include "product/cli/name_characters.h"

namespace cli {

namespace {

constexpr char32_t kAnyRun = U'*';
constexpr char32_t kAnyOne = U'?';
constexpr char32_t kAnyParts[] = U"**";

bool IsSeparator(char32_t c) { return c == U'\\' || c == U'/'; }

// The parts of a name split at "\" and "/" (a leading separator gives no part).
std::vector<std::u32string> NameParts(const std::u32string& name) {
  std::vector<std::u32string> parts;
  size_t start = !name.empty() && IsSeparator(name[0]) ? 1 : 0;
  for (;;) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    parts.push_back(name.substr(start, end - start));
    if (end == name.size()) return parts;
    start = end + 1;
  }
}

// True when the folded part matches the folded pattern part ("*" and "?" within it).
bool PartMatches(const std::u32string& pattern, const std::u32string& part) {
  size_t p = 0, s = 0;
  size_t starAt = std::u32string::npos, resumeAt = 0;  // the last "*" seen and where its run would end next
  while (s < part.size()) {
    if (p < pattern.size() && pattern[p] == kAnyRun) {
      starAt = p++;
      resumeAt = s;
    } else if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == part[s])) {
      ++p;
      ++s;
    } else if (starAt != std::u32string::npos) {
      p = starAt + 1;
      s = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == kAnyRun) ++p;
  return p == pattern.size();
}

}  // namespace

TNamePattern::TNamePattern(const std::string& typed) : typed_(typed) {
  for (std::u32string& part : NameParts(FoldedCodePoints(typed)))
    if (!part.empty()) parts_.push_back(std::move(part));
}

bool TNamePattern::Matches(const std::string& nativeName) const {
  const std::vector<std::u32string> name = NameParts(FoldedCodePoints(nativeName));
  // matched[i][j]: pattern parts from i on match a leading run of name parts from j on. Filled
  // from the end, so that "**" takes polynomial time however often it stands in the pattern.
  const size_t m = parts_.size(), n = name.size();
  std::vector<std::vector<char>> matched(m + 1, std::vector<char>(n + 1, 0));
  for (size_t j = 0; j <= n; ++j) matched[m][j] = 1;  // the pattern is used up at a folder or the name
  for (size_t i = m; i-- > 0;) {
    for (size_t j = n + 1; j-- > 0;) {
      if (parts_[i] == kAnyParts)
        matched[i][j] = matched[i + 1][j] || (j < n && matched[i][j + 1]);
      else
        matched[i][j] = j < n && PartMatches(parts_[i], name[j]) && matched[i + 1][j + 1];
    }
  }
  // A pattern that is used up before the name's first part chose the root: everything.
  return matched[0][0] != 0;
}

TEntrySelection::TEntrySelection(const std::vector<std::string>& patterns, const std::vector<std::string>& excluded)
    : met_(patterns.size(), false) {
  for (const std::string& typed : patterns) patterns_.emplace_back(typed);
  for (const std::string& typed : excluded) excluded_.emplace_back(typed);
}

bool TEntrySelection::Chooses(const std::string& nativeName) const {
  bool chosen = names_.count(nativeName) != 0;
  for (size_t i = 0; i < patterns_.size(); ++i)
    if (patterns_[i].Matches(nativeName)) chosen = met_[i] = true;
  return chosen;
}

bool TEntrySelection::Excludes(const std::string& name) const {
  for (const TNamePattern& pattern : excluded_)
    if (pattern.Matches(name)) return true;
  return false;
}

bool TEntrySelection::Lists(const std::string& nativeName) const {
  return Chooses(nativeName) && !Excludes(nativeName);
}

bool TEntrySelection::Includes(const std::string& nativeName) const {
  const bool chosen = Chooses(nativeName);
  return (chosen || (names_.empty() && patterns_.empty())) && !Excludes(nativeName);
}

std::vector<std::string> TEntrySelection::Unmatched() const {
  std::vector<std::string> unmatched;
  for (size_t i = 0; i < patterns_.size(); ++i)
    if (!met_[i]) unmatched.push_back(patterns_[i].Typed());
  return unmatched;
}

std::string UnmatchedMessage(const std::string& typed, const std::string& archive) {
  return "No entry matches \"" + typed + "\" in \"" + archive + "\"";
}

}  // namespace cli
