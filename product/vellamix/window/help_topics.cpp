// See help_topics.h.
#include "product/vellamix/window/help_topics.h"

#include <algorithm>

namespace window {

namespace {

// The text's lines, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  // Splits on LF and drops one CR before it, so CR LF and LF files give the same lines. For
  // example, "a\r\n\r\nb\n" gives "a", "", "b": a final line end adds no empty line. Empty text
  // gives none.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool IsUnderline(const std::string& line) {
  // At least one character, all dashes.
  return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c == '-'; });
}

bool IsBlank(const std::string& line) {
  // An empty line counts as blank.
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// A topic's heading "[NAME] TITLE" (followed by its underline): its name and title.
bool IsHeading(const std::vector<std::string>& lines, size_t at, std::string& name, std::string& title) {
  const std::string& line = lines[at];
  // Needs the next line as an underline, so a bracketed line at the very end of the file is body
  // text.
  if (line.size() < 3 || line[0] != '[' || at + 1 >= lines.size() || !IsUnderline(lines[at + 1])) return false;
  const size_t close = line.find("] ");
  // close < 2 rejects an empty name such as "[] X". For example, "[SAVE] Saving files" gives name
  // "SAVE" and title "Saving files".
  if (close == std::string::npos || close < 2) return false;
  name = line.substr(1, close - 1);
  title = line.substr(close + 2);
  return true;
}

}  // namespace

std::vector<THelpTopic> ReadHelpTopics(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  std::vector<THelpTopic> topics;
  std::vector<std::string> body;
  // Attaches the collected body to the latest topic, trimmed of blank lines at both ends and
  // joined with CR LF.
  const auto finish = [&] {
    if (topics.empty()) {
      body.clear();  // the file's title and introduction, before the first topic
      return;
    }
    while (!body.empty() && IsBlank(body.back())) body.pop_back();
    size_t first = 0;
    while (first < body.size() && IsBlank(body[first])) ++first;
    for (size_t line = first; line < body.size(); ++line) topics.back().Text += (line > first ? "\r\n" : "") + body[line];
    body.clear();
  };
  for (size_t at = 0; at < lines.size(); ++at) {
    std::string name;
    std::string title;
    if (IsHeading(lines, at, name, title)) {
      // Closes the previous topic before the new one begins, so each topic gets only the lines
      // after its own heading.
      finish();
      topics.push_back({.Name = name, .Title = title});
      // Skips the underline so it never becomes body text.
      ++at;  // the underline
      continue;
    }
    body.push_back(lines[at]);
  }
  // The last topic has no heading after it to close it.
  finish();
  return topics;
}

std::vector<THelpContentsItem> ReadHelpContents(const std::string& text) {
  std::vector<THelpContentsItem> items;
  for (const std::string& line : Lines(text)) {
    // Only "D TITLE" lines with D from 1 to 9 are kept, so the file's ':' lines and blank lines
    // are skipped.
    if (line.size() < 3 || line[0] < '1' || line[0] > '9' || line[1] != ' ') continue;
    THelpContentsItem item{.Level = line[0] - '0', .Title = line.substr(2)};
    // The last '=' splits the line, so a title may contain '='. For example, "2 Saving=SAVE" gives
    // Level 2, Title "Saving", Topic "SAVE".
    const size_t equals = item.Title.rfind('=');
    if (equals != std::string::npos) {
      item.Topic = item.Title.substr(equals + 1);
      item.Title.erase(equals);
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace window
