/*
 * Solves one equation, then writes the outcome in one of three layouts: a tsv or csv row, a JSON
 * object, or plain text with errors sent through Complain.
 */
#include "run_one.h"

#include <optional>
#include <string>
#include <vector>

#include "exact_roots.h"
#include "exact_text.h"
#include "json.h"
#include "result_text.h"
#include "rows.h"
#include "solve.h"
#include "solve_texts.h"

namespace cli {

int RunOne(const Options& options, Output& out) {
  // The texts must number at least five, since the indexing below does no bounds check.
  const std::vector<std::string>& t = options.texts;
  const command::Solution solution = command::Solve({t[0], t[1], t[2], t[3], t[4]});
  const std::optional<std::string> error = ErrorText(solution, false);
  const bool failed = !solution.Succeeded();
  const std::optional<exact::Result> exact = ExactRoots(options, solution);
  // Format::kJson also covers plain text: options.json separates the two further down.
  if (options.output != Format::kJson) {
    // One row, as the first line of a batch would give it.
    const RowWriter rows(options.output == Format::kCsv ? RowFormat::kCsv : RowFormat::kTsv,
                         options.exact_rows);
    if (options.header) rows.Header(out.Text());
    RowLine row;
    row.number = 1;
    row.status = RowWriter::Status(solution);
    row.solution = &solution;
    // The row only borrows the solution, roots and message, so these locals must outlive the Row
    // call.
    row.exact = exact ? &*exact : nullptr;
    if (error) row.message = *error;
    // Comes second so that a missing message replaces an error text in the single message column.
    if (solution.missing) row.message = command::MissingMessage(solution.missing);
    rows.Row(out.Text(), row);
    out.Text() += '\n';
  } else if (options.json) {
    WindowJsonWriter writer;
    writer.digits = options.digit_count;
    writer.Append(out.Text(), solution, error ? &*error : nullptr, options.exact,
                  exact ? &*exact : nullptr);
    out.Text() += '\n';
  } else {
    if (error) Complain(Visible(*error) + "\n");
    if (solution.missing) Complain(std::string(command::MissingMessage(solution.missing)) + "\n");
    if (!failed) out.Text() += command::ResultText(solution);
    // Beside an error inside a method, too: the typed equation has them.
    if (exact) {
      // The blank line separates two blocks; after a failure the roots stand alone and need none.
      if (!failed) out.Text() += '\n';
      out.Text() += command::ExactRootsText(*exact, options.digit_count);
    }
  }
  out.Flush();
  return failed ? 1 : 0;
}

}  // namespace cli
