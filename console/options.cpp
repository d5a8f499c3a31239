/*
 * Turns the argument list into an Options and reports usage errors. ParseOptions sorts the words
 * into flags, values kept as typed, and coefficient or file texts, without judging the values.
 * CheckFormat has to follow it, because it works from the recorded format, roots, header, json and
 * exact fields and derives output and exact_rows from them. DigitCount tests the text given for
 * the digits on its own. Parsing and format problems come back as text, which Usage prints with
 * the usage lines and turns into exit status 2.
 */
#include "options.h"

#include <cctype>

#include "json.h"

namespace cli {

// Usage appends these lines right after the problem's own line and adds nothing behind them, so
// the last one has to end in a newline.
const char kUsage[] =
    "usage: quartic-cli [--sep S] [--json] [--no-exact] [--digits N] [--] A B C D E\n"
    "       quartic-cli [--sep S] [--no-exact] [--digits N] [--jobs N]\n"
    "                   [--skip-blank] --batch [FILE]...\n"
    "       quartic-cli [--sep S] --format tsv|csv [--roots exact|methods]\n"
    "                   [--header] [--no-exact] [--batch [FILE]... | A B C D E]\n"
    "       quartic-cli --help | --version\n";

// The limits and defaults appear here as plain text. The range 1 to 10000 for --digits is enforced
// in DigitCount and the default of 17 is set in Options, so a change there has to be repeated
// here.
const char kHelp[] =
    "Solves A*x^4+B*x^3+C*x^2+D*x+E = 0 as the calculator window does and prints\n"
    "its result boxes, headings and residual report.\n"
    "  A B C D E    the five coefficient texts, \"\" for an empty box; only \"-h\" and\n"
    "               \"--\" with a letter start an option, so \"-5\" is a coefficient\n"
    "  --sep S      decimal separator, \",\" or \".\" (default: the locale's, see\n"
    "               the manual)\n"
    "  --json       one JSON object: Edit6..Edit13, Label7..Label17, message and focus\n"
    "               (missing coefficient), error (error box text), roots (exact\n"
    "               [Re, Im] pairs per result block, \"%.17g\"), then case, methods\n"
    "               (per block) and residuals (per block, per root, [re, im] numbers)\n"
    "               and, unless --no-exact, exact (status and the exact roots,\n"
    "               certified and correctly rounded to 17 digits) and errors (per\n"
    "               block, per root, the relative error against the exact root)\n"
    "  --batch      read lines of five tab-separated texts from the files (\"-\" or\n"
    "               none: standard input) and print one JSON object per line; a line\n"
    "               without five fields, or longer than 1048576 bytes, gives an\n"
    "               error; an empty line (only spaces) or a comment line (first\n"
    "               other character '#') gives {\"no_equation\":\"empty line\"} or\n"
    "               {\"no_equation\":\"comment line\"} and is no failure\n"
    "  --skip-blank with --batch, print nothing for empty and comment lines (line\n"
    "               numbers in errors still count them)\n"
    "  --jobs N     with --batch, solve on up to N threads, N from 0 to 1024 (0: one\n"
    "               per processor the process may run on; default 1); never more\n"
    "               threads than those processors; the output is the same\n"
    "  --no-exact   leave the exact roots out (fastest batch)\n"
    "  --digits N   the exact roots' parts to N significant digits, 1 to 10000\n"
    "               (default 17), each correctly rounded and certified\n"
    "  --format F   json (the default), or tsv or csv: one row per line, columns\n"
    "               line, case, status, then with the exact roots (the default)\n"
    "               exact, count and for 4 roots re, im, mult; with --roots\n"
    "               methods (or --no-exact) per method block method1/method2 and\n"
    "               for 4 roots re, im; message last. Numbers are \"%.17g\" texts\n"
    "               with \".\"; an empty cell has nothing to say. status: ok, all\n"
    "               (every number), none (no solution), missing, error, empty,\n"
    "               comment, bad-line, too-long; exact: certified, uncertified,\n"
    "               all, none\n"
    "  --roots R    exact or methods: whose roots the rows hold\n"
    "  --header     a first row with the column names\n"
    "  -h, --help   print this text;  --version  print the version\n"
    "  --           end of options\n"
    "Text output: each block's heading and its \"x1 = ...\" lines, then a blank line\n"
    "and the report lines, then a blank line and \"Точные корни\", one root a line.\n"
    "A missing coefficient or an error goes to stderr.\n"
    "Exit status: 0 solved (with --batch: every line solved and the input read to\n"
    "its end), 1 missing coefficient or error (with --batch: on any line; or a read\n"
    "or write error), 2 bad usage.\n";

// Makes one pass over the arguments, adding to whatever options already holds. For "--digits=40
// --json 1 2" it stores "40" in digits, sets json and leaves "1" and "2" in texts.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& options) {
  std::optional<std::string> problem;
  // Keeps the first problem and drops later ones: "--foo --json=1" reports only the unknown
  // option.
  const auto note = [&](const std::string& text) {
    if (!problem) problem = text;
  };
  // Once set, it also turns a second "--" into an ordinary text.
  bool data_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The length test comes first so that arg[2] exists. The cast is needed because isalpha is
    // undefined for negative char values, which bytes outside ASCII can have.
    const bool option_word = arg.size() > 2 && arg.compare(0, 2, "--") == 0 &&
                             std::isalpha(static_cast<unsigned char>(arg[2]));
    // Whatever is not an option word lands here, including "-", "-x" and the empty string, so a
    // mistyped short option becomes a text and not an error.
    if (data_only || (!option_word && arg != "--" && arg != "-h")) {
      options.texts.push_back(arg);
      continue;
    }
    if (arg == "--") {
      data_only = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Without a '=' equals is npos and substr returns the whole word. Only the first '=' splits,
    // so "--sep==" has the value "=".
    const std::string name = arg.substr(0, equals);
    // An empty value differs from none: "--sep=" attaches an empty string and does not take the
    // next word.
    const std::optional<std::string> attached =
        equals == std::string::npos ? std::nullopt : std::optional(arg.substr(equals + 1));
    if (name == "--sep" || name == "--jobs" || name == "--digits" || name == "--format" ||
        name == "--roots") {
      // A reference to the chosen field lets the three outcomes below serve all five options. A
      // repeated option overwrites the earlier value, so the last one wins.
      std::optional<std::string>& value = name == "--sep"      ? options.separator
                                          : name == "--jobs"   ? options.jobs
                                          : name == "--digits" ? options.digits
                                          : name == "--format" ? options.format
                                                               : options.roots;
      if (attached) {
        value = *attached;
      } else if (i + 1 < argc) {
        // The next word is taken whatever it looks like: "--sep --json" makes "--json" the
        // separator and leaves json unset. Advancing i keeps the word from being read again as an
        // argument.
        value = argv[++i];
      } else {
        note(name + " needs a value");
      }
      continue;
    }
    // Stays null when no name matches, which is how an unknown option is recognised below.
    bool* flag = nullptr;
    if (name == "--help" || name == "-h") flag = &options.help;
    if (name == "--version") flag = &options.version;
    if (name == "--json") flag = &options.json;
    if (name == "--batch") flag = &options.batch;
    if (name == "--skip-blank") flag = &options.skip_blank;
    if (name == "--header") flag = &options.header;
    // Handled apart from the other flags because it clears a field where they set one. The field
    // is cleared even when a value was wrongly attached.
    if (name == "--no-exact") {
      options.exact = false;
      if (attached) note("option '" + name + "' takes no value");
      continue;
    }
    if (flag == nullptr) {
      // Quotes arg and not name, so an attached value shows up in the message too.
      note("unknown option '" + arg + "'");
    } else if (attached) {
      // The flag is left as it was: after "--json=1" json is still false, and Usage does not take
      // it as a request for JSON.
      note("option '" + name + "' takes no value");
    } else {
      *flag = true;
    }
  }
  return problem;
}

// Settles the output format first, since the checks on --roots and --header depend on it. It stops
// at the first problem, so output may already be set when a problem is returned.
std::optional<std::string> CheckFormat(Options& options) {
  if (options.format) {
    const std::string& f = *options.format;
    if (f == "json") {
      options.output = Format::kJson;
    } else if (f == "tsv") {
      options.output = Format::kTsv;
    } else if (f == "csv") {
      options.output = Format::kCsv;
    } else {
      return "--format takes json, tsv or csv, not '" + f + "'";
    }
    // Giving --json together with --format json is accepted; only a row format contradicts it.
    if (options.json && options.output != Format::kJson) return "--json and --format " + f + " ask for two formats";
    // From here on --format json and --json are the same request, so code that looks only at json
    // sees both.
    if (options.output == Format::kJson) options.json = true;
  }
  // Without --format, output keeps its default kJson, so --roots or --header alone is refused.
  // When both are given, the message names --roots.
  const bool rows = options.output != Format::kJson;
  if (!rows && (options.roots || options.header)) {
    return std::string(options.roots ? "--roots" : "--header") + " needs --format tsv or csv";
  }
  // Without the exact roots the rows hold the methods' roots.
  options.exact_rows = options.exact;
  // An explicit "methods" changes only exact_rows and leaves exact as it was. An explicit "exact"
  // is refused after --no-exact, whereas leaving --roots out falls back to the methods without
  // complaint.
  if (options.roots) {
    if (*options.roots == "methods") {
      options.exact_rows = false;
    } else if (*options.roots != "exact") {
      return "--roots takes exact or methods, not '" + *options.roots + "'";
    } else if (!options.exact) {
      return "--roots exact needs the exact roots, which --no-exact leaves out";
    }
  }
  return std::nullopt;
}

// Reads format as typed and not output, because a problem found while parsing arrives before
// CheckFormat has set output.
int Usage(const Options& options, const std::string& problem, Output& out) {
  Complain("quartic-cli: " + problem + "\n" + kUsage);
  // Rows are asked for: no JSON object on standard output.
  const bool rows = options.format && (*options.format == "tsv" || *options.format == "csv");
  // --batch counts as well as --json, since a batch prints JSON objects unless rows were asked
  // for.
  if ((options.json || options.batch) && !rows) {
    out.Text() += "{\"usage_error\":";
    AppendJsonString(out.Text(), problem);
    out.Text() += "}\n";
    // Unchecked: a usage error stays status 2 when stdout cannot be written.
    WriteAll(1, out.Text().data(), out.Text().size(), false);
    // Emptied because the text has just been written directly; a later Flush would print the
    // object a second time.
    out.Text().clear();
  }
  return 2;
}

// Accepts digits only, so signs and spaces are refused. The limit of five characters keeps count
// at 99999 or less, so it cannot overflow; it also means "00017" gives 17 while "000017" is
// refused.
std::optional<int> DigitCount(const std::string& text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int count = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    count = count * 10 + (ch - '0');
  }
  if (count < 1 || count > 10000) return std::nullopt;
  return count;
}

}  // namespace cli
