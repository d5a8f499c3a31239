#include "result_text.h"

#include "residual.h"

namespace {

void AddBlock(std::string& out, const Window& window, const ResultBlock& block) {
  const std::string heading = window.LabelCaption(block.heading);
  if (!heading.empty()) out += heading + "\n";
  for (int row = 0; row < kRootsPerBlock; ++row) {
    const std::string text = window.EditText(block.first_edit + row);
    if (!text.empty()) out += window.LabelCaption(block.first_label + row) + text + "\n";
  }
}

}  // namespace

std::string ResultText(const Window& window) {
  std::string out;
  for (const ResultBlock& block : kBlocks) AddBlock(out, window, block);
  const std::string report = window.LabelCaption(control::kReport);
  if (!report.empty()) {
    out += "\n";
    for (char ch : report) out += ch == kReportLineBreak ? '\n' : ch;
    out += "\n";
  }
  return out;
}
