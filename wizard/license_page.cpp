// Page 2, the licence: the licence document is expanded from its own archive (resource "EULA",
// one entry "\EULA.rtf") into the rich-text view at creation, in memory; no file is written.
// The view never keeps the focus: it passes it on to "Да" at once.
#include "archive/win/open_archive_resource.h"
#include "facts/product_facts.h"
#include "wizard/main_form.h"

using namespace archive;
using namespace rtl;

namespace wizard {

void TMainForm::LoadEulaText() {
  TMemoryStream source;
  TMemoryStream target;
  LoadArchiveResource(kEulaResource, source);
  SetupArchive().ExpandEntry(source, target, kEulaEntry);
  target.SetPosition(0);
  Memo1.LoadFromStream(target);
}

void TMainForm::Memo1Enter() { SetActiveControl(btnNextOK); }

}  // namespace wizard
