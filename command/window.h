#pragma once

#include <string>

namespace command {

// What the solve command, and the window's own handlers, may do to the main
// window. Controls are named by kind and number, as in the window: Edit(1)
// to Edit(13), Label(1) to Label(17). Texts are UTF-8.
//
// The window program implements this on its Qt widgets; the tests, the
// benchmarks and the fuzz targets on TextWindow. What the command computed
// is a command::Solution; command::Show writes it here.
class Window {
 public:
  virtual ~Window() = default;

  // Text of an edit box (the command reads Edit1 to Edit5).
  virtual std::string EditText(int edit) const = 0;
  // Sets the text of an edit box; the empty text empties it. A text equal
  // to the current one changes nothing. (The command sets Edit6 to Edit13.)
  virtual void SetEditText(int edit, const std::string& text) = 0;

  // Caption of a label (the command reads Label17 back).
  virtual std::string LabelCaption(int label) const = 0;
  // Sets the caption of a label (the command sets Label7 to Label17).
  virtual void SetLabelCaption(int label, const std::string& caption) = 0;

  // Shows a modal message box with one text and an OK button and returns
  // when the user has closed it.
  virtual void ShowMessage(const std::string& text) = 0;

  // Gives the keyboard focus to one of Edit1 to Edit5.
  virtual void FocusEdit(int edit) = 0;

  // Shows or hides Label17. Only the window's own handlers do this; the
  // solve command never changes what is visible.
  virtual void SetLabelVisible(int label, bool visible) = 0;
};

// Named controls, for readability at the call sites.
namespace control {
inline constexpr int kReport = 17;  // Label17, the residual report
}  // namespace control

}  // namespace command
