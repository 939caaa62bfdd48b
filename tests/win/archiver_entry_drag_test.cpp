// Dragging entries out of the archiver window, through the real OLE of the system: the items a
// drag hands out keep their folders relative to the folder shown; the data object offers the
// dropped-file list and the copy effect only, and its list names the extracted files and folders,
// holding the entries' exact bytes; the drop source drops on the left button let go and cancels on
// Esc or the right button; and a drag driven by mouse and keyboard input from a window of this
// test onto another one with a registered drop target hands the target the files (or nothing, when
// cancelled).
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "product/vellamix/window/archive_work.h"
#include "product/vellamix/window/data_object.h"
#include "product/vellamix/window/drop_source.h"
#include "product/vellamix/window/entry_drag.h"
#include "product/vellamix/window/entry_open_files.h"
#include "product/vellamix/window/job_progress.h"
#include "tests/support/win/utf8_files.h"
#include "tests/support/win/scratch_folder.h"
#include "win/com_object.h"
#include "win/ole_session.h"
#include "win/unique_handle.h"
#include "win/wide_text.h"

using namespace window;
using namespace win;

namespace {

// A storage medium given by GetData, released with the holder.
struct TMedium {
  STGMEDIUM Medium{};  // as GetData filled it in (TYMED_NULL before)
  TMedium() = default;
  TMedium(const TMedium&) = delete;
  TMedium& operator=(const TMedium&) = delete;
  ~TMedium() { ReleaseStgMedium(&Medium); }
};

FORMATETC Format(CLIPFORMAT format, DWORD tymed = TYMED_HGLOBAL) {
  return {format, nullptr, DVASPECT_CONTENT, -1, tymed};
}

CLIPFORMAT PreferredEffect() { return static_cast<CLIPFORMAT>(RegisterClipboardFormat(CFSTR_PREFERREDDROPEFFECT)); }

// The paths of a dropped-file list, as a drop target reads them.
std::vector<std::wstring> DroppedPaths(HDROP drop) {
  std::vector<std::wstring> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT index = 0; index < count; ++index) {
    std::wstring path(DragQueryFileW(drop, index, nullptr, 0), L'\0');
    DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size() + 1));
    paths.push_back(path);
  }
  return paths;
}

// The dropped-file list the data object gives, read as a drop target reads it.
std::vector<std::wstring> FilesOf(IDataObject& data) {
  FORMATETC format = Format(CF_HDROP);
  TMedium medium;
  if (data.GetData(&format, &medium.Medium) != S_OK || medium.Medium.tymed != TYMED_HGLOBAL) return {};
  return DroppedPaths(static_cast<HDROP>(medium.Medium.hGlobal));
}

std::string Narrow(const std::wstring& path) { return WideToUtf8(path); }

// The files of the archive, below the folder "tree": every byte value, a text, a larger binary
// file two folders down, under Cyrillic names.
struct TSample {
  const char* Relative;  // below tree
  std::string Data;
};
const std::vector<TSample>& Samples() {
  static const std::vector<TSample> samples = [] {
    std::string bytes;
    for (int round = 0; round < 4; ++round)
      for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    std::string large;
    uint32_t state = 12345;
    for (int index = 0; index < 70000; ++index) {
      state = state * 1103515245u + 12345u;
      large += static_cast<char>(index % 7 == 0 ? state >> 24 : 'a' + index % 5);
    }
    return std::vector<TSample>{{"байты.bin", bytes},
                                {"Документы\\заметка.txt", "Заметка на полях.\r\n"},
                                {"Документы\\глубже\\большой.dat", large}};
  }();
  return samples;
}

// An archive of the samples made by the command line's packing (as the a verb adds a folder).
std::string PackSamples(const win_test::ScratchFolder& scratch) {
  const std::string tree = scratch.Path() + "src\\tree";
  win_test::utf8::MakeFolder(scratch.Path() + "src");
  win_test::utf8::MakeFolder(tree);
  win_test::utf8::MakeFolder(tree + "\\Документы");
  win_test::utf8::MakeFolder(tree + "\\Документы\\глубже");
  for (const TSample& sample : Samples()) win_test::utf8::WriteFileText(tree + "\\" + sample.Relative, sample.Data);
  const std::string archive = scratch.Path() + "samples.vma";
  CreateArchive(archive);
  TJobProgress nobody(nullptr);
  AddToArchive(archive, {tree}, 0, 5, nobody);
  return archive;
}

// The entries' names of the samples, as the archive holds them.
std::vector<std::string> SampleNames() {
  std::vector<std::string> names;
  for (const TSample& sample : Samples()) names.push_back("\\tree\\" + std::string(sample.Relative));
  return names;
}

// Extracts every sample for a drag from the folder "tree".
TDragExtraction ExtractSamples(const std::string& archive) {
  TJobProgress nobody(nullptr);
  return ExtractForDrag(archive, 0, SampleNames(), "tree", nobody);
}

// Checks that the files handed out hold the samples: the file byte for byte, the folder with its
// files below it.
void ExpectSamplesIn(const std::vector<std::wstring>& paths, const std::string& dragFolder) {
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(Narrow(paths[0]), dragFolder + "\\tree\\байты.bin");
  EXPECT_EQ(Narrow(paths[1]), dragFolder + "\\tree\\Документы");
  EXPECT_EQ(GetFileAttributesW(paths[1].c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  for (const TSample& sample : Samples()) {
    const std::string file = dragFolder + "\\tree\\" + sample.Relative;
    ASSERT_TRUE(win_test::utf8::FilePresent(file)) << file;
    EXPECT_TRUE(win_test::utf8::FileText(file) == sample.Data) << file;
  }
}

// The folder the drag extracted into: the handed-out file's folder, one level up.
std::string DragFolderOf(const std::wstring& item) {
  const std::string path = Narrow(item);
  const std::string tree = path.substr(0, path.find_last_of('\\'));
  return tree.substr(0, tree.find_last_of('\\'));
}

TEST(EntryDrag, TheItemsKeepTheirFoldersRelativeToTheFolderShownOnceEach) {
  struct Case {
    const char* shown;
    std::vector<std::string> names;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"", {"\\a.txt", "\\d\\x.txt", "\\d\\y\\z.txt"}, {"F\\a.txt", "F\\d"}},
      {"d", {"\\d\\x.txt", "\\d\\y\\z.txt", "\\d\\y\\w.txt"}, {"F\\d\\x.txt", "F\\d\\y"}},
      {"d\\y", {"\\d\\y\\z.txt", "\\d\\yy.txt", "\\e\\y\\q.txt"}, {"F\\d\\y\\z.txt"}},  // not below it: left out
      {"Папка", {"\\Папка\\пустая", "\\Папка\\файл.txt"}, {"F\\Папка\\пустая", "F\\Папка\\файл.txt"}},
  };
  for (const Case& one : cases) EXPECT_EQ(DraggedItems("F", one.shown, one.names), one.items) << one.shown;
}

TEST(EntryDrag, TheDataObjectOffersTheFileListAndTheCopyEffectOnlyAndCountsItsReferences) {
  const TOleSession ole;
  const TComPtr<IDataObject> data = NewFileDropData({L"C:\\a.txt"});
  struct Offer {
    FORMATETC format;
    HRESULT answer;
  };
  const Offer offers[] = {
      {Format(CF_HDROP), S_OK},
      {Format(PreferredEffect()), S_OK},
      {Format(CF_TEXT), DV_E_FORMATETC},
      {Format(CF_HDROP, TYMED_ISTREAM), DV_E_TYMED},
      {{CF_HDROP, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL}, DV_E_DVASPECT},
  };
  for (Offer offer : offers) {
    EXPECT_EQ(data->QueryGetData(&offer.format), offer.answer) << offer.format.cfFormat;
    TMedium medium;
    EXPECT_EQ(data->GetData(&offer.format, &medium.Medium) == S_OK, offer.answer == S_OK) << offer.format.cfFormat;
  }

  TComPtr<IEnumFORMATETC> formats;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, formats.Put()), S_OK);
  std::vector<CLIPFORMAT> listed;
  FORMATETC format{};
  while (formats->Next(1, &format, nullptr) == S_OK) {
    EXPECT_EQ(format.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
    listed.push_back(format.cfFormat);
  }
  EXPECT_EQ(listed, (std::vector<CLIPFORMAT>{CF_HDROP, PreferredEffect()}));
  TComPtr<IEnumFORMATETC> settable;
  EXPECT_NE(data->EnumFormatEtc(DATADIR_SET, settable.Put()), S_OK);

  // The preferred effect is a copy; nothing can be set.
  FORMATETC effectFormat = Format(PreferredEffect());
  TMedium effect;
  ASSERT_EQ(data->GetData(&effectFormat, &effect.Medium), S_OK);
  ASSERT_GE(GlobalSize(effect.Medium.hGlobal), sizeof(DWORD));
  DWORD preferred = 0;
  std::memcpy(&preferred, GlobalLock(effect.Medium.hGlobal), sizeof preferred);
  GlobalUnlock(effect.Medium.hGlobal);
  EXPECT_EQ(preferred, static_cast<DWORD>(DROPEFFECT_COPY));
  STGMEDIUM given{};
  EXPECT_NE(data->SetData(&effectFormat, &given, FALSE), S_OK);

  // One reference held here: each AddRef and QueryInterface counts one more, Release one less.
  EXPECT_EQ(data->AddRef(), 2u);
  TComPtr<IUnknown> unknown;
  ASSERT_EQ(data->QueryInterface(IID_IUnknown, unknown.PutVoid()), S_OK);
  EXPECT_EQ(data->Release(), 2u);
  unknown.Reset();
  EXPECT_EQ(data->AddRef(), 2u);
  EXPECT_EQ(data->Release(), 1u);
  TComPtr<IDropTarget> other;
  EXPECT_EQ(data->QueryInterface(IID_IDropTarget, other.PutVoid()), E_NOINTERFACE);
  EXPECT_FALSE(other);
}

TEST(EntryDrag, TheFileListIsWideAndEndsWithAnEmptyName) {
  const TOleSession ole;
  const std::vector<std::wstring> files = {L"C:\\папка\\один.txt", L"C:\\два"};
  const TComPtr<IDataObject> data = NewFileDropData(files);
  FORMATETC format = Format(CF_HDROP);
  TMedium medium;
  ASSERT_EQ(data->GetData(&format, &medium.Medium), S_OK);
  const std::wstring names = files[0] + L'\0' + files[1] + L'\0' + L'\0';
  ASSERT_GE(GlobalSize(medium.Medium.hGlobal), sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  const auto* block = static_cast<const char*>(GlobalLock(medium.Medium.hGlobal));
  DROPFILES header{};
  std::memcpy(&header, block, sizeof header);
  EXPECT_EQ(header.pFiles, sizeof(DROPFILES));
  EXPECT_TRUE(header.fWide);
  EXPECT_EQ(std::memcmp(block + header.pFiles, names.data(), names.size() * sizeof(wchar_t)), 0);
  GlobalUnlock(medium.Medium.hGlobal);
  EXPECT_EQ(DroppedPaths(static_cast<HDROP>(medium.Medium.hGlobal)), files);
}

TEST(EntryDrag, TheDroppedFilesAreTheExtractedEntriesWithTheirExactBytesAndAFolderWithItsFiles) {
  const TOleSession ole;
  const win_test::ScratchFolder scratch("drag");
  const TDragExtraction drag = ExtractSamples(PackSamples(scratch));
  EXPECT_EQ(drag.Extraction.Done.Written, 3);
  EXPECT_EQ(drag.Extraction.Done.Failed, 0);
  ASSERT_EQ(drag.Items.size(), 2u);
  const std::string dragFolder = DragFolderOf(drag.Items[0]);
  EXPECT_EQ(dragFolder.find(TOpenedEntries::WorkFolder() + "\\"), 0u);

  const TComPtr<IDataObject> data = NewFileDropData(drag.Items);
  ExpectSamplesIn(FilesOf(*data.Get()), dragFolder);
  // A second drag gets a folder of its own.
  EXPECT_NE(DragFolderOf(ExtractSamples(PackSamples(scratch)).Items[0]), dragFolder);
  TOpenedEntries().Clear();  // the work folder goes, as when the archive is closed
  EXPECT_FALSE(win_test::utf8::FilePresent(dragFolder));
}

TEST(EntryDrag, TheDropSourceDropsOnTheLeftButtonLetGoAndCancelsOnEscOrTheRightButton) {
  const TComPtr<IDropSource> source = NewEntryDropSource();
  struct Case {
    BOOL escape;
    DWORD keys;
    HRESULT answer;
  };
  const Case cases[] = {
      {FALSE, MK_LBUTTON, S_OK},                          // still dragging
      {FALSE, MK_LBUTTON | MK_SHIFT | MK_CONTROL, S_OK},  // modifiers change nothing
      {FALSE, 0, DRAGDROP_S_DROP},                        // let go
      {FALSE, MK_SHIFT, DRAGDROP_S_DROP},
      {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},  // Esc
      {TRUE, 0, DRAGDROP_S_CANCEL},
      {FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},  // the right button pressed
  };
  for (const Case& one : cases)
    EXPECT_EQ(source->QueryContinueDrag(one.escape, one.keys), one.answer) << one.escape << " " << one.keys;
  EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

// --- A drag driven by input ---

// A drop target that takes dropped-file lists as Explorer does (only when the data offers one) and
// records what it was given.
class TRecordingTarget final : public TComObject<IDropTarget> {
 public:
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    ++Entered;
    FORMATETC format = Format(CF_HDROP);
    accepts_ = data->QueryGetData(&format) == S_OK;
    *effect = accepts_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect = accepts_ ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    ++Left;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    ++Drops;
    Dropped = FilesOf(*data);
    *effect = Dropped.empty() ? DROPEFFECT_NONE : DROPEFFECT_COPY;
    return S_OK;
  }

  int Entered = 0;                    // DragEnter calls
  int Left = 0;                       // DragLeave calls
  int Drops = 0;                      // Drop calls
  std::vector<std::wstring> Dropped;  // the files of the last drop

 private:
  bool accepts_ = false;  // the data entered offers a dropped-file list
};

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// A visible window of the test at the screen rectangle.
TWindowHandle PlainWindow(const RECT& place) {
  static const wchar_t kClassName[] = L"EntryDragTestWindow";
  static const ATOM windowClass = [] {
    WNDCLASSW type{};
    type.lpfnWndProc = PlainWindowProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursor(nullptr, IDC_ARROW);
    type.lpszClassName = kClassName;
    return RegisterClassW(&type);
  }();
  return TWindowHandle(CreateWindowExW(WS_EX_TOPMOST, windowClass != 0 ? kClassName : nullptr, L"", WS_POPUP | WS_VISIBLE,
                                       place.left, place.top, place.right - place.left, place.bottom - place.top,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
}

void PumpMessages(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  } while (GetTickCount64() < end);
}

void SendMouse(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

void SendMouseTo(POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

// How the user ends the drag over the target.
enum class TDragEnd { LetGo, Escape, RightButton };

POINT Centre(const RECT& place) { return {(place.left + place.right) / 2, (place.top + place.bottom) / 2}; }

// Presses the left button over the source window, then (from another thread, as the drag's loop
// runs) moves the mouse in steps over the target window and ends the drag there as said; gives
// the effect DragFilesOut gave. The buttons and keys are all up again afterwards.
DWORD DriveDrag(const std::vector<std::wstring>& files, HWND source, const RECT& from, const RECT& to, TDragEnd end) {
  SetForegroundWindow(source);
  SetFocus(source);
  SetCursorPos(Centre(from).x, Centre(from).y);
  PumpMessages(100);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  PumpMessages(100);  // the button is down for this thread, as when a list begins a drag
  std::atomic<bool> dragging{true};
  std::thread user([&] {
    constexpr int kSteps = 8;
    const POINT start = Centre(from);
    const POINT target = Centre(to);
    for (int step = 1; step <= kSteps; ++step) {
      Sleep(60);
      SendMouseTo({start.x + (target.x - start.x) * step / kSteps, start.y + (target.y - start.y) * step / kSteps});
    }
    Sleep(400);  // the drag's loop has seen the cursor over the target
    switch (end) {
      case TDragEnd::LetGo: SendMouse(MOUSEEVENTF_LEFTUP); break;
      case TDragEnd::Escape: SendKey(VK_ESCAPE, 0); SendKey(VK_ESCAPE, KEYEVENTF_KEYUP); break;
      case TDragEnd::RightButton: SendMouse(MOUSEEVENTF_RIGHTDOWN); break;
    }
    // Should the drag not have ended, letting go ends it (and the test then fails on its result).
    for (int wait = 0; wait < 50 && dragging; ++wait) Sleep(100);
    if (dragging) SendMouse(MOUSEEVENTF_LEFTUP);
  });
  const DWORD effect = DragFilesOut(files);
  dragging = false;
  user.join();
  if (end == TDragEnd::RightButton) SendMouse(MOUSEEVENTF_RIGHTUP);
  if (end != TDragEnd::LetGo) SendMouse(MOUSEEVENTF_LEFTUP);
  PumpMessages(200);
  return effect;
}

TEST(EntryDrag, ADragDrivenByTheMouseHandsTheTargetTheFilesAndEscOrTheRightButtonDropsNothing) {
  const TOleSession ole;
  const win_test::ScratchFolder scratch("dragdrop");
  const TDragExtraction drag = ExtractSamples(PackSamples(scratch));
  ASSERT_EQ(drag.Items.size(), 2u);
  const RECT from{60, 60, 260, 260};
  const RECT to{600, 200, 900, 500};
  const TWindowHandle source = PlainWindow(from);
  const TWindowHandle targetWindow = PlainWindow(to);
  ASSERT_TRUE(source && targetWindow);
  TComPtr<IDropTarget> target;
  *target.Put() = new TRecordingTarget;
  auto& recorded = static_cast<TRecordingTarget&>(*target.Get());
  ASSERT_EQ(RegisterDragDrop(targetWindow.Get(), target.Get()), S_OK);

  EXPECT_EQ(DriveDrag(drag.Items, source.Get(), from, to, TDragEnd::LetGo), static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(recorded.Entered, 1);
  EXPECT_EQ(recorded.Drops, 1);
  EXPECT_EQ(recorded.Dropped, drag.Items);
  ExpectSamplesIn(recorded.Dropped, DragFolderOf(drag.Items[0]));

  for (TDragEnd end : {TDragEnd::Escape, TDragEnd::RightButton}) {
    recorded.Dropped.clear();
    const int leftBefore = recorded.Left;
    EXPECT_EQ(DriveDrag(drag.Items, source.Get(), from, to, end), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(recorded.Drops, 1) << static_cast<int>(end);  // no other drop
    EXPECT_EQ(recorded.Left, leftBefore + 1) << static_cast<int>(end);
    EXPECT_TRUE(recorded.Dropped.empty());
  }
  EXPECT_EQ(recorded.Entered, 3);
  EXPECT_EQ(RevokeDragDrop(targetWindow.Get()), S_OK);
  TOpenedEntries().Clear();
}

}  // namespace
