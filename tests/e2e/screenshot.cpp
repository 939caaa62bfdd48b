// See screenshot.h. The screen is copied into a top-down 24-bit DIB section with BitBlt.
#include "screenshot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The pixels of rect as rows of 24-bit BGR, each row padded to 4 bytes as in a BMP file.
std::vector<char> CaptureRows(const RECT& rect, BITMAPINFOHEADER& header) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;  // top-down
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Each row is rounded up to 4 bytes: a width of 1366 gives 4098 bytes, and the stride is 4100.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<char> rows(static_cast<size_t>(stride) * height);

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  // The DIB section uses the same header, so its bits have the stride and top-down order computed
  // above. The bits belong to the bitmap.
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // The batched BitBlt must be finished before its bits are read.
  GdiFlush();
  // The rows are copied out before DeleteObject frees the bits.
  std::copy_n(static_cast<const char*>(bits), rows.size(), rows.begin());
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return rows;
}

}  // namespace

bool SaveScreenshot(const std::wstring& path) {
  // The whole primary screen, from its origin.
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  BITMAPINFOHEADER header;
  std::vector<char> rows = CaptureRows(screen, header);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // A 24-bit BMP has no colour table, so the pixels follow the two headers directly.
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + rows.size());
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
  // False when the file could not be opened or any write failed.
  return static_cast<bool>(out);
}

std::string ScreenPixels(const RECT& rect) {
  BITMAPINFOHEADER header;
  std::vector<char> rows = CaptureRows(rect, header);
  // The raw rows, padding included, with no BMP headers.
  return std::string(rows.begin(), rows.end());
}
