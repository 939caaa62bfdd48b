// The layout of the replace form: the question's lines above a row of six answers.
#pragma once

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/label.h"

namespace window {

struct TReplaceFormLayout {
  TFormProps Form;
  TLabelProps laPrompt;
  TLabelProps laExisting;
  TLabelProps laNew;
  TLabelProps laQuestion;
  TButtonProps btnYes;
  TButtonProps btnYesToAll;
  TButtonProps btnNo;
  TButtonProps btnNoToAll;
  TButtonProps btnRename;
  TButtonProps btnCancel;
};

// The modal results of the answers other than Cancel, one per answer.
enum TReplaceResult : int {
  mrReplace = 100,
  mrReplaceAll,
  mrKeep,
  mrKeepAll,
  mrRename,
};

extern const TReplaceFormLayout ReplaceFormLayout;

}  // namespace window
