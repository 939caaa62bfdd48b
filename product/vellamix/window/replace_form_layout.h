// The layout of the replace form: the question's lines above a row of six answers.
#pragma once

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/label.h"

namespace window {

struct TReplaceFormLayout {
  vcl::TFormProps Form;
  vcl::TLabelProps laPrompt;
  vcl::TLabelProps laExisting;
  vcl::TLabelProps laNew;
  vcl::TLabelProps laQuestion;
  vcl::TButtonProps btnYes;
  vcl::TButtonProps btnYesToAll;
  vcl::TButtonProps btnNo;
  vcl::TButtonProps btnNoToAll;
  vcl::TButtonProps btnRename;
  vcl::TButtonProps btnCancel;
};

// The modal results of the answers other than Cancel, one per answer.
enum TReplaceResult : int {
  mrReplace = 100,
  mrReplaceAll,
  mrKeep,
  mrKeepAll,
  mrRename,
};

extern const TReplaceFormLayout kReplaceFormLayout;

}  // namespace window
