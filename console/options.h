#pragma once

// The command line: its options, the usage and help texts, usage errors.

#include <optional>
#include <string>
#include <vector>

#include "output.h"

namespace cli {

// The usage lines, also printed with a usage error, and the help text
// that --help prints after them.
extern const char kUsage[];
extern const char kHelp[];

enum class Format { kJson, kTsv, kCsv };

struct Options {
  bool help = false;
  bool version = false;
  bool json = false;
  bool batch = false;
  bool exact = true;
  bool skip_blank = false;
  std::optional<std::string> separator;
  std::optional<std::string> jobs;  // as typed; checked with the other values
  std::optional<std::string> digits;  // as typed (--digits)
  int digit_count = 17;  // the exact roots' significant digits, once checked
  std::optional<std::string> format, roots;  // as typed; see CheckFormat
  bool header = false;
  // From CheckFormat: the output format, and for rows whose roots they
  // hold (the exact ones, or the closed-form methods').
  Format output = Format::kJson;
  bool exact_rows = true;
  std::vector<std::string> texts;  // coefficients, or with --batch the files
};

// An option is "-h", or "--" followed by a letter, so "-5", "-," or "--5"
// are coefficient texts; after "--" every argument is one. "--opt=value"
// is "--opt value". The first problem is returned; the words after it are
// still looked at, so that --json shapes the usage error.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& options);

// Checks --format, --roots and --header against each other and the rest
// and sets output and exact_rows; the problem, if any.
std::optional<std::string> CheckFormat(Options& options);

// A usage error: the problem and the usage text on standard error, and for
// a program reading JSON the same problem as an object on standard output.
// Returns the exit status, 2.
int Usage(const Options& options, const std::string& problem, Output& out);

// The --digits value: a whole number from 1 to 10000.
std::optional<int> DigitCount(const std::string& text);

}  // namespace cli
