#include "run_one.h"

#include <optional>
#include <string>
#include <vector>

#include "exact_roots.h"
#include "exact_text.h"
#include "json.h"
#include "result_text.h"
#include "solve.h"
#include "solve_texts.h"

namespace cli {

int RunOne(const Options& options, Output& out) {
  const std::vector<std::string>& t = options.texts;
  const command::Solution solution = command::Solve({t[0], t[1], t[2], t[3], t[4]});
  const std::optional<std::string> error = ErrorText(solution, false);
  const bool failed = !solution.Succeeded();
  const std::optional<exact::Result> exact = ExactRoots(options, solution);
  if (options.json) {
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
      if (!failed) out.Text() += '\n';
      out.Text() += command::ExactRootsText(*exact, options.digit_count);
    }
  }
  out.Flush();
  return failed ? 1 : 0;
}

}  // namespace cli
