// TViewForm: the window's own text view of an entry (F3): the entry's bytes as Windows-1251 text
// in a read-only view with a fixed-pitch font, whatever they hold (rich text is shown as its
// characters, a NUL byte as a space). It stays open beside the archiver window; another entry
// viewed takes its place.
#pragma once

#include <string>

#include "vcl/form.h"
#include "vcl/rich_edit.h"
#include "win/unique_handle.h"

namespace window {

class TViewForm : public vcl::TForm {
  // Made before the view and released after it.
  win::TFontHandle font_;  // fixed-pitch, so that columns of characters line up

 public:
  TViewForm();

  vcl::TRichEdit reText;

  // Shows data from its first line, the caption naming the entry.
  void ShowEntry(const std::string& name, std::string data);
};

}  // namespace window
