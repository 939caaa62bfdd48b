// TRichEdit: the system's rich-text view (riched20), here read-only with a vertical scroll bar
// and word wrap. LoadFromStream reads rich text, falling back to plain text when the data is not
// rich text; when neither can be read it raises "Failed to Load Stream". OnEnter fires once the
// view has received the keyboard focus and finished the input that gave it (a click is then fully
// handled), so that a handler may pass the focus on; losing the focus the view repaints itself at
// once, so that no image of its caret stays behind. A read-only view keeps its selection when
// dialog navigation gives it the focus (an edit box would have all its text selected).
#pragma once

#include "rtl/stream.h"
#include "vcl/form.h"
#include "vcl/win_control.h"
#include "win/unique_handle.h"

namespace vcl {

struct TRichEditProps {
  int Id = 0;
  TBounds Bounds;
  const char* Text = "";
  int TabOrder = kNoTabOrder;
  bool ReadOnly = false;
  TAlign Align = TAlign::alNone;
};

class TRichEdit : public TWinControl {
 public:
  TRichEdit(TWinControl& parent, const TRichEditProps& props);
  // The view's window goes before the library that holds its class.
  ~TRichEdit() override { DestroyHandle(); }

  TControlEvent OnEnter;

  // Replaces the content with the document read from the stream's position on.
  void LoadFromStream(rtl::TStream& stream);
  // Replaces the content with the stream's bytes from its position on as plain text, even when
  // they look like rich text.
  void LoadTextFromStream(rtl::TStream& stream);
  // The content as plain text.
  std::string Text() const { return Caption(); }

  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // Streams the data in the given format; true when the view read it without error.
  bool StreamIn(rtl::TStream& stream, UINT format);

  win::TLibraryHandle library_;  // the library that holds the rich-text view's class
  bool readOnly_;           // the text cannot be changed
};

}  // namespace vcl
