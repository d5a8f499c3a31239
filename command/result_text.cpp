/*
 * Flattens a Solution into plain text by walking its filled blocks and then its residual report,
 * without touching a window.
 */
#include "result_text.h"

#include "residual.h"

namespace command {

std::string ResultText(const command::Solution& s) {
  std::string out;
  if (!s.answer.empty()) out += s.answer + "\n";
  for (int b = 0; b < s.block_count; ++b) {
    const command::Block& block = s.blocks[b];
    if (*block.heading != '\0') out += std::string(block.heading) + "\n";
    for (int row = 0; row < block.count; ++row) {
      out += block.RootLabel(row);
      out += block.texts[row] + "\n";
    }
  }
  const std::string report = command::ReportText(s);
  if (!report.empty()) {
    out += "\n";
    // ReportText separates lines with kReportLineBreak, so each becomes a newline here.
    for (char ch : report) out += ch == kReportLineBreak ? '\n' : ch;
    out += "\n";
  }
  return out;
}

}  // namespace command
