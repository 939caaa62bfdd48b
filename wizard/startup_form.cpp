// See startup_form.h.
#include "wizard/startup_form.h"

#include <exception>

#include "vcl/application.h"

using namespace vcl;

namespace wizard {

TStartUpForm* StartUpForm = nullptr;

TStartUpForm::TStartUpForm(const TStartUpFormLayout& layout)
    : TForm("TStartUpForm", layout.Form),
      laStartupMessage(*this, layout.laStartupMessage),
      Animate1(*this, layout.Animate1) {
  OnCreate = [this] { FormCreate(); };
  OnDestroy = [this] { FormDestroy(); };
}

void TStartUpForm::FormCreate() { Animate1.SetActive(true); }

void TStartUpForm::FormDestroy() { Animate1.SetActive(false); }

void ShowStartUpNotice(const TStartUpFormLayout& layout) {
  try {
    // StartUpForm is assigned only when creation succeeds; on failure it keeps its previous value
    // and the setup continues without the notice.
    StartUpForm = &Application.CreateOwnedForm<TStartUpForm>(layout);
  } catch (...) {
    Application.ShowException(std::current_exception());
    return;
  }
  // Update forces the paint now, because Show alone only queues it for a message loop that is not
  // running yet.
  StartUpForm->Show();
  StartUpForm->Update();
}

}  // namespace wizard
