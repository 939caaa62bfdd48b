// See help_form.h.
#include "product/vellamix/window/help_form.h"

#include <windows.h>
#include <richedit.h>

#include <algorithm>

#include "facts/product_facts.h"
#include "product/cli/read_only_file.h"
#include "product/vellamix/window/help_form_layout.h"
#include "rtl/cp1251.h"
#include "rtl/exception.h"
#include "rtl/stream.h"
#include "win/wide_text.h"

using namespace vcl;
using namespace rtl;
using namespace win;

namespace window {

std::string HelpFilePath() {
  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::string folder = WideToUtf8(program);
  folder.erase(folder.find_last_of('\\') + 1);
  return folder + kHelpFolder + "\\" + kHelpFileName;
}

namespace {

constexpr wchar_t kTextFontName[] = L"Courier New";
constexpr int kTextFontHeight = -12;
// The contents list's width and the gap between it and the text, design pixels.
constexpr int kContentsWidth = 180;
constexpr int kGap = 4;
// How much a line of the second level is indented in the list.
constexpr char kIndent[] = "    ";

// The text's font at the form's DPI.
HFONT TextFont(const vcl::TDpiScale& scale) {
  return CreateFontW(scale(kTextFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, kTextFontName);
}

// The whole file, or nothing when it cannot be read.
std::string FileText(const std::string& path) {
  if (GetFileAttributesW(Utf8ToWide(path).c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  TMemoryStream data;
  const cli::TReadOnlyFile file(path);  // opened by its whole name (UTF-8)
  cli::TFileView source(file);
  data.LoadFromStream(source);
  return std::string(reinterpret_cast<const char*>(data.Memory()), static_cast<size_t>(data.Size()));
}

}  // namespace

THelpForm::THelpForm()
    : TForm("THelpForm", kHelpFormLayout.Form),
      font_(TextFont(Scale())),
      lvTopics(*this, kHelpFormLayout.lvTopics),
      reText(*this, kHelpFormLayout.reText) {
  OnClose = [this] { Close(); };  // hides the view; the archiver window shows it again
  OnScaleChange = [this] {
    font_.Reset(TextFont(Scale()));
    SendMessageW(reText.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
  };
  SendMessageW(reText.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  // The topics' lines are laid out in columns: they are not wrapped.
  SendMessageW(reText.Handle(), EM_SETTARGETDEVICE, 0, 1);
  lvTopics.OnGetItemText = [this](int item, int) {
    if (item < 0 || item >= static_cast<int>(contents_.size())) return std::string();
    const THelpContentsItem& line = contents_[item];
    // The help is installed in Windows-1251; the list shows the window's text (UTF-8). The topics'
    // text is streamed into the view as the system's text, which is that code page.
    return (line.Level > 1 ? std::string(kIndent) : std::string()) + Cp1251ToUtf8(line.Title);
  };
  lvTopics.OnSelectionChange = [this] { lvTopicsSelectionChange(); };
  PlaceControls();
}

void THelpForm::LoadFile(const std::string& path) {
  if (GetFileAttributesW(Utf8ToWide(path).c_str()) == INVALID_FILE_ATTRIBUTES)
    throw Exception("Файл справки «" + path + "» не найден. Установите справку программой установки Vellamix.");
  topics_ = ReadHelpTopics(FileText(path));
  contents_ = ReadHelpContents(FileText(path.substr(0, path.find_last_of('\\') + 1) + kHelpContentsFileName));
  if (contents_.empty())
    for (const THelpTopic& topic : topics_) contents_.push_back({.Level = 1, .Title = topic.Title, .Topic = topic.Name});
  lvTopics.SetItemCount(static_cast<int>(contents_.size()));
  if (!contents_.empty()) {
    lvTopics.SetSelected(0, true);
    lvTopics.SetFocusedItem(0);
  }
  ShowItem(0);
}

void THelpForm::lvTopicsSelectionChange() {
  // One line chosen; of several (Ctrl with a click), the one with the focus.
  const std::vector<int> selected = lvTopics.SelectedItems();
  const int focused = lvTopics.FocusedItem();
  if (selected.size() == 1) {
    ShowItem(selected.front());
  } else if (std::find(selected.begin(), selected.end(), focused) != selected.end()) {
    ShowItem(focused);
  }
}

void THelpForm::ShowItem(int item) {
  const THelpTopic* shown = nullptr;
  for (int line = item; line >= 0 && line < static_cast<int>(contents_.size()) && shown == nullptr; ++line) {
    if (contents_[line].Topic.empty()) continue;
    for (const THelpTopic& topic : topics_)
      if (topic.Name == contents_[line].Topic) shown = &topic;
    if (line != item && shown == nullptr) break;  // a heading whose first topic is missing
  }
  const std::string text = shown == nullptr ? std::string() : shown->Title + "\r\n\r\n" + shown->Text;
  TMemoryStream stream;
  if (!text.empty()) stream.Write(text.data(), static_cast<int32_t>(text.size()));
  stream.SetPosition(0);
  reText.LoadTextFromStream(stream);
  SendMessageW(reText.Handle(), EM_SETSEL, 0, 0);
  SendMessageW(reText.Handle(), EM_SCROLLCARET, 0, 0);
}

void THelpForm::PlaceControls() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int height = client.bottom - client.top;
  const int contentsWidth = Scale()(kContentsWidth);
  const int gap = Scale()(kGap);
  lvTopics.SetBounds({0, 0, contentsWidth, height});
  reText.SetBounds({contentsWidth + gap, 0, std::max(0, static_cast<int>(client.right) - contentsWidth - gap), height});
}

bool THelpForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const bool handled = TForm::HandleMessage(message, wParam, lParam, result);
  if (message == WM_SIZE) PlaceControls();
  return handled;
}

}  // namespace window
