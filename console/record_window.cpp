/*
 * Stands in for the window by storing what is written to it, so the results can be read back
 * afterwards. Edits and labels are numbered from 1, leaving element 0 unused, and at() throws for
 * a number beyond the arrays.
 */
#include "record_window.h"

#include "captions.h"

RecordWindow::RecordWindow(const std::array<std::string, 5>& coefficients) {
  for (int edit = 1; edit <= 5; ++edit) edits_.at(edit) = coefficients[edit - 1];
  for (int label = 1; label <= 17; ++label) {
    labels_.at(label) = InitialLabelCaption(label);
    visible_.at(label) = true;
  }
  labels_.at(control::kReport).clear();
  visible_.at(control::kReport) = false;
}

std::string RecordWindow::EditText(int edit) const { return edits_.at(edit); }

void RecordWindow::SetEditText(int edit, const std::string& text) {
  edits_.at(edit) = text;
}

std::string RecordWindow::LabelCaption(int label) const { return labels_.at(label); }

void RecordWindow::SetLabelCaption(int label, const std::string& caption) {
  labels_.at(label) = caption;
}

void RecordWindow::ShowMessage(const std::string& text) { message_ = text; }

void RecordWindow::FocusEdit(int edit) { focus_ = edit; }

void RecordWindow::SetLabelVisible(int label, bool visible) {
  visible_.at(label) = visible;
}

// Copies the roots, so the caller's array need not outlive the call. Writing a block again
// replaces it, and writing block 2 first leaves block 1 as an empty list.
void RecordWindow::RootsShown(int block, const Root* roots, int count) {
  if (block < 1) return;
  if (blocks_.size() < static_cast<std::size_t>(block)) blocks_.resize(block);
  blocks_[block - 1].assign(roots, roots + count);
}

bool RecordWindow::LabelVisible(int label) const { return visible_.at(label); }
