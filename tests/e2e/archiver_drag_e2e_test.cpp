// End-to-end test of dragging entries out of the archiver window: the mouse presses on a folder of
// the list in the real Vellamix.exe, drags it onto a window of this test (another program, as
// Explorer is) whose drop target takes dropped-file lists, and lets go there; the target gets the
// folder with the entries' exact bytes below it, and the window's temporary files go with the
// window. It drives the program as ArchiverScenario describes, with mouse input (SendInput).
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/archiver_scenario.h"
#include "tests/e2e/remote_controls.h"
#include "tests/support/win/ansi_text.h"
#include "tests/support/win/read_back.h"
#include "win/com_object.h"
#include "win/com_ptr.h"
#include "win/ole_session.h"
#include "win/unique_handle.h"

using namespace win;

namespace {

using win_test::Ansi;
using win_test::Wide;

// A drop target that takes dropped-file lists, as Explorer's do, and keeps the paths dropped.
class FileListTarget final : public TComObject<IDropTarget> {
 public:
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    accepts_ = data->QueryGetData(&format) == S_OK;
    *effect = accepts_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect = accepts_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) == S_OK) {
      const auto drop = static_cast<HDROP>(medium.hGlobal);
      const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT index = 0; index < count; ++index) {
        std::wstring path(DragQueryFileW(drop, index, nullptr, 0), L'\0');
        DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size() + 1));
        Dropped.push_back(path);
      }
      ReleaseStgMedium(&medium);
    }
    ++Drops;
    *effect = Dropped.empty() ? DROPEFFECT_NONE : DROPEFFECT_COPY;
    return S_OK;
  }

  std::atomic<int> Drops{0};          // Drop calls
  std::vector<std::wstring> Dropped;  // the paths of the drops

 private:
  bool accepts_ = false;  // the data entered offers a dropped-file list
};

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

void SendMouse(DWORD flags, POINT at = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if ((flags & MOUSEEVENTF_ABSOLUTE) != 0) {
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  SendInput(1, &input, sizeof input);
}

// Moves the mouse from one point to another in steps, as a hand does.
void MoveMouse(POINT from, POINT to, int steps) {
  for (int step = 1; step <= steps; ++step) {
    Sleep(40);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
              {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
  }
}

// The drag folders the window made below its work folders (Vellamix.PROCESS\dragN).
std::vector<std::string> DragFolders() {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH + 1, temp);
  std::vector<std::string> folders;
  WIN32_FIND_DATAA work;
  TFindHandle works(FindFirstFileA((std::string(temp) + "Vellamix.*").c_str(), &work));
  if (!works) return folders;
  do {
    const std::string below = std::string(temp) + work.cFileName + "\\";
    WIN32_FIND_DATAA drag;
    TFindHandle drags(FindFirstFileA((below + "drag*").c_str(), &drag));
    if (!drags) continue;
    do {
      folders.push_back(below + drag.cFileName);
    } while (FindNextFileA(drags.Get(), &drag));
  } while (FindNextFileA(works.Get(), &work));
  return folders;
}

class ArchiverDrag : public ArchiverScenario {};

TEST_F(ArchiverDrag, AFolderDraggedOutOfTheListOntoAnotherProgramsWindowReachesItWithItsFiles) {
  const std::string archive = kWork + "Архив.vma";
  PackSample(archive);
  StartArchiver(L"\"" + Wide(archive) + L"\"");
  WaitWindow();
  ASSERT_TRUE(WaitFor([&] { return ListViewCount(EntryList()) == 1; }));  // the folder Документы
  SetWindowPos(window_, nullptr, 20, 20, 600, 500, SWP_NOZORDER);

  // The other program's window, to the right of the archiver's, takes dropped files.
  const TOleSession ole;
  WNDCLASSW type{};
  type.lpfnWndProc = PlainWindowProc;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = L"DropHereWindow";
  RegisterClassW(&type);
  const RECT targetPlace{760, 200, 1060, 500};
  const TWindowHandle targetWindow(CreateWindowExW(WS_EX_TOPMOST, L"DropHereWindow", L"", WS_POPUP | WS_VISIBLE,
                                                   targetPlace.left, targetPlace.top, 300, 300, nullptr, nullptr,
                                                   GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(targetWindow);
  TComPtr<IDropTarget> target;
  *target.Put() = new FileListTarget;
  auto& recorded = static_cast<FileListTarget&>(*target.Get());
  ASSERT_EQ(RegisterDragDrop(targetWindow.Get(), target.Get()), S_OK);

  // The folder's row, on the screen.
  RemoteMemory memory(EntryList(), sizeof(RECT));
  RECT row{LVIR_LABEL, 0, 0, 0};
  memory.Write(&row, sizeof row);
  ASSERT_TRUE(SendMessageW(EntryList(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(memory.At())));
  memory.Read(&row, sizeof row);
  POINT start{row.left + 20, (row.top + row.bottom) / 2};
  ClientToScreen(EntryList(), &start);
  const POINT drop{(targetPlace.left + targetPlace.right) / 2, (targetPlace.top + targetPlace.bottom) / 2};
  SetForegroundWindow(window_);
  SetCursorPos(start.x, start.y);
  Sleep(300);

  // The hand: presses, drags past the list's threshold, waits for the window to have extracted the
  // folder, carries it over the target and lets go there. This thread meanwhile answers the drop
  // target's calls.
  std::thread hand([&] {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(200);
    MoveMouse(start, {start.x + 30, start.y + 10}, 6);
    WaitFor([] { return !DragFolders().empty(); });
    Sleep(1500);  // the extraction done, the drag under way
    MoveMouse({start.x + 30, start.y + 10}, drop, 12);
    Sleep(600);
    SendMouse(MOUSEEVENTF_LEFTUP);
  });
  const ULONGLONG deadline = GetTickCount64() + 30000;
  while (recorded.Drops == 0 && GetTickCount64() < deadline) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
  hand.join();

  ASSERT_EQ(recorded.Drops, 1) << "no drop reached the target";
  ASSERT_EQ(recorded.Dropped.size(), 1u);
  const std::string folder = Ansi(recorded.Dropped[0]);
  EXPECT_EQ(folder.substr(folder.find_last_of('\\')), "\\Документы");
  for (const SampleFile& file : SampleFiles())
    EXPECT_TRUE(win_test::FileText(folder + "\\" + file.relative) == file.data) << file.relative;

  const std::vector<std::string> drags = DragFolders();
  ASSERT_FALSE(drags.empty());
  // The window ends; meanwhile this thread goes on answering the calls that release the drop
  // target's references held in the window's process (a drop target's program keeps its message
  // loop running, as Explorer does).
  const TKernelHandle program(OpenProcess(SYNCHRONIZE, FALSE, archiver_->ProcessId()));
  ASSERT_TRUE(program);
  PostMessageW(window_, WM_CLOSE, 0, 0);
  const ULONGLONG closing = GetTickCount64() + 30000;
  const HANDLE waited[] = {program.Get()};
  while (MsgWaitForMultipleObjects(1, waited, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0 &&
         GetTickCount64() < closing) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  CloseWindowAndExpectExit();  // its exit code
  for (const std::string& drag : drags) EXPECT_FALSE(win_test::FilePresent(drag)) << drag;
  RevokeDragDrop(targetWindow.Get());
}

}  // namespace
