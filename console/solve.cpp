#include "solve.h"

#include <cstddef>

#include "errors.h"
#include "exact_start.h"

namespace cli {

namespace {

// In batch output a coefficient text longer than this is quoted shortened
// in its conversion error, with its length.
constexpr std::size_t kQuoteLimit = 256;
constexpr std::size_t kQuoteHead = 100;

// The conversion error of a long text, quoted by its start and its length.
std::string ShortenedConversionError(const std::string& text) {
  std::size_t cut = kQuoteHead;
  // Not inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "'" + text.substr(0, cut) + "\xE2\x80\xA6' (" + std::to_string(text.size()) +
         " bytes) is not a valid floating point value";
}

}  // namespace

std::optional<std::string> ErrorText(const command::Solution& solution, bool shorten) {
  if (!solution.fault) return std::nullopt;
  const command::Fault& fault = *solution.fault;
  if (shorten && fault.kind == command::Fault::Kind::kConversion &&
      fault.text.size() > kQuoteLimit) {
    return command::ErrorBoxText(ShortenedConversionError(fault.text));
  }
  return command::ErrorBoxText(fault.Message());
}

std::optional<exact::Result> ExactRoots(const Options& options,
                                        const command::Solution& solution) {
  if (!options.exact) return std::nullopt;
  return command::ExactRoots(solution);
}

std::string Visible(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == '\0') {
      out += "\xE2\x90\x80";
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace cli
