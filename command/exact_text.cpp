#include "exact_text.h"

#include <algorithm>
#include <cmath>
#include <charconv>

#include "forms/forms.h"
#include "format_root.h"
#include "number_text.h"
#include "result_text.h"
#include "captions.h"

namespace command {

namespace {

constexpr int kSectionDigits = 17;  // as the console's JSON gives them
constexpr int kBoxDigits = 15;      // as the boxes show numbers

std::string Multiplicity(int multiplicity) {
  return multiplicity > 1 ? ", кратность " + std::to_string(multiplicity) : std::string();
}

}  // namespace

// to_chars, unlike printf, ignores the C library's locale.
std::string ErrorText(double error) {
  if (!std::isfinite(error)) return "INF";
  if (error == 0) return "0";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, error,
                                 std::chars_format::scientific, 1).ptr;
  // "d.de[+-]x..."
  exact::Decimal d;
  d.digits = std::string(1, buffer[0]);
  if (buffer[2] != '0') d.digits += buffer[2];
  d.exponent = std::stoll(std::string(buffer + 4, end));
  return FormatDecimal(d);
}

std::string FormatDecimal(const exact::Decimal& d) {
  if (d.digits == "0") return "0";
  // A rounded exact root has at most 40 digits; more would be noise anyway.
  const int count = static_cast<int>(std::min<std::size_t>(d.digits.size(), kMaxTextDigits));
  std::string text;
  // The window's format counts the exponent of 0.d1d2..., a Decimal that
  // of d1.d2...
  AppendNumberText(text, d.negative, d.digits.data(), count, d.exponent + 1);
  return text;
}

std::string FormatLongDecimal(const exact::Decimal& d) {
  if (d.digits.size() <= static_cast<std::size_t>(kMaxTextDigits)) return FormatDecimal(d);
  // The layout of AppendNumberText: positional within [0.0001, 1e15),
  // else d,ddd...E<exponent>.
  const std::string& sep = DecimalSeparator();
  const std::int64_t e = d.exponent;  // of the first digit
  std::string text = d.negative ? "-" : "";
  if (e >= -4 && e < 15) {
    if (e < 0) {
      text += "0" + sep + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
    } else {
      const std::size_t integer = static_cast<std::size_t>(e) + 1;
      text += d.digits.substr(0, integer) + sep + d.digits.substr(integer);
    }
  } else {
    text += d.digits.substr(0, 1) + sep + d.digits.substr(1) + "E" + std::to_string(e);
  }
  return text;
}

std::string FormatExactRoot(const exact::Result& result, std::size_t i, int digits,
                            bool& certified) {
  exact::Decimal re, im;
  const bool re_ok = exact::Round(result, i, false, digits, re);
  const bool im_ok = exact::Round(result, i, true, digits, im);
  certified = re_ok && im_ok;
  std::string text = FormatDecimal(re);
  if (im.digits != "0") text += kImaginaryJoin + FormatDecimal(im);
  return text;
}

std::string ExactRootsText(const exact::Result& result, int digits) {
  std::string text = "Точные корни\n";
  switch (result.status) {
    case exact::Status::kAll: return text + "Любое число является решением уравнения\n";
    case exact::Status::kNone: return text + "Данное уравнение не имеет решений\n";
    case exact::Status::kCertified:
    case exact::Status::kUncertified: break;
  }
  if (result.too_large) return text + "Коэффициенты слишком длинные для точного решения\n";
  if (result.roots.empty()) return text + "Корни не найдены за отведённое время\n";
  const std::vector<exact::Form> forms = exact::Forms(result, DecimalSeparator());
  const std::vector<exact::RoundedRoot> rounded =
      digits == kSectionDigits ? std::vector<exact::RoundedRoot>() : exact::RoundRoots(result, digits);
  for (std::size_t i = 0; i < result.roots.size(); ++i) {
    bool certified = false;
    std::string root;
    if (i < rounded.size()) {
      certified = rounded[i].certified;
      root = FormatLongDecimal(rounded[i].re);
      if (rounded[i].im.digits != "0") root += kImaginaryJoin + FormatLongDecimal(rounded[i].im);
    } else {
      root = FormatExactRoot(result, i, kSectionDigits, certified);
    }
    // "x1 = (3 + √5)/2 ≈ 2,6180339887498948": a closed form comes first
    // where the digits are not already the exact value.
    std::string shown = root;
    if (certified && i < forms.size() && forms[i].closed && !forms[i].capped &&
        !forms[i].terminating) {
      shown = exact::FormText(forms[i], exact::forms::Style::kText) + " ≈ " + root;
    }
    text += "x" + std::to_string(i + 1) + (certified ? " = " : " ≈ ") + shown +
            Multiplicity(result.roots[i].multiplicity) + (certified ? "" : " (не доказано)") +
            "\n";
  }
  return text;
}

std::string ExactTooltip(const exact::Result& result, double re, double im) {
  const exact::Nearest nearest = exact::NearestRoot(result, re, im);
  if (nearest.index < 0) return std::string();
  const std::size_t i = static_cast<std::size_t>(nearest.index);
  bool certified = false;
  const std::string digits = FormatExactRoot(result, i, kBoxDigits, certified);
  std::string text = "Точный корень: ";
  // The root's closed form, when it says more than its digits.
  const std::vector<exact::Form> forms = certified ? exact::Forms(result, DecimalSeparator())
                                                   : std::vector<exact::Form>();
  if (i < forms.size() && forms[i].closed && !forms[i].capped && !forms[i].terminating) {
    text += exact::FormText(forms[i], exact::forms::Style::kText) + " ≈ ";
  }
  text += digits;
  if (!certified) text += " (не доказано)";
  const int multiplicity = result.roots[i].multiplicity;
  if (multiplicity > 1) text += "\nКратность: " + std::to_string(multiplicity);
  // Two digits say how far off the box is; more would be noise.
  const bool zero_root = result.roots[i].re17.digits == "0" && result.roots[i].im17.digits == "0";
  text += zero_root ? "\nАбсолютная погрешность: " : "\nОтносительная погрешность: ";
  text += ErrorText(nearest.error);
  return text;
}

std::string CopiedResultText(const std::array<std::string, 5>& coefficients,
                             const command::Solution* solution, const exact::Result* exact) {
  // The equation as Label1 shows it, and "A = " to "E = " as Label2 to
  // Label6 beside the coefficient boxes.
  std::string heading = InitialLabelCaption(1);
  while (!heading.empty() && heading.back() == ' ') heading.pop_back();
  std::string text = heading + "\n";
  for (int i = 0; i < 5; ++i) text += InitialLabelCaption(2 + i) + coefficients[i] + "\n";
  const std::string results = solution != nullptr ? ResultText(*solution) : std::string();
  if (!results.empty()) text += "\n" + results;
  if (exact != nullptr) text += "\n" + ExactRootsText(*exact);
  return text;
}

}  // namespace command
