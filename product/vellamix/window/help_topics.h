// The installed help as topics. The help file is plain text: a title, then topics, each starting
// with a line "[NAME] TITLE" underlined with dashes; the contents file lists the contents as lines
// "LEVEL TITLE" (a heading) or "LEVEL TITLE=NAME" (a topic), after lines of its own that start with
// ':'. Reading them gives each topic's text without its heading line and underline, and the
// contents' headings and topics in order, so that the help view shows them without that markup.
#pragma once

#include <string>
#include <vector>

namespace window {

// One topic of the help file.
struct THelpTopic {
  std::string Name;   // the name the contents refer to it by
  std::string Title;  // its heading
  std::string Text;   // its lines, CR LF between them, without the heading and blank lines around
};

// One line of the contents.
struct THelpContentsItem {
  int Level = 1;       // 1 for the top, 2 below it
  std::string Title;   // as listed
  std::string Topic;   // the topic's name; "" for a heading
};

// The topics of the help file's text, in order (CR LF or LF line ends).
std::vector<THelpTopic> ReadHelpTopics(const std::string& text);

// The contents file's lines, in order; lines that are neither are left out.
std::vector<THelpContentsItem> ReadHelpContents(const std::string& text);

}  // namespace window
