// The codec's side of a listener: progress and its cancel.
#include "product/cli/operation_listener.h"

namespace cli {

using namespace codecs;

TShowProgressEvent ListenerProgress(TOperationListener& listener) {
  return [&listener](int32_t& percent) {
    listener.EntryProgress(percent);
    if (listener.Cancelled()) percent = -1;
  };
}

void StopIfCancelled(TOperationListener& listener) {
  if (listener.Cancelled()) throw EOperationCancelled();
}

}  // namespace cli
