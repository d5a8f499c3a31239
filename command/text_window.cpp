/*
 * Keeps the state of a window's controls in memory, where setters overwrite it and getters read it
 * back, with nothing drawn.
 */
#include "text_window.h"

#include "captions.h"

namespace command {

TextWindow::TextWindow(const std::array<std::string, 5>& coefficients) {
  // Edit numbers start at 1 but the array at 0, so Edit5 takes coefficients[4].
  for (int edit = 1; edit <= 5; ++edit) edits.at(edit) = coefficients[edit - 1];
  for (int label = 1; label <= 17; ++label) {
    labels.at(label) = InitialLabelCaption(label);
    visible.at(label) = true;
  }
  // Has to follow the loop, which gives labels their initial captions and shows them.
  labels.at(control::kReport).clear();
  visible.at(control::kReport) = false;
}

std::string TextWindow::EditText(int edit) const { return edits.at(edit); }

void TextWindow::SetEditText(int edit, const std::string& text) { edits.at(edit) = text; }

std::string TextWindow::LabelCaption(int label) const { return labels.at(label); }

void TextWindow::SetLabelCaption(int label, const std::string& caption) {
  labels.at(label) = caption;
}

// Returns at once; a later message replaces this one.
void TextWindow::ShowMessage(const std::string& text) { message = text; }

void TextWindow::FocusEdit(int edit) { focus = edit; }

void TextWindow::SetLabelVisible(int label, bool shown) { visible.at(label) = shown; }

}  // namespace command
