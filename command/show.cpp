#include "show.h"

#include "residual.h"

namespace command {

namespace {

void EmptyLabels(Window& window, int first, int last) {
  static const std::string kEmpty;
  for (int label = first; label <= last; ++label) window.SetLabelCaption(label, kEmpty);
}

void WriteRoots(Window& window, int b, const Block& block) {
  for (int i = 0; i < block.count; ++i) window.SetEditText(kBlocks[b].first_edit + i, block.texts[i]);
}

void WriteRootLabels(Window& window, int b, const Block& block) {
  for (int i = 0; i < block.count; ++i) {
    window.SetLabelCaption(kBlocks[b].first_label + i, block.RootLabel(i));
  }
}

// A section of the report after what the label holds: the report is read
// back and set again with a line break and the text after it.
void AppendToReport(Window& window, const std::string& text) {
  std::string report = window.LabelCaption(control::kReport);
  report += kReportLineBreak;
  report += text;
  window.SetLabelCaption(control::kReport, report);
}

// Degrees one to four below the general quartic: the roots, the heading,
// the root labels, the unused labels emptied, then the report in one write.
void ShowOneBlock(const Solution& s, Window& window) {
  const Block& block = s.blocks[0];
  WriteRoots(window, 0, block);
  window.SetLabelCaption(kBlocks[0].heading, block.heading);
  WriteRootLabels(window, 0, block);
  EmptyLabels(window, kBlocks[0].first_label + block.count, kBlocks[1].first_label + 3);
  if (block.has_residuals) {
    std::string report = block.report_title;
    report += kReportLineBreak;
    report += block.report_lines;
    window.SetLabelCaption(control::kReport, report);
  }
}

// The general quartic, block by block: the heading first, then the roots
// and their labels; the first section replaces whatever the report held,
// the second follows it.
void ShowQuartic(const Solution& s, Window& window) {
  for (int b = 0; b < s.block_count; ++b) {
    const Block& block = s.blocks[b];
    window.SetLabelCaption(kBlocks[b].heading, block.heading);
    WriteRoots(window, b, block);
    WriteRootLabels(window, b, block);
    if (!block.has_residuals) break;
    if (b == 0) {
      window.SetLabelCaption(control::kReport, block.report_title);
    } else {
      AppendToReport(window, block.report_title);
    }
    AppendToReport(window, block.report_lines);
  }
}

}  // namespace

void Show(const Solution& s, Window& window) {
  if (s.missing != 0) {
    window.ShowMessage(MissingMessage(s.missing));
    window.FocusEdit(s.missing);
    return;
  }
  if (!s.answer.empty()) {
    window.SetEditText(kBlocks[0].first_edit, s.answer);
    EmptyLabels(window, kBlocks[0].heading, kBlocks[1].first_label + 3);
  } else if (s.kind == EquationCase::kQuartic) {
    ShowQuartic(s, window);
  } else if (s.block_count > 0) {
    ShowOneBlock(s, window);
  }
  if (s.fault) s.fault->Raise();
}

}  // namespace command
