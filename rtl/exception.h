// Exception: the base of every failure the system reports. A failure carries one message text,
// which the command line prints and the wizard shows in its error box.
#pragma once

#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;  // the text shown to the user, exactly as raised
};

// Stream failures: a read or write that could not move the bytes asked for.
class EStreamError : public Exception { using Exception::Exception; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
// A file that could not be opened or created.
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
// A file-system operation (folder creation, attribute or time setting) that failed.
class EInOutError : public Exception { using Exception::Exception; };

}  // namespace rtl
