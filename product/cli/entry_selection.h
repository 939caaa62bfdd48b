// TEntrySelection: the entries a verb works on, chosen by name or by pattern.
//
// Entry names ("\FOLDER\FILE", native text as the archive's listing gives them in every format)
// are matched by patterns as Windows compares file names: without regard to case, in every
// alphabet (so "\Три.txt" and "\три.TXT" are one name), character by character (a CJK character
// or an emoji is one character, however many bytes it takes), with "/" and "\" both separating the
// parts of a path.
//
// A pattern is a name as the user types it (native text, with or without the leading separator):
// "*" matches any run of characters within one part of the path, "?" one character, and a part
// "**" any number of whole parts (none included). A pattern chooses the entry it matches and,
// when it matches a folder of an entry's path, every entry below that folder: "docs" chooses
// "\docs\a.txt"; "*.txt" the .txt files at the root; "**\*.txt" every .txt file.
//
// The window chooses entries by their exact names, compared exactly, so that two entries of a ZIP
// archive whose names differ in letter case or only in characters outside Windows-1251 stay two;
// the command line by patterns, with patterns to exclude (-x). A selection that chooses nothing by
// name or pattern includes every entry not excluded.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace cli {

// One compiled pattern.
class TNamePattern {
 public:
  // The pattern as typed, native text; an empty pattern matches every entry.
  explicit TNamePattern(const std::string& typed);

  // True when the pattern matches the entry name (native text) or one of its folders.
  bool Matches(const std::string& nativeName) const;
  const std::string& Typed() const { return typed_; }

 private:
  std::string typed_;                  // as the user typed it
  std::vector<std::u32string> parts_;  // its parts, as code points, case folded
};

class TEntrySelection {
 public:
  TEntrySelection() = default;
  // The entries of exactly these names (native text).
  TEntrySelection(const std::vector<std::string>& names) : names_(names.begin(), names.end()) {}
  // The entries the typed patterns match (every entry for none) except those excluded matches.
  TEntrySelection(const std::vector<std::string>& patterns, const std::vector<std::string>& excluded);

  // True when the entry (its name in native text, as the archive's listing gives it in every
  // format) is chosen by name or pattern and not excluded: whether it is to be removed when the
  // selection says what to delete. Notes which patterns were met.
  bool Lists(const std::string& nativeName) const;
  // True when the entry is selected: chosen, or nothing was chosen, and not excluded.
  bool Includes(const std::string& nativeName) const;
  // The patterns (as typed) that no name asked about so far matched.
  std::vector<std::string> Unmatched() const;

 private:
  bool Chooses(const std::string& nativeName) const;
  bool Excludes(const std::string& name) const;

  // Exact names chosen, native text: a set, as the window may choose thousands of entries.
  std::unordered_set<std::string> names_;
  std::vector<TNamePattern> patterns_;  // patterns that choose
  std::vector<TNamePattern> excluded_;  // patterns that exclude
  // Per pattern: it has matched an entry. The selection is asked from one thread at a time.
  mutable std::vector<bool> met_;
};

// The line that names a pattern that matched nothing in the archive.
std::string UnmatchedMessage(const std::string& typed, const std::string& archive);

}  // namespace cli
