// TKeyForm: asks for the key of an archive with locked entries. The key is written as the command
// line's -k takes it (a decimal number from -2147483648 to 2147483647, or 0x and up to eight
// hexadecimal digits), and is not zero; OK with anything else says so and keeps the form open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"

namespace window {

class TKeyForm : public vcl::TForm {
 public:
  // archiveName is the archive's file name, shown in the request.
  explicit TKeyForm(const std::string& archiveName);

  vcl::TLabel laPrompt;
  vcl::TEdit edKey;
  vcl::TButton btnOK;
  vcl::TButton btnCancel;

  // The key typed, once OK has accepted it.
  int32_t Key() const { return key_; }

  void btnOKClick();

 private:
  int32_t key_ = 0;  // the key accepted by OK
};

// The key written in text, or none when the text is no key.
std::optional<int32_t> ParseArchiveKey(const std::string& text);

}  // namespace window
