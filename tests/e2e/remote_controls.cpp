// See remote_controls.h.
#include "tests/e2e/remote_controls.h"

#include <commctrl.h>

#include "rtl/exception.h"

using namespace rtl;

namespace {

// The text buffer's size in characters; the control counts the terminator in it, so at most 1023
// characters of a longer text come back.
constexpr int kLongestText = 1024;  // characters read of one text
constexpr UINT kSendTimeoutMs = 5000;

// Sends with a timeout and SMTO_ABORTIFHUNG, so a hung or busy program cannot block the test for
// more than five seconds. When the send fails or times out, the result stays 0.
LRESULT SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
  return static_cast<LRESULT>(result);
}

}  // namespace

// Opens the window's process only for memory operations and lends a committed read-write block in
// it. Failing either step throws, so a constructed object always holds a block.
RemoteMemory::RemoteMemory(HWND window, size_t size) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  process_.Reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
  if (!process_) throw Exception("Cannot open the window's process");
  block_ = VirtualAllocEx(process_.Get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (block_ == nullptr) throw Exception("Cannot lend memory in the window's process");
}

// MEM_RELEASE takes size 0 and frees the whole block that VirtualAllocEx reserved.
RemoteMemory::~RemoteMemory() { VirtualFreeEx(process_.Get(), block_, 0, MEM_RELEASE); }

// Copies size bytes into the lent block, offset bytes in.
void RemoteMemory::Write(const void* data, size_t size, size_t offset) {
  WriteProcessMemory(process_.Get(), At(offset), data, size, nullptr);
}

void RemoteMemory::Read(void* data, size_t size, size_t offset) const {
  ReadProcessMemory(process_.Get(), At(offset), data, size, nullptr);
}

int ListViewCount(HWND list) { return static_cast<int>(SendWithin(list, LVM_GETITEMCOUNT, 0, 0)); }

// The block holds the LVITEMW at offset 0 and the text buffer right after it. pszText must be the
// buffer's address in the other process, because the control writes there. The returned length has
// no terminator: for "note.txt" it is 8, and 16 bytes are read from offset sizeof request.
std::wstring ListViewText(HWND list, int item, int column) {
  RemoteMemory memory(list, sizeof(LVITEMW) + kLongestText * sizeof(wchar_t));
  LVITEMW request{};
  request.iSubItem = column;
  request.pszText = static_cast<wchar_t*>(memory.At(sizeof request));
  request.cchTextMax = kLongestText;
  memory.Write(&request, sizeof request);
  const auto length = static_cast<size_t>(SendWithin(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(memory.At())));
  std::wstring text(length, L'\0');
  memory.Read(text.data(), length * sizeof(wchar_t), sizeof request);
  return text;
}

std::vector<std::vector<std::wstring>> ListViewRows(HWND list, int columns) {
  std::vector<std::vector<std::wstring>> rows;
  // The count is asked again on each pass, so rows added meanwhile are read too.
  for (int item = 0; item < ListViewCount(list); ++item) {
    std::vector<std::wstring> row;
    for (int column = 0; column < columns; ++column) row.push_back(ListViewText(list, item, column));
    rows.push_back(row);
  }
  return rows;
}

// Starting from -1 searches from the first item. Each call continues after the item it is given,
// until the control answers -1.
std::vector<int> ListViewSelection(HWND list) {
  std::vector<int> items;
  int item = -1;
  while ((item = static_cast<int>(SendWithin(list, LVM_GETNEXTITEM, item, LVNI_SELECTED))) >= 0) items.push_back(item);
  return items;
}

// The item comes in wParam, so iItem stays unset. Clearing also drops the focus, because stateMask
// names both bits.
void SetListViewSelected(HWND list, int item, bool selected) {
  RemoteMemory memory(list, sizeof(LVITEMW));
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
  memory.Write(&state, sizeof state);
  SendWithin(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(memory.At()));
}

int ListViewImage(HWND list, int item) {
  RemoteMemory memory(list, sizeof(LVITEMW));
  LVITEMW request{};
  request.mask = LVIF_IMAGE;
  request.iItem = item;
  // Preset to -1 and written over only when the control fills the item in.
  request.iImage = -1;
  memory.Write(&request, sizeof request);
  SendWithin(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(memory.At()));
  memory.Read(&request, sizeof request);
  return request.iImage;
}

// Only the format is asked for. The control fills fmt in the lent copy, which is then read back.
int HeaderItemFormat(HWND header, int column) {
  RemoteMemory memory(header, sizeof(HDITEMW));
  HDITEMW request{};
  request.mask = HDI_FORMAT;
  memory.Write(&request, sizeof request);
  SendWithin(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(memory.At()));
  memory.Read(&request, sizeof request);
  return request.fmt;
}

// The control writes the rectangle straight into the lent block, so nothing is written first.
RECT HeaderItemRect(HWND header, int column) {
  RemoteMemory memory(header, sizeof(RECT));
  SendWithin(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(memory.At()));
  RECT rect{};
  memory.Read(&rect, sizeof rect);
  return rect;
}

std::wstring StatusBarText(HWND bar, int panel) {
  // The length is in the low word of the answer; the high word carries the panel's drawing type.
  // One more character is lent for the terminator: a length of 5 lends 12 bytes.
  const auto length = static_cast<size_t>(LOWORD(SendWithin(bar, SB_GETTEXTLENGTHW, panel, 0)));
  RemoteMemory memory(bar, (length + 1) * sizeof(wchar_t));
  SendWithin(bar, SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(memory.At()));
  std::wstring text(length, L'\0');
  memory.Read(text.data(), length * sizeof(wchar_t));
  return text;
}
