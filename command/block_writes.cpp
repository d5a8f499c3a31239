#include "cases.h"
#include "format_root.h"
#include "residual.h"

void WriteRoots(Window& window, int block, Method method, const Root* roots, int count) {
  const int first = kBlocks[block].first_edit;
  for (int i = 0; i < count; ++i) window.SetEditText(first + i, FormatRoot(roots[i]));
  window.RootsShown(block, method, roots, count);
}

void SetRootLabels(Window& window, int block, int count) {
  static const std::string kNames[kRootsPerBlock] = {"x1 = ", "x2 = ", "x3 = ", "x4 = "};
  const int first = kBlocks[block].first_label;
  for (int i = 0; i < count; ++i) window.SetLabelCaption(first + i, kNames[i]);
}

void EmptyLabels(Window& window, int first, int last) {
  static const std::string kEmpty;
  for (int label = first; label <= last; ++label) window.SetLabelCaption(label, kEmpty);
}

void AppendToReport(Window& window, const std::string& text) {
  window.SetLabelCaption(control::kReport,
                         window.LabelCaption(control::kReport) + kReportLineBreak + text);
}
