// quartic-cli: the solve command of the calculator window without a screen.
// Each run fills a record of the window's texts as a coefficient change
// leaves them, presses "Вычислить" once and prints what the window shows.
//
// options.cpp reads the command line, run_one.cpp solves one equation,
// batch.cpp and parallel_batch.cpp the lines of --batch; output.cpp does
// the checked writes.

#include <optional>
#include <string>

#include "batch.h"
#include "jobs.h"
#include "locale_separator.h"
#include "number_text.h"
#include "options.h"
#include "output.h"
#include "run_one.h"
#include "version.h"

using namespace cli;

int main(int argc, char** argv) {
  Output out;
  Options options;
  if (const auto problem = ParseOptions(argc, argv, options)) {
    return Usage(options, *problem, out);
  }
  if (options.help) {
    out.Text() += kUsage;
    out.Text() += kHelp;
    out.Flush();
    return 0;
  }
  if (options.version) {
    out.Text() += "quartic-cli ";
    out.Text() += kVersion;
    out.Text() += '\n';
    out.Flush();
    return 0;
  }
  if (!options.batch && (options.jobs || options.skip_blank)) {
    return Usage(options, std::string(options.jobs ? "--jobs" : "--skip-blank") +
                              " needs --batch", out);
  }
  if (const auto problem = CheckFormat(options)) return Usage(options, *problem, out);
  if (!options.batch && options.texts.size() != 5) {
    return Usage(options, "expected 5 coefficients, got " + std::to_string(options.texts.size()),
                 out);
  }

  if (options.separator) {
    if (*options.separator != "," && *options.separator != ".") {
      return Usage(options, "--sep takes ',' or '.', not '" + *options.separator + "'", out);
    }
    command::SetDecimalSeparator(*options.separator);
  } else {
    command::SetDecimalSeparator(command::LocaleDecimalSeparator());
  }
  if (options.digits) {
    const std::optional<int> count = DigitCount(*options.digits);
    if (!count) {
      return Usage(options,
                   "--digits takes a whole number from 1 to 10000, not '" + *options.digits + "'",
                   out);
    }
    options.digit_count = *count;
  }
  unsigned jobs = 1;
  if (options.jobs) {
    const std::optional<unsigned> count = ParseJobs(*options.jobs);
    if (!count) {
      return Usage(options, "--jobs takes a whole number from 0 to " +
                                std::to_string(kJobLimit) + ", not '" + *options.jobs + "'",
                   out);
    }
    jobs = ThreadCount(*count);
  }
  return options.batch ? RunBatch(options, out, jobs) : RunOne(options, out);
}
