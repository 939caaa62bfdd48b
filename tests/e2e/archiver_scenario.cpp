// See archiver_scenario.h.
#include "tests/e2e/archiver_scenario.h"

#include <dlgs.h>

#include <cstdlib>

#include "tests/support/win/ansi_text.h"
#include "tests/support/win/read_back.h"

using namespace window;

namespace {

using win_test::Ansi;

// Builds the archiver scenario that the end-to-end tests share: sample files of numbered text
// lines and repeatable pseudo-random bytes, an archive packed from them by a console run of the
// archiver, and the archiver's window started as a separate process. SetUp must run first, since
// it reads the executable's path from the environment and makes the work folder. PackSample comes
// before StartArchiver, and WaitWindow stores window_, which Command and CloseWindowAndExpectExit
// then address. Forms, file dialogs and message boxes are found as top-level windows of that
// process and answered through posted messages.
std::wstring Environment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? value : L"";
}

// Each line carries its number from 0 and ends in CR LF, so 200 lines are numbered 0 to 199 and
// every copy of the text comes out byte for byte the same.
std::string TextData(int lines) {
  std::string text;
  for (int line = 0; line < lines; ++line) text += "Строка " + std::to_string(line) + " отчёта о работе архиватора.\r\n";
  return text;
}

}  // namespace

const std::string ArchiverScenario::kWork = "C:\\work\\";

// A linear congruential step, keeping only the state's top byte, whose bits repeat far less often
// than its low ones. The same seed always gives the same bytes, so sample files match from run to
// run.
std::string ArchiverScenario::IncompressibleData(size_t size, uint32_t seed) {
  std::string data(size, '\0');
  for (char& byte : data) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<char>(seed >> 24);
  }
  return data;
}

const std::vector<SampleFile>& ArchiverScenario::SampleFiles() {
  // Built once, on first call, and shared by every later caller. The third entry joins random
  // bytes to text, giving a file with both kinds of data under a subfolder.
  static const std::vector<SampleFile> files = {
      {"отчёт.txt", TextData(200)},
      {"data.bin", IncompressibleData(20000, 7)},
      {"Фото\\снимок.bmp", IncompressibleData(9000, 11) + TextData(40)},
  };
  return files;
}

void ArchiverScenario::WriteSampleFolder(const std::string& folder) {
  CreateDirectoryA(folder.c_str(), nullptr);
  for (const SampleFile& file : SampleFiles()) {
    const std::string path = folder + "\\" + file.relative;
    // Makes the folder just above the file, which the subfolder entry needs before it can be
    // written.
    CreateDirectoryA(path.substr(0, path.find_last_of('\\')).c_str(), nullptr);
    WriteBytes(path, file.data);
  }
}

void ArchiverScenario::WriteBytes(const std::string& path, const std::string& data) { win_test::WriteFileText(path, data); }

void ArchiverScenario::SetUp() {
  SetupScenario::SetUp();
  archiverPath_ = Environment(L"VELLAMIX_ARCHIVER_EXE");
  ASSERT_FALSE(archiverPath_.empty()) << "VELLAMIX_ARCHIVER_EXE names Vellamix.exe";
  CreateDirectoryA(kWork.c_str(), nullptr);
}

void ArchiverScenario::TearDown() { archiver_.reset(); }

win_test::RunResult ArchiverScenario::RunConsole(const std::string& arguments) const {
  return win_test::RunProgram("\"" + Ansi(archiverPath_) + "\" " + arguments);
}

void ArchiverScenario::PackSample(const std::string& archive, const std::string& options) const {
  const std::string folder = kWork + "Документы";
  WriteSampleFolder(folder);
  // The archiver's "a" command, with archive and folder quoted because of the spaces and Cyrillic
  // in their paths. Options go last, and any exit code but 0 fails the test and prints the run's
  // result.
  const win_test::RunResult packed = RunConsole("a \"" + archive + "\" \"" + folder + "\" " + options);
  ASSERT_EQ(packed.exitCode, 0) << packed;
}

void ArchiverScenario::StartArchiver(const std::wstring& arguments) {
  archiver_ = std::make_unique<SetupProcess>(archiverPath_, arguments);
}

void ArchiverScenario::WaitWindow() {
  window_ = archiver_->WaitTopLevel(L"TArchiveForm");
  ASSERT_NE(window_, nullptr) << "the archiver window did not appear";
}

// Posted, so it returns at once. Callers then wait for the result with WaitFor or
// WaitProgramWindow.
void ArchiverScenario::Command(int command) const {
  PostMessageW(window_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

HWND ArchiverScenario::WaitProgramWindow(const std::wstring& className, const std::wstring& caption) const {
  return archiver_->WaitTopLevel(className, caption);
}

void ArchiverScenario::ExpectBoxStarting(const std::wstring& start) {
  HWND box = WaitArchiverBox();
  ASSERT_NE(box, nullptr) << "no message box came";
  const std::wstring text = BoxText(box);
  // Only the start of the text is compared. Text shorter than start gives the whole text, which
  // then cannot match.
  EXPECT_EQ(text.substr(0, start.size()), start) << "the box says: " << Ansi(text);
  Answer(box, IDOK);
}

void ArchiverScenario::TypeText(HWND edit, const std::wstring& text) {
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool ArchiverScenario::ChooseInFileDialog(const std::wstring& caption, const std::wstring& path) const {
  const HWND dialog = WaitProgramWindow(L"#32770", caption);
  if (dialog == nullptr) return false;
  HWND name = GetDlgItem(dialog, cmb13);  // the explorer-style dialog's name box, or the old one's
  if (name == nullptr) name = GetDlgItem(dialog, edt1);
  if (name == nullptr) return false;
  TypeText(name, path);
  PostClick(GetDlgItem(dialog, IDOK));
  return true;
}

void ArchiverScenario::CloseWindowAndExpectExit() {
  PostMessageW(window_, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(archiver_->WaitExit(exitCode)) << "Vellamix.exe did not end";
  EXPECT_EQ(exitCode, 0u);
}
