// The pattern matcher works on Windows-1251 bytes: one byte is one character, so "?" matches one
// byte, and case is folded with the code page's own table.
#include "product/cli/entry_selection.h"

#include <cstdint>

#include "product/cli/console_text.h"

namespace {

constexpr char kAnyRun = '*';
constexpr char kAnyOne = '?';
constexpr char kAnyParts[] = "**";

// The lower-case letter of a Windows-1251 capital, or the byte itself: A-Z, А-Я and the capitals
// of the other Cyrillic alphabets the code page holds.
uint8_t FoldedByte(uint8_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF)) return static_cast<uint8_t>(c + 0x20);
  switch (c) {
    case 0x80: return 0x90;  // Ђ ђ
    case 0x81: return 0x83;  // Ѓ ѓ
    case 0x8A: return 0x9A;  // Љ љ
    case 0x8C: return 0x9C;  // Њ њ
    case 0x8D: return 0x9D;  // Ќ ќ
    case 0x8E: return 0x9E;  // Ћ ћ
    case 0x8F: return 0x9F;  // Џ џ
    case 0xA1: return 0xA2;  // Ў ў
    case 0xA3: return 0xBC;  // Ј ј
    case 0xA5: return 0xB4;  // Ґ ґ
    case 0xA8: return 0xB8;  // Ё ё
    case 0xAA: return 0xBA;  // Є є
    case 0xAF: return 0xBF;  // Ї ї
    case 0xB2: return 0xB3;  // І і
    case 0xBD: return 0xBE;  // Ѕ ѕ
    default: return c;
  }
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// True when the folded part matches the folded pattern part ("*" and "?" within it).
bool PartMatches(const std::string& pattern, const std::string& part) {
  size_t p = 0, s = 0;
  size_t starAt = std::string::npos, resumeAt = 0;  // the last "*" seen and where its run would end next
  while (s < part.size()) {
    if (p < pattern.size() && pattern[p] == kAnyRun) {
      starAt = p++;
      resumeAt = s;
    } else if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == part[s])) {
      ++p;
      ++s;
    } else if (starAt != std::string::npos) {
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

std::string FoldedArchiveName(std::string archiveName) {
  for (char& c : archiveName) c = static_cast<char>(FoldedByte(static_cast<uint8_t>(c)));
  return archiveName;
}

std::vector<std::string> EntryNameParts(const std::string& archiveName) {
  std::vector<std::string> parts;
  size_t start = !archiveName.empty() && IsSeparator(archiveName[0]) ? 1 : 0;
  for (;;) {
    size_t end = start;
    while (end < archiveName.size() && !IsSeparator(archiveName[end])) ++end;
    parts.push_back(archiveName.substr(start, end - start));
    if (end == archiveName.size()) return parts;
    start = end + 1;
  }
}

TNamePattern::TNamePattern(const std::string& typed) : typed_(typed), possible_(FitsArchiveNames(typed)) {
  for (std::string& part : EntryNameParts(FoldedArchiveName(NativeToArchive(typed))))
    if (!part.empty()) parts_.push_back(std::move(part));
}

bool TNamePattern::Matches(const std::string& archiveName) const {
  if (!possible_) return false;
  const std::vector<std::string> name = EntryNameParts(FoldedArchiveName(archiveName));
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

bool TEntrySelection::Chooses(const std::string& name) const {
  bool chosen = false;
  const std::string folded = FoldedArchiveName(name);
  for (const std::string& exact : Names)
    if (FoldedArchiveName(exact) == folded) chosen = true;
  for (size_t i = 0; i < patterns_.size(); ++i)
    if (patterns_[i].Matches(name)) chosen = met_[i] = true;
  return chosen;
}

bool TEntrySelection::Excludes(const std::string& name) const {
  for (const TNamePattern& pattern : excluded_)
    if (pattern.Matches(name)) return true;
  return false;
}

bool TEntrySelection::Lists(const std::string& name) const { return Chooses(name) && !Excludes(name); }

bool TEntrySelection::Includes(const std::string& name) const {
  const bool chosen = Chooses(name);
  return (chosen || (Names.empty() && patterns_.empty())) && !Excludes(name);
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
