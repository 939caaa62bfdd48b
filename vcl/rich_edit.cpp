// See rich_edit.h. The view pulls the document through a callback that reads the stream; an
// error raised by the stream inside the callback is kept and raised again after the view returns,
// so that no exception crosses the callback.
#include "vcl/rich_edit.h"

#include <richedit.h>

#include <exception>

#include "rtl/exception.h"

namespace vcl {

using namespace rtl;

namespace {

// What the stream-in callback works with.
struct TStreamInState {
  TStream* stream;           // the source
  std::exception_ptr error;  // the error the stream raised, if any
};

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* read) {
  auto& state = *reinterpret_cast<TStreamInState*>(cookie);
  try {
    *read = state.stream->Read(buffer, count);
    return 0;
  } catch (...) {
    state.error = std::current_exception();
    *read = 0;
    return 1;
  }
}

// Posted to the view when it receives the focus; OnEnter fires when it arrives.
constexpr UINT kEnteredMessage = WM_APP + 1;

}  // namespace

TRichEdit::TRichEdit(TWinControl& parent, const TRichEditProps& props)
    : TWinControl(&parent, props.TabOrder), library_(LoadLibraryW(L"riched20.dll")), readOnly_(props.ReadOnly) {
  if (!library_) throw Exception("Failed to load riched20.dll");
  DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;
  if (props.ReadOnly) style |= ES_READONLY;
  CreateChildWindow({.ClassName = "RichEdit20W",
                     .Style = style,
                     .ExStyle = WS_EX_CLIENTEDGE,
                     .Bounds = props.Bounds,
                     .Caption = props.Text,
                     .Id = props.Id,
                     .Align = props.Align});
  SendMessageW(Handle(), EM_SETTARGETDEVICE, 0, 0);  // wrap at the window's width
}

void TRichEdit::LoadFromStream(TStream& stream) {
  const int64_t start = stream.Position();
  if (StreamIn(stream, SF_RTF)) return;
  stream.SetPosition(start);
  if (!StreamIn(stream, SF_TEXT)) throw Exception("Failed to Load Stream");
}

void TRichEdit::LoadTextFromStream(TStream& stream) {
  if (!StreamIn(stream, SF_TEXT)) throw Exception("Failed to Load Stream");
}

bool TRichEdit::StreamIn(TStream& stream, UINT format) {
  TStreamInState state{&stream, nullptr};
  EDITSTREAM editStream{reinterpret_cast<DWORD_PTR>(&state), 0, ReadStream};
  SendMessageW(Handle(), EM_STREAMIN, format, reinterpret_cast<LPARAM>(&editStream));
  if (state.error) std::rethrow_exception(state.error);
  return editStream.dwError == 0;
}

bool TRichEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_GETDLGCODE && readOnly_) {
    result = DefaultHandler(message, wParam, lParam) & ~DLGC_HASSETSEL;
    return true;
  }
  if (message == WM_SETFOCUS) PostMessageW(Handle(), kEnteredMessage, 0, 0);
  if (message == WM_KILLFOCUS) {
    result = DefaultHandler(message, wParam, lParam);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return true;
  }
  if (message != kEnteredMessage) return TWinControl::HandleMessage(message, wParam, lParam, result);
  if (GetFocus() == Handle() && OnEnter) OnEnter();
  result = 0;
  return true;
}

}  // namespace vcl
