// Reading and setting the common controls of another process: the list view's items, texts,
// pictures and selection, a header's column places and formats, and the status bar's panels. Their messages take pointers
// to memory, which Windows does not carry from one process to another, so the memory they point
// at is lent in the controls' own process (RemoteMemory).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/unique_handle.h"

// A block of memory in the process that owns a window, freed with the object.
class RemoteMemory {
 public:
  RemoteMemory(HWND window, size_t size);
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  ~RemoteMemory();

  // The block's address in the other process, offset bytes in.
  void* At(size_t offset = 0) const { return static_cast<char*>(block_) + offset; }
  void Write(const void* data, size_t size, size_t offset = 0);
  void Read(void* data, size_t size, size_t offset = 0) const;

 private:
  win::TKernelHandle process_;  // the window's process
  void* block_ = nullptr;  // the block in it
};

int ListViewCount(HWND list);
std::wstring ListViewText(HWND list, int item, int column);
// Every row's texts of the first columns columns.
std::vector<std::vector<std::wstring>> ListViewRows(HWND list, int columns);
std::vector<int> ListViewSelection(HWND list);
void SetListViewSelected(HWND list, int item, bool selected);
// The small picture's index of an item (-1 for none).
int ListViewImage(HWND list, int item);
// The header item's rectangle, in the header's client coordinates.
RECT HeaderItemRect(HWND header, int column);
// The header item's format bits (HDF_SORTUP, HDF_SORTDOWN...).
int HeaderItemFormat(HWND header, int column);
std::wstring StatusBarText(HWND bar, int panel);
