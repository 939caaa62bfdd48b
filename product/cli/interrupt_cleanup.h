// Clean-up on interruption: a file being written under a temporary name is registered here while
// it is written, and an interruption removes every registered file before the program ends.
//
// On Linux the interruptions are SIGINT (Ctrl-C), SIGTERM, SIGHUP, SIGQUIT (Ctrl-\), SIGPIPE (the
// reader of a pipe went away) and SIGXFSZ (a file-size limit, `ulimit -f`); the handler removes
// the files, then the signal ends the program as it would have without the handler. A signal that was ignored when the program started stays ignored. On
// Windows a console's Ctrl-C, Ctrl-Break or close removes the files (they are opened so that they
// may be deleted while open).
//
// The registry is a fixed set of slots written before a file is registered as taken, so that the
// handler only reads memory that is complete and calls nothing but unlinkat (DeleteFileA).
//
// Worker threads (BecomeWorkerThread) leave SIGINT, SIGTERM, SIGHUP and SIGQUIT to the other
// threads, and count the temporary files they are creating (TCreatingTemporary) until each is registered: an
// interruption first stops new creations, then waits for those under way to be registered, then
// removes every registered file, so that no file a worker creates escapes it. SIGXFSZ and SIGPIPE
// come to the thread whose write caused them, worker or not, and are handled there the same way.

#include <string>

#include "product/cli/file_handle.h"

namespace cli {

// Makes the calling thread a worker thread (see above). Called once, first thing, by every
// worker thread.
void BecomeWorkerThread();

// Held while a temporary file is created and until it is registered. On a worker thread it is
// counted, so that an interruption waits for the registration; when an interruption has already
// begun, it raises Exception instead, and nothing is created.
class TCreatingTemporary {
 public:
  TCreatingTemporary();
  TCreatingTemporary(const TCreatingTemporary&) = delete;
  TCreatingTemporary& operator=(const TCreatingTemporary&) = delete;
  ~TCreatingTemporary();

 private:
  bool counted_ = false;  // counted among the creations under way
};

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

}  // namespace cli
