// The pattern matcher works on code points: a name (converted from Windows-1251 when it is one of
// the archiver's own) is decoded from UTF-8, so "?" matches one character however many bytes it
// takes, and case is folded per character (name_characters.h). Exact names are compared in
// Windows-1251, folded with the code page's own table.
#include "product/cli/entry_selection.h"

#include <cstdint>

#include "product/cli/console_text.h"
#include "product/cli/name_characters.h"

namespace cli {

namespace {

constexpr char32_t kAnyRun = U'*';
constexpr char32_t kAnyOne = U'?';
constexpr char32_t kAnyParts[] = U"**";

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

bool IsSeparator(char32_t c) { return c == U'\\' || c == U'/'; }

// The parts of a name split at "\" and "/" (a leading separator gives no part).
template <class Text>
std::vector<Text> NameParts(const Text& name) {
  std::vector<Text> parts;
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

std::string FoldedArchiveName(std::string archiveName) {
  for (char& c : archiveName) c = static_cast<char>(FoldedByte(static_cast<uint8_t>(c)));
  return archiveName;
}

std::vector<std::string> EntryNameParts(const std::string& archiveName) { return NameParts(archiveName); }

TNamePattern::TNamePattern(const std::string& typed) : typed_(typed) {
  for (std::u32string& part : NameParts(FoldedCodePoints(typed)))
    if (!part.empty()) parts_.push_back(std::move(part));
}

bool TNamePattern::Matches(const std::string& archiveName) const { return MatchesNative(ArchiveToNative(archiveName)); }

bool TNamePattern::MatchesNative(const std::string& nativeName) const {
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

bool TEntrySelection::Chooses(const std::string& name, const std::string& archiveName) const {
  bool chosen = false;
  const std::string folded = FoldedArchiveName(archiveName);
  for (const std::string& exact : Names)
    if (FoldedArchiveName(exact) == folded) chosen = true;
  for (size_t i = 0; i < patterns_.size(); ++i)
    if (patterns_[i].MatchesNative(name)) chosen = met_[i] = true;
  return chosen;
}

bool TEntrySelection::Excludes(const std::string& name) const {
  for (const TNamePattern& pattern : excluded_)
    if (pattern.MatchesNative(name)) return true;
  return false;
}

bool TEntrySelection::Lists(const std::string& name) const {
  const std::string native = ArchiveToNative(name);
  return Chooses(native, name) && !Excludes(native);
}

bool TEntrySelection::Includes(const std::string& name) const { return IncludesNative(ArchiveToNative(name)); }

bool TEntrySelection::IncludesNative(const std::string& nativeName) const {
  const bool chosen = Chooses(nativeName, NativeToArchive(nativeName));
  return (chosen || (Names.empty() && patterns_.empty())) && !Excludes(nativeName);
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
