#pragma once

#include <string>

#include "result_layout.h"

struct Root;

// What the solve command, and the window's own handlers, may do to the main
// window. Controls are named by kind and number, as in the window: Edit(1)
// to Edit(13), Label(1) to Label(17). Texts are UTF-8.
//
// The window program implements this on its Qt widgets; the console front
// end, the tests, the benchmarks and the fuzz targets on TextWindow.
class Window {
 public:
  virtual ~Window() = default;

  // Text of an edit box (the command reads Edit1 to Edit5).
  virtual std::string EditText(int edit) const = 0;
  // The same text, into a string the caller keeps (saves a copy where the
  // window keeps its texts as strings).
  virtual void ReadEditText(int edit, std::string& into) const { into = EditText(edit); }
  // Sets the text of an edit box; the empty text empties it. A text equal
  // to the current one changes nothing. (The command sets Edit6 to Edit13.)
  virtual void SetEditText(int edit, const std::string& text) = 0;

  // Caption of a label (the command reads Label17 back).
  virtual std::string LabelCaption(int label) const = 0;
  // Sets the caption of a label (the command sets Label7 to Label17).
  virtual void SetLabelCaption(int label, const std::string& caption) = 0;

  // Appends text to the caption of a label: the caption read back and set
  // again with the text after it. A window that keeps its captions as
  // strings may append in place.
  virtual void AppendLabelCaption(int label, const std::string& text) {
    SetLabelCaption(label, LabelCaption(label) + text);
  }

  // Shows a modal message box with one text and an OK button and returns
  // when the user has closed it.
  virtual void ShowMessage(const std::string& text) = 0;

  // Gives the keyboard focus to one of Edit1 to Edit5.
  virtual void FocusEdit(int edit) = 0;

  // Shows or hides Label17. Only the window's own handlers do this; the
  // solve command never changes what is visible.
  virtual void SetLabelVisible(int label, bool visible) = 0;

  // Told, once all five coefficients are converted and stored, which case
  // the command goes on with. From here on the typed texts are numbers the
  // command accepted, whatever a method then raises.
  virtual void CaseChosen(EquationCase /*kind*/) {}

  // Told the roots behind the texts of result block `block` (an index into
  // kBlocks) once the command has written them, and the method that gave
  // them; the texts carry only 15 digits.
  virtual void RootsShown(int /*block*/, Method /*method*/, const Root* /*roots*/,
                          int /*count*/) {}

  // Told the residuals of block `block`'s roots, one per root in order, once
  // the command has computed them for its report (where the texts carry
  // only 15 digits). Not told for a block whose residuals ended in a fault,
  // nor for the linear case, which has no report.
  virtual void ResidualsShown(int /*block*/, const Root* /*residuals*/, int /*count*/) {}
};

// Named controls, for readability at the call sites.
namespace control {
inline constexpr int kReport = 17;  // Label17, the residual report
}  // namespace control
