// See startup_form.h.
#include "wizard/startup_form.h"

#include "wizard/startup_form_layout.h"

TStartUpForm* StartUpForm = nullptr;

TStartUpForm::TStartUpForm()
    : TForm("TStartUpForm", StartUpFormLayout.Form),
      laStartupMessage(*this, StartUpFormLayout.laStartupMessage),
      Animate1(*this, StartUpFormLayout.Animate1) {
  OnCreate = [this] { FormCreate(); };
  OnDestroy = [this] { FormDestroy(); };
}

void TStartUpForm::FormCreate() { Animate1.SetActive(true); }

void TStartUpForm::FormDestroy() { Animate1.SetActive(false); }
