// Clean-up on interruption: a file being written under a temporary name is registered here while
// it is written, and an interruption removes every registered file before the program ends.
//
// On Linux the interruptions are SIGINT (Ctrl-C), SIGTERM, SIGHUP and SIGXFSZ (a file-size limit,
// `ulimit -f`); the handler removes the files, then the signal ends the program as it would have
// without the handler. A signal that was ignored when the program started stays ignored. On
// Windows a console's Ctrl-C, Ctrl-Break or close removes the files (they are opened so that they
// may be deleted while open).
//
// The registry is a fixed set of slots written before a file is registered as taken, so that the
// handler only reads memory that is complete and calls nothing but unlinkat (DeleteFileA).
#pragma once

#include <string>

#include "product/cli/file_handle.h"

// Registers one temporary file for as long as it lives.
class TRemoveOnInterrupt {
 public:
  // The file name in the open folder (Linux) whose full path is path (Windows, and messages).
  TRemoveOnInterrupt(TFileHandle::Handle folder, const std::string& name, const std::string& path);
  TRemoveOnInterrupt(const TRemoveOnInterrupt&) = delete;
  TRemoveOnInterrupt& operator=(const TRemoveOnInterrupt&) = delete;
  ~TRemoveOnInterrupt() { Release(); }

  // The file is no longer temporary (renamed into place, or kept on purpose): forget it.
  void Release();

 private:
  int slot_ = -1;  // the registry slot held, -1 once released
};
