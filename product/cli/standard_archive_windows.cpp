// The archive named "-" on Windows: standard input spooled into a temporary file that the system
// deletes when its last handle closes (FILE_FLAG_DELETE_ON_CLOSE: at the program's end, however it
// ends), made the process's standard input; standard output's identity from its handle.
#include <windows.h>

#include <string>
#include <vector>

#include "product/cli/new_file.h"
#include "product/cli/path_pieces.h"
#include "product/cli/standard_archive.h"
#include "product/cli/standard_archive_platform.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"
#include "win/wide_text.h"

namespace cli {

using namespace win;
using namespace rtl;

namespace {

constexpr DWORD kSpoolPiece = 1 << 20;  // bytes of standard input copied at once
constexpr int kMostNameAttempts = 1000;  // temporary names tried before giving up

// A new file in the temporary folder, open for reading and writing, deleted when closed.
TFileHandle CreateDeletedOnClose(const std::string& folder) {
  for (int attempt = 0; attempt < kMostNameAttempts; ++attempt) {
    const std::string name = JoinPath(folder, "vellamix-input-" + std::to_string(GetCurrentProcessId()) + "-" +
                                                  std::to_string(attempt) + ".tmp");
    TFileHandle file(CreateFileW(Utf8ToWide(name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return TFileHandle();
}

// The status of an open handle that is a plain file; nothing for anything else.
std::optional<TFileStatus> PlainFileStatus(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (file == nullptr || file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(file, &info))
    return std::nullopt;
  TFileStatus status;
  status.Identity = {info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  status.Size = (static_cast<int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  status.Links = info.nNumberOfLinks;
  status.IsRegular = true;
  return status;
}

HANDLE StandardInput() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (in == nullptr || in == INVALID_HANDLE_VALUE) throw EInOutError("There is no standard input to read an archive from");
  return in;
}

}  // namespace

bool StandardInputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

void MakeStandardInputReadableAnywhere() {
  const HANDLE in = StandardInput();
  LARGE_INTEGER zero{}, at{};
  if (GetFileType(in) == FILE_TYPE_DISK && SetFilePointerEx(in, zero, &at, FILE_CURRENT) && at.QuadPart == 0) return;
  const std::string folder = TemporaryFolder();
  TFileHandle spool = CreateDeletedOnClose(folder);
  if (!spool) RaiseSpoolError(folder);
  std::vector<char> piece(kSpoolPiece);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in, piece.data(), kSpoolPiece, &got, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE) break;  // the writer closed the pipe: its end
      throw EReadError("Cannot read standard input. " + LastErrorReason());
    }
    if (got == 0) break;
    DWORD put = 0;
    if (!WriteFile(spool.Get(), piece.data(), got, &put, nullptr) || put != got) RaiseSpoolError(folder);
  }
  if (!SetStdHandle(STD_INPUT_HANDLE, spool.Get())) throw EInOutError("Cannot read standard input. " + LastErrorReason());
  spool.Release();  // standard input now, open until the program ends
}

TFileHandle DuplicateStandardInput() {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), StandardInput(), GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    throw EFOpenError("Cannot read standard input. " + LastErrorReason());
  return TFileHandle(copy);
}

std::optional<TFileStatus> StandardOutputStatus() { return PlainFileStatus(GetStdHandle(STD_OUTPUT_HANDLE)); }

std::optional<TFileStatus> StandardInputStatus() { return PlainFileStatus(GetStdHandle(STD_INPUT_HANDLE)); }

std::string TemporaryFolder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) throw EInOutError("Cannot find the temporary folder. " + LastErrorReason());
  return WideToUtf8(std::wstring_view(folder, length));
}

}  // namespace cli
