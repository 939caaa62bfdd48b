// Window ownership, attributes and message dispatch shared by every control (see win_control.h).
#include "vcl/win_control.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "rtl/exception.h"
#include "vcl/application.h"
#include "vcl/application_text.h"
#include "vcl/form.h"

namespace vcl {

using namespace rtl;

namespace {

// The window property that links a window to its object.
constexpr wchar_t kControlProperty[] = L"TWinControl";
// The identifier of our subclass procedure on a control's window.
constexpr UINT_PTR kSubclassId = 1;

}  // namespace

// With a null name, GetModuleHandleW returns the handle of the process's executable.
HINSTANCE HInstance() { return GetModuleHandleW(nullptr); }

TWinControl::TWinControl(TWinControl* parent, int tabOrder) : parent_(parent), tabOrder_(tabOrder) {
  // Registering with the parent here keeps controls_ in creation order, which ArrangeTabOrder and
  // AlignControls walk.
  if (parent_ != nullptr) parent_->controls_.push_back(this);
}

TWinControl::~TWinControl() {
  // The window goes first, while the object is still whole. The links to the children are then
  // cut, so a child destroyed later does not erase itself from this object's list.
  DestroyHandle();
  if (parent_ != nullptr) std::erase(parent_->controls_, this);
  for (TWinControl* child : controls_) child->parent_ = nullptr;
}

void TWinControl::DestroyHandle() {
  // Unhooking before the window is destroyed keeps its last messages, WM_NCDESTROY included, from
  // reaching this object through SubclassProc.
  DetachWindow();
  handle_.Reset();
}

void TWinControl::DetachWindow() {
  HWND window = handle_.Get();
  if (window == nullptr) return;
  // Only windows made by CreateChildWindow carry the subclass; a form's window, attached by
  // AttachWindow, has the property alone.
  if (parent_ != nullptr) RemoveWindowSubclass(window, SubclassProc, kSubclassId);
  RemovePropW(window, kControlProperty);
}

TForm& TWinControl::OwnerForm() {
  TWinControl* control = this;
  while (control->parent_ != nullptr) control = control->parent_;
  // The topmost control is taken to be a TForm, since only a form has no parent.
  return static_cast<TForm&>(*control);
}

void TWinControl::CreateChildWindow(const TCreation& creation) {
  TForm& form = parent_->OwnerForm();
  const int id = creation.Id != 0 ? creation.Id : form.NextControlId();
  DWORD style = creation.Style | WS_CHILD | WS_CLIPSIBLINGS;
  if (creation.Visible) style |= WS_VISIBLE;
  if (!creation.Enabled) style |= WS_DISABLED;
  // The unscaled bounds are kept so that ScaleChanged can place the control again at a new DPI.
  designBounds_ = creation.Bounds;
  const TBounds bounds = form.Scale()(creation.Bounds);
  HWND window = CreateWindowExW(creation.ExStyle, TextToWide(creation.ClassName).c_str(),
                                TextToWide(creation.Caption).c_str(), style,
                                bounds.Left, bounds.Top, bounds.Width, bounds.Height, parent_->Handle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), HInstance(), nullptr);
  if (window == nullptr) throw Exception("Error creating window");
  handle_.Reset(window);
  align_ = creation.Align;
  // The property and the subclass are set only after creation, so messages sent during
  // CreateWindowExW reach the class's own procedure alone.
  SetPropW(window, kControlProperty, this);
  SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(form.Font()), FALSE);
}

LRESULT TWinControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(Handle(), message, wParam, lParam);
}

void TWinControl::AttachWindow(HWND window) {
  handle_.Reset(window);
  SetPropW(window, kControlProperty, this);
}

// A window without the property gives null from GetPropW, so windows made by other code are never
// taken for controls.
TWinControl* TWinControl::FromHandle(HWND window) {
  if (window == nullptr) return nullptr;
  return static_cast<TWinControl*>(GetPropW(window, kControlProperty));
}

int TWinControl::ControlId() const { return GetDlgCtrlID(Handle()); }

TBounds TWinControl::Bounds() const {
  RECT rect{};
  GetWindowRect(Handle(), &rect);
  // GetWindowRect gives screen coordinates. For a control, its two corners are mapped into the
  // parent's client area; a form keeps screen coordinates.
  if (parent_ != nullptr) MapWindowPoints(HWND_DESKTOP, parent_->Handle(), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void TWinControl::SetBounds(const TBounds& bounds) {
  SetWindowPos(Handle(), nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TWinControl::Visible() const { return (GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE) != 0; }

void TWinControl::SetVisible(bool visible) { ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE); }

bool TWinControl::Enabled() const { return IsWindowEnabled(Handle()) != FALSE; }

void TWinControl::SetEnabled(bool enabled) { EnableWindow(Handle(), enabled ? TRUE : FALSE); }

std::string TWinControl::Caption() const {
  // The buffer holds the text plus its terminator: for "OK" the length is 2 and the buffer 3, and
  // GetWindowTextW copies 2 characters, which is the size the string keeps.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
  return WideToText(text);
}

void TWinControl::SetCaption(const std::string& caption) { SetWindowTextW(Handle(), TextToWide(caption).c_str()); }

void TWinControl::SetFocus() { OwnerForm().SetActiveControl(*this); }

bool TWinControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_NCDESTROY) {
    // The window goes with its parent's; the object outlives it without a handle.
    DetachWindow();
    // Release is used rather than Reset because the window is already being destroyed and must not
    // be destroyed again; returning false lets the default procedure still see the message.
    handle_.Release();
    return false;
  }
  return ReflectNotification(message, wParam, lParam, result);
}

bool TWinControl::ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      // Menu and accelerator commands carry no window in lParam, so FromHandle gives null and they
      // stay unhandled here.
      TWinControl* control = FromHandle(reinterpret_cast<HWND>(lParam));
      // Commands made up by dialog navigation (IDOK, IDCANCEL) carry another identifier.
      if (control == nullptr || LOWORD(wParam) != control->ControlId()) return false;
      control->Command(HIWORD(wParam));
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      TWinControl* control = FromHandle(header.hwndFrom);
      // A notification whose sender is this object itself is not reflected back to it.
      return control != nullptr && control != this && control->Notify(header, result);
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      TWinControl* control = FromHandle(item.hwndItem);
      if (control == nullptr) return false;
      control->DrawItem(item);
      result = TRUE;
      return true;
    }
    case WM_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // MEASUREITEMSTRUCT carries no window handle, so the child is found by its control
      // identifier among this window's children.
      TWinControl* control = FromHandle(GetDlgItem(Handle(), static_cast<int>(item.CtlID)));
      if (control == nullptr) return false;
      control->MeasureItem(item);
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR subclassId, DWORD_PTR refData) {
  auto* control = reinterpret_cast<TWinControl*>(refData);
  LRESULT result = 0;
  try {
    if (control->HandleMessage(message, wParam, lParam, result)) return result;
  } catch (...) {
    Application.ShowException(std::current_exception());
    return 0;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void TWinControl::ArrangeTabOrder() {
  // Focusable children in tab order, each preceded by the labels that focus it; then the rest.
  std::vector<TWinControl*> focusable;
  std::vector<TWinControl*> others;
  for (TWinControl* child : controls_) {
    if (child->tabOrder_ != kNoTabOrder) {
      focusable.push_back(child);
    } else if (child->FocusControl() == nullptr) {
      others.push_back(child);
    }
  }
  // stable_sort keeps creation order among equal tab orders. For example, children created as Edit
  // (tab 1), a label focusing Edit, Button (tab 0) and a panel with neither end up as Button,
  // label, Edit, panel.
  std::stable_sort(focusable.begin(), focusable.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
  std::vector<TWinControl*> order;
  for (TWinControl* control : focusable) {
    for (TWinControl* child : controls_) {
      if (child->tabOrder_ == kNoTabOrder && child->FocusControl() == control) order.push_back(child);
    }
    order.push_back(control);
  }
  order.insert(order.end(), others.begin(), others.end());

  HWND previous = HWND_TOP;
  for (TWinControl* control : order) {
    // Each window is placed right after the previous one in the z-order, the first at the top, so
    // the stacking follows order; each window then restacks its own children.
    SetWindowPos(control->Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control->Handle();
    control->ArrangeTabOrder();
  }
}

void TWinControl::AlignControls() {
  RECT area{};
  GetClientRect(Handle(), &area);
  const int width = area.right - area.left;
  for (TWinControl* child : controls_) {
    if (child->align_ != TAlign::alTop || !child->Visible()) continue;
    // The child sizes itself before its height is read, so a bar that autosizes takes the height
    // it needs.
    child->AdjustSize();
    const int height = child->Bounds().Height;
    child->SetBounds({area.left, area.top, width, height});
    area.top += height;
  }
  for (TWinControl* child : controls_) {
    if (child->align_ != TAlign::alBottom || !child->Visible()) continue;
    child->AdjustSize();
    const int height = child->Bounds().Height;
    area.bottom -= height;
    child->SetBounds({area.left, area.bottom, width, height});
  }
  // In a 400×300 client area, a top bar 30 high and a bottom bar 20 high leave (0, 30, 400, 250)
  // for each child aligned to the client. Such children are placed whether shown or not, and a
  // negative height is clamped to 0.
  for (TWinControl* child : controls_) {
    if (child->align_ == TAlign::alClient)
      child->SetBounds({area.left, area.top, width, std::max<int>(0, area.bottom - area.top)});
  }
}

void TWinControl::Loaded() {
  for (TWinControl* child : controls_) child->Loaded();
}

void TWinControl::ScaleChanged() {
  // A form has no parent and keeps its own bounds and font here. A control aligned to an edge or
  // to the client is left for AlignControls to place.
  if (parent_ != nullptr) {
    TForm& form = OwnerForm();
    if (align_ == TAlign::alNone) SetBounds(form.Scale()(designBounds_));
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(form.Font()), TRUE);
  }
  for (TWinControl* child : controls_) child->ScaleChanged();
}

}  // namespace vcl
