#include "run_one.h"

#include <optional>
#include <string>
#include <vector>

#include "exact_roots.h"
#include "exact_text.h"
#include "json.h"
#include "result_text.h"
#include "solve.h"
#include "text_window.h"

namespace cli {

int RunOne(const Options& options, Output& out) {
  const std::vector<std::string>& t = options.texts;
  TextWindow window({t[0], t[1], t[2], t[3], t[4]});
  const std::optional<std::string> error = Solve(window, false);
  const bool failed = error || window.message;
  const std::optional<exact::Result> exact = ExactRoots(options, window);
  if (options.json) {
    WindowJsonWriter writer;
    writer.digits = options.digit_count;
    writer.Append(out.Text(), window, error ? &*error : nullptr, options.exact,
                  exact ? &*exact : nullptr);
    out.Text() += '\n';
  } else {
    if (error) Complain(*error + "\n");
    if (window.message) Complain(*window.message + "\n");
    if (!failed) out.Text() += ResultText(window);
    // Beside an error inside a method, too: the typed equation has them.
    if (exact) {
      if (!failed) out.Text() += '\n';
      out.Text() += ExactRootsText(*exact, options.digit_count);
    }
  }
  out.Flush();
  return failed ? 1 : 0;
}

}  // namespace cli
