#include "solve.h"

#include <cstddef>
#include <exception>

#include "errors.h"
#include "fp.h"
#include "number_text.h"
#include "solve_equation.h"

namespace cli {

namespace {

// In batch output a coefficient text longer than this is quoted shortened
// in its conversion error, with its length.
constexpr std::size_t kQuoteLimit = 256;
constexpr std::size_t kQuoteHead = 100;

// The conversion error of a long text, quoted by its start and its length.
std::string ShortenedConversionError(const std::string& message) {
  static const std::string kTail = "' is not a valid floating point value";
  if (message.size() <= kQuoteLimit + kTail.size() + 1 || message[0] != '\'' ||
      message.compare(message.size() - kTail.size(), kTail.size(), kTail) != 0) {
    return message;
  }
  const std::size_t length = message.size() - kTail.size() - 1;
  std::size_t cut = kQuoteHead;
  // Not inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(message[1 + cut]) & 0xC0) == 0x80) --cut;
  return message.substr(0, 1 + cut) + "\xE2\x80\xA6" + kTail.substr(0, 1) + " (" +
         std::to_string(length) + " bytes)" + kTail.substr(1);
}

}  // namespace

std::optional<std::string> Solve(TextWindow& window, bool shorten) {
  try {
    SolveEquation(window);
  } catch (const std::exception& error) {
    ResetFloatState();
    std::string message = ErrorMessage(error);
    if (shorten && dynamic_cast<const ConvertError*>(&error) != nullptr) {
      message = ShortenedConversionError(message);
    }
    return ErrorBoxText(message);
  }
  return std::nullopt;
}

std::optional<exact::Result> ExactRoots(const Options& options, const TextWindow& window) {
  if (!options.exact || !window.equation_case) return std::nullopt;
  return exact::Solve({window.edits[1], window.edits[2], window.edits[3], window.edits[4],
                       window.edits[5]},
                      DecimalSeparator());
}

}  // namespace cli
