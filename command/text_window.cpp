#include "text_window.h"

#include "captions.h"

TextWindow::TextWindow(const std::array<std::string, 5>& coefficients) {
  for (int edit = 1; edit <= 5; ++edit) edits.at(edit) = coefficients[edit - 1];
  for (int label = 1; label <= 17; ++label) {
    labels.at(label) = InitialLabelCaption(label);
    visible.at(label) = true;
  }
  labels.at(control::kReport).clear();
  visible.at(control::kReport) = false;
}

std::string TextWindow::EditText(int edit) const { return edits.at(edit); }

void TextWindow::ReadEditText(int edit, std::string& into) const { into = edits.at(edit); }

void TextWindow::SetEditText(int edit, const std::string& text) {
  edits.at(edit) = text;
  written_edits |= std::uint32_t{1} << edit;
}

std::string TextWindow::LabelCaption(int label) const { return labels.at(label); }

void TextWindow::SetLabelCaption(int label, const std::string& caption) {
  labels.at(label) = caption;
  written_labels |= std::uint32_t{1} << label;
}

void TextWindow::AppendLabelCaption(int label, const std::string& text) {
  labels.at(label) += text;
  written_labels |= std::uint32_t{1} << label;
}

void TextWindow::ShowMessage(const std::string& text) { message = text; }

void TextWindow::FocusEdit(int edit) { focus = edit; }

void TextWindow::SetLabelVisible(int label, bool shown) { visible.at(label) = shown; }

void TextWindow::CaseChosen(EquationCase kind) { equation_case = kind; }

void TextWindow::RootsShown(int block, Method method, const Root* roots, int count) {
  if (block < 0 || block >= kBlockCount) return;
  if (blocks.size() <= static_cast<std::size_t>(block)) blocks.resize(block + 1);
  ShownBlock& shown = blocks[block];
  shown.method = method;
  shown.root_count = count < kRootsPerBlock ? count : kRootsPerBlock;
  for (int i = 0; i < shown.root_count; ++i) shown.roots[i] = roots[i];
  shown.residual_count = -1;
}

void TextWindow::ResidualsShown(int block, const Root* residuals, int count) {
  if (block < 0 || static_cast<std::size_t>(block) >= blocks.size()) return;
  ShownBlock& shown = blocks[block];
  shown.residual_count = count < kRootsPerBlock ? count : kRootsPerBlock;
  for (int i = 0; i < shown.residual_count; ++i) shown.residuals[i] = residuals[i];
}
