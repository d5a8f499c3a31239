#include "solution.h"

#include "captions.h"
#include "residual.h"

namespace command {

void Fault::Raise() const {
  if (kind == Kind::kConversion) throw ConvertError(text);
  throw solvers::FloatError(float_kind);
}

std::string Fault::Message() const {
  if (kind == Kind::kConversion) return ConvertError::ConversionMessage(text);
  return ErrorMessage(solvers::FloatError(float_kind));
}

const char* MissingMessage(int edit) {
  // The С in the third is Cyrillic.
  static const char* const kMessages[5] = {"Введите коэффициент A", "Введите коэффициент B",
                                           "Введите коэффициент С", "Введите коэффициент D",
                                           "Введите коэффициент E"};
  return kMessages[edit - 1];
}

const std::string& ShownEditText(const Solution& s, int edit) {
  static const std::string kEmpty;
  const int b = edit < kBlocks[1].first_edit ? 0 : 1;
  const int row = edit - kBlocks[b].first_edit;
  if (b < s.block_count && row < s.blocks[b].count) return s.blocks[b].texts[row];
  if (edit == kBlocks[0].first_edit) return s.answer;  // empty but in the constant case
  return kEmpty;
}

const char* ShownLabel(const Solution& s, int label) {
  // The start-up captions, kept for the life of the program.
  static const auto* const kInitial = [] {
    auto* captions = new std::array<std::string, 18>;
    for (int n = 1; n < 18; ++n) (*captions)[n] = InitialLabelCaption(n);
    return captions;
  }();
  const int b = label < kBlocks[1].heading ? 0 : 1;
  if (b < s.block_count) {
    const Block& block = s.blocks[b];
    if (label == kBlocks[b].heading) return block.heading;
    const int row = label - kBlocks[b].first_label;
    return row < block.count ? block.RootLabel(row) : "";
  }
  // Every case but the general quartic empties the labels it leaves unused
  // once it has its roots; the constant case all of them.
  const bool emptied =
      !s.answer.empty() || (s.block_count > 0 && s.kind != EquationCase::kQuartic);
  return emptied ? "" : (*kInitial)[label].c_str();
}

void AppendReportText(std::string& out, const Solution& s) {
  bool first = true;
  for (int b = 0; b < s.block_count; ++b) {
    const Block& block = s.blocks[b];
    if (!block.has_residuals) continue;
    if (!first) out += kReportLineBreak;
    out += block.report_title;
    out += kReportLineBreak;
    out += block.report_lines;
    first = false;
  }
}

std::string ReportText(const Solution& s) {
  std::string out;
  AppendReportText(out, s);
  return out;
}

}  // namespace command
