// TWinControl: the base of every window the form layer makes (forms and controls). It owns its
// window handle, knows its parent and its children, and receives its window's messages through
// one subclass procedure that only dispatches to HandleMessage.
//
// Notifications that Windows sends to a parent window (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
// WM_MEASUREITEM) are reflected by the parent to the child control they concern, so each control
// handles its own clicks, notifications and owner drawing. Every exception that leaves a handler is caught at the window
// procedure and shown in the application's standard error box: none crosses a Win32 callback.
//
// Children are created in declaration order; ArrangeTabOrder then stacks each container's
// children by their tab order (focusable controls first, in tab order, a label just before the
// control its access key focuses, other non-focusable controls last), which is the order that
// dialog navigation (Tab, Alt+letter) walks.
//
// A control may be aligned to an edge of its container: AlignControls stacks the controls aligned
// to the top from the top down and those aligned to the bottom from the bottom up, each as wide as
// the container and as high as it is, and gives the area left over to the control aligned to the
// client. Forms that can be resized align their controls whenever their size changes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/unique_handle.h"

namespace vcl {

// A rectangle in pixels: left and top within the parent's client area, width and height.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// No place in the tab order: the control takes no focus of its own.
inline constexpr int kNoTabOrder = -1;

// Where a control lies in its container when the container aligns its controls.
enum class TAlign {
  alNone,    // where its bounds put it
  alTop,     // along the top edge, below the controls aligned there before it
  alBottom,  // along the bottom edge, above the controls aligned there before it
  alClient,  // over the area the edge controls leave
};

class TForm;

class TWinControl {
 public:
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;
  virtual ~TWinControl();

  HWND Handle() const { return handle_.Get(); }
  TWinControl* Parent() const { return parent_; }
  int ControlId() const;
  int TabOrder() const { return tabOrder_; }
  // The form this control lies on (the form itself for a form).
  TForm& OwnerForm();

  TBounds Bounds() const;
  // Places the window, in the pixels of its form's DPI.
  void SetBounds(const TBounds& bounds);
  // Where the layout puts the control, in design pixels (at 96 DPI).
  const TBounds& DesignBounds() const { return designBounds_; }
  TAlign Align() const { return align_; }
  // The window's own visibility flag (not whether its parents are shown).
  bool Visible() const;
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const;
  void SetEnabled(bool enabled);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // Gives the keyboard focus to this control through the form's dialog navigation.
  void SetFocus();

  // The window object of a handle made by this layer, or null for any other window.
  static TWinControl* FromHandle(HWND window);

  // Window messages of this control's window. Returns true when handled, with result set;
  // unhandled messages go on to the window's own procedure.
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // A WM_COMMAND notification of this control, reflected by its parent.
  virtual void Command(WORD notifyCode) {}
  // A WM_NOTIFY notification of this control, reflected by its parent. Returns true when handled,
  // with result set.
  virtual bool Notify(const NMHDR& header, LRESULT& result) { return false; }
  // Owner drawing of this control's items, reflected by its parent.
  virtual void DrawItem(const DRAWITEMSTRUCT& item) {}
  virtual void MeasureItem(MEASUREITEMSTRUCT& item) {}
  // The control that an access key in this control's caption focuses (labels only).
  virtual TWinControl* FocusControl() const { return nullptr; }

  // Restacks the children of this container (recursively) in their tab order.
  void ArrangeTabOrder();
  // Places the aligned children of this container within its client area; a hidden child aligned
  // to an edge takes no room.
  void AlignControls();
  // Called once the form and all its controls exist and their handlers are set, before the
  // form's OnCreate: controls take their design-time content (list items). Recursive.
  virtual void Loaded();
  // The form's DPI changed (its font already did): a control placed by its layout goes to its
  // design bounds at the new scale and takes the form's new font; a control with more sizes of its
  // own (columns, panels, pictures) scales them too. Then the same for its children.
  virtual void ScaleChanged();

 protected:
  // What the window of a control is created with.
  struct TCreation {
    const char* ClassName = nullptr;  // window class
    DWORD Style = 0;                  // WS_CHILD and the sibling clipping are added
    DWORD ExStyle = 0;
    TBounds Bounds;                   // position within the parent and size, in design pixels
    std::string Caption;              // window text
    int Id = 0;                       // control identifier; 0 takes the form's next free one
    bool Visible = true;
    bool Enabled = true;
    TAlign Align = TAlign::alNone;    // the edge the container aligns the control to
  };

  // parent is null for a form only.
  TWinControl(TWinControl* parent, int tabOrder);
  // Creates the child window at its bounds scaled to the form's DPI, attaches it to this object
  // and gives it the form's font.
  void CreateChildWindow(const TCreation& creation);
  // Destroys the window now (a control whose window needs a member of its own, such as a
  // library, destroys it before that member goes).
  void DestroyHandle();
  // The window's own handling of a message (for a control that acts after it).
  LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
  // Attaches a window made elsewhere (a form's dialog window).
  void AttachWindow(HWND window);
  // A control that sizes itself (a bar along an edge) does so here, before its container places
  // it by its height.
  virtual void AdjustSize() {}

  // Reflects a parent notification (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM) to the
  // child it concerns; true when a control of this layer took it.
  bool ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR subclassId, DWORD_PTR refData);
  void DetachWindow();

  TWinControl* parent_;                 // the container this control lies in; null for a form
  int tabOrder_;                        // place among the siblings, or kNoTabOrder
  TAlign align_ = TAlign::alNone;       // the edge the container aligns this control to
  TBounds designBounds_;                // the bounds laid out, at 96 DPI
  std::vector<TWinControl*> controls_;  // the children, in creation order
  win::TWindowHandle handle_;                // the window; destroyed with this object
};

// The module all windows, classes and resources of the program belong to.
HINSTANCE HInstance();

}  // namespace vcl
