#include "window_text.h"

namespace {

// Block 0 is Label7 over Edit6 to Edit9 (captions Label8 to Label11),
// block 1 is Label12 over Edit10 to Edit13 (Label13 to Label16).
void AddBlock(std::string& out, const RecordWindow& window, int block) {
  const int heading = 7 + 5 * block;
  if (!window.LabelCaption(heading).empty()) out += window.LabelCaption(heading) + "\n";
  for (int row = 0; row < 4; ++row) {
    const std::string text = window.EditText(6 + 4 * block + row);
    if (!text.empty()) out += window.LabelCaption(heading + 1 + row) + text + "\n";
  }
}

}  // namespace

std::string WindowText(const RecordWindow& window) {
  std::string out;
  AddBlock(out, window, 0);
  AddBlock(out, window, 1);
  const std::string report = window.LabelCaption(control::kReport);
  if (!report.empty()) {
    out += "\n";
    for (char ch : report) out += ch == '\r' ? '\n' : ch;
    out += "\n";
  }
  return out;
}
