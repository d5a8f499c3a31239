// quartic-cli: the solve command of the calculator window without a screen.
// Each run fills a record of the window's texts as a coefficient change
// leaves them, presses "Вычислить" once and prints what the window shows.

#include <array>
#include <cctype>
#include <clocale>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "fp.h"
#include "json.h"
#include "number_text.h"
#include "result_text.h"
#include "solve_equation.h"
#include "text_window.h"

namespace {

const char kUsage[] =
    "usage: quartic-cli [--sep S] [--json] [--] A B C D E\n"
    "       quartic-cli [--sep S] --batch < lines\n";

const char kHelp[] =
    "Solves A*x^4+B*x^3+C*x^2+D*x+E = 0 as the calculator window does and prints\n"
    "its result boxes, headings and residual report.\n"
    "  A B C D E  the five coefficient texts, \"\" for an empty box; only \"--\" and\n"
    "             a letter starts an option, so \"-5\" is a coefficient\n"
    "  --sep S    decimal separator, one character (default: the locale's, else \".\")\n"
    "  --json     one JSON object: Edit6..Edit13, Label7..Label17, message and focus\n"
    "             (missing coefficient), error (error box text), roots (exact\n"
    "             [Re, Im] pairs per result block, \"%.17g\")\n"
    "  --batch    read lines of five tab-separated texts from stdin and print one\n"
    "             JSON object per line; a line without five fields gives an error\n"
    "  --         end of options\n"
    "Text output: each block's heading and its \"x1 = ...\" lines, then a blank line\n"
    "and the report lines. A missing coefficient or an error goes to stderr.\n"
    "Exit status: 0 solved (or --batch read to the end), 1 missing coefficient or\n"
    "error, 2 bad usage.\n";

struct Options {
  bool help = false;
  bool json = false;
  bool batch = false;
  std::optional<std::string> separator;
  std::vector<std::string> texts;
};

int Usage(const std::string& problem) {
  std::cerr << "quartic-cli: " << problem << "\n" << kUsage;
  return 2;
}

// An option is "--" followed by a letter, so "-5", "-," or "--5" are
// coefficient texts; after "--" every argument is one.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& options) {
  bool data_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool option_word = arg.size() > 2 && arg.compare(0, 2, "--") == 0 &&
                             std::isalpha(static_cast<unsigned char>(arg[2]));
    if (data_only || (!option_word && arg != "--")) {
      options.texts.push_back(arg);
    } else if (arg == "--") {
      data_only = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--batch") {
      options.batch = true;
    } else if (arg == "--sep") {
      if (i + 1 == argc) return "--sep needs a value";
      options.separator = argv[++i];
    } else {
      return "unknown option '" + arg + "'";
    }
  }
  return std::nullopt;
}

// The locale's decimal point; the program itself then goes on in the "C"
// locale so that "%.17g" always writes ".".
std::string LocaleSeparator() {
  std::string point = ".";
  if (std::setlocale(LC_ALL, "") != nullptr) {
    const std::lconv* conv = std::localeconv();
    if (conv != nullptr && conv->decimal_point != nullptr) point = conv->decimal_point;
  }
  std::setlocale(LC_ALL, "C");
  return point;
}

// One press of the compute button. An error ends the command where it
// happens, as the window's error handler sees it: the box text is returned
// and the floating-point state is cleared for the next run.
std::optional<std::string> Solve(TextWindow& window) {
  try {
    SolveEquation(window);
  } catch (const std::exception& error) {
    ResetFloatState();
    return ErrorBoxText(ErrorMessage(error));
  }
  return std::nullopt;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char ch : line) {
    if (ch == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += ch;
    }
  }
  return fields;
}

std::string BatchLine(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string> fields = SplitTabs(line);
  if (fields.size() != 5) {
    const TextWindow untouched(std::array<std::string, 5>{});
    return WindowJson(untouched, "Expected 5 tab-separated coefficients, found " +
                                     std::to_string(fields.size()) + ".");
  }
  TextWindow window({fields[0], fields[1], fields[2], fields[3], fields[4]});
  const std::optional<std::string> error = Solve(window);
  return WindowJson(window, error);
}

int RunBatch() {
  std::string line;
  while (std::getline(std::cin, line)) std::cout << BatchLine(line) << '\n';
  std::cout.flush();
  return 0;
}

int RunOne(const Options& options) {
  const std::vector<std::string>& t = options.texts;
  TextWindow window({t[0], t[1], t[2], t[3], t[4]});
  const std::optional<std::string> error = Solve(window);
  const bool failed = error || window.message;
  if (options.json) {
    std::cout << WindowJson(window, error) << '\n';
  } else if (error) {
    std::cerr << *error << '\n';
  } else if (window.message) {
    std::cerr << *window.message << '\n';
  } else {
    std::cout << ResultText(window);
  }
  std::cout.flush();
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  Options options;
  if (const auto problem = ParseOptions(argc, argv, options)) return Usage(*problem);
  if (options.help) {
    std::cout << kUsage << kHelp;
    return 0;
  }
  if (options.batch && !options.texts.empty()) {
    return Usage("--batch reads its coefficients from stdin");
  }
  if (!options.batch && options.texts.size() != 5) {
    return Usage("expected 5 coefficients, got " + std::to_string(options.texts.size()));
  }

  if (options.separator) {
    SetDecimalSeparator(*options.separator);
    if (DecimalSeparator() != *options.separator) {
      return Usage("--sep takes one character, not '" + *options.separator + "'");
    }
  } else {
    SetDecimalSeparator(LocaleSeparator());
  }
  return options.batch ? RunBatch() : RunOne(options);
}
