// THelpForm: the help view: the installed help text (Help\Vellamix.hlp beside the program, plain
// text, whose tables are laid out in columns of characters) in a read-only view of its own, in a
// fixed-pitch font, which stays open beside the archiver window.
#pragma once

#include <string>

#include "vcl/form.h"
#include "vcl/rich_edit.h"
#include "win/unique_handle.h"

namespace window {

class THelpForm : public TForm {
  // Made before the view and released after it.
  TFontHandle font_;  // fixed-pitch, so that the text's columns line up

 public:
  THelpForm();

  TRichEdit reText;

  // Shows the text of the help file from its first line; a missing or unreadable file raises,
  // naming it.
  void LoadFile(const std::string& path);
};

// The installed help file: Help\Vellamix.hlp in the program's folder.
std::string HelpFilePath();

}  // namespace window
