// THelpForm: the help view: the installed help (Help\Vellamix.hlp beside the program, with its
// contents Help\Vellamix.cnt) as a contents list of headings and topics beside the text of the
// topic chosen, without the files' markup (help_topics.h). The text is read-only, in a
// fixed-pitch font, since the topics lay out their tables in columns of characters. A heading
// shows the first topic below it. Without the contents file every topic is listed in the help
// file's order. The view stays open beside the archiver window.
#pragma once

#include <string>
#include <vector>

#include "product/vellamix/window/help_topics.h"
#include "vcl/form.h"
#include "vcl/list_view.h"
#include "vcl/rich_edit.h"
#include "win/unique_handle.h"

namespace window {

class THelpForm : public vcl::TForm {
  // Made before the view and released after it.
  win::TFontHandle font_;  // fixed-pitch, so that the text's columns line up

 public:
  THelpForm();

  vcl::TListView lvTopics;
  vcl::TRichEdit reText;

  // Reads the help file at path and the contents file beside it and shows the first topic; a
  // missing or unreadable help file raises, naming it.
  void LoadFile(const std::string& path);

  void lvTopicsSelectionChange();
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // Shows the text of the contents line's topic (a heading's: the first topic after it).
  void ShowItem(int item);
  // Puts the contents list at the left and the text beside it, over the whole client area.
  void PlaceControls();

  std::vector<THelpTopic> topics_;           // the help file's topics
  std::vector<THelpContentsItem> contents_;  // the list's lines
};

// The installed help file: Help\Vellamix.hlp in the program's folder.
std::string HelpFilePath();

}  // namespace window
