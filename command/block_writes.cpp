#include "cases.h"
#include "format_root.h"
#include "residual.h"

void WriteRoots(Window& window, int block, Method method, const Root* roots, int count) {
  const int first = kBlocks[block].first_edit;
  std::string text;
  text.reserve(64);
  for (int i = 0; i < count; ++i) {
    text.clear();
    AppendRoot(text, roots[i]);
    window.SetEditText(first + i, text);
  }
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
  std::string piece;
  piece.reserve(1 + text.size());
  piece += kReportLineBreak;
  piece += text;
  window.AppendLabelCaption(control::kReport, piece);
}

void SetReport(Window& window, const char* title, const Root* residuals, int count) {
  std::string report;
  report.reserve(128 + 48 * count);
  report += title;
  report += kReportLineBreak;
  AppendResidualLines(report, residuals, count);
  window.SetLabelCaption(control::kReport, report);
}
