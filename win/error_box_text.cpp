// See error_box_text.h.
#include "win/error_box_text.h"

namespace win {

std::string ErrorBoxText(std::string message) {
  // An empty message stays empty, and one ending in a space or a comma also gets no full stop.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
    message += '.';
  }
  return message;
}

}  // namespace win
