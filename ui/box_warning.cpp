/*
 * Compares the computed roots of one block with the exact roots and words the result as Russian
 * sentences. CheckBlock works in two passes, because whether a root is split or surplus depends on
 * which exact roots all its neighbours were matched to. WarningText must get the same exact result
 * the check was made from, since `nearest` is an index into its roots.
 */
#include "box_warning.h"

#include <cmath>

#include "exact_text.h"
#include "fp.h"

namespace {

constexpr int kBoxDigits = 15;  // as the boxes show numbers

// Both parts must be zero: a root such as i has a zero real part but is not a zero root, and its
// error is relative.
bool IsZeroRoot(const exact::ExactRoot& root) {
  return root.re17.digits == "0" && root.im17.digits == "0";
}

}  // namespace


std::vector<BoxCheck> CheckBlock(const exact::Result& exact, const solvers::Root* roots,
                                 int count) {
  // The exact layer's arithmetic may raise flags; none of them is the
  // fault of a method.
  const solvers::FloatHold hold;
  // A negative count gives an empty vector; cast directly to size_t it would ask for a huge one.
  std::vector<BoxCheck> checks(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    const exact::Nearest nearest = exact::NearestRoot(exact, roots[i].Re, roots[i].Im);
    BoxCheck& check = checks[static_cast<std::size_t>(i)];
    check.nearest = nearest.index;
    if (nearest.index < 0) continue;
    check.error = nearest.error;
    // NaN and infinity count as off: no digit of such a box is right.
    check.off = !(nearest.error <= kOffThreshold);
  }
  // Suppose the exact root 1 is double. Computed roots 0.9 and 1.1 nearest to it give near_it = 2
  // and all_equal = false: split, not surplus. A third root nearest to it makes near_it 3 > 2, so
  // surplus as well.
  for (BoxCheck& check : checks) {
    if (check.nearest < 0) continue;
    const int multiplicity = exact.roots[static_cast<std::size_t>(check.nearest)].multiplicity;
    int near_it = 0;
    bool all_equal = true;
    const solvers::Root* first = nullptr;
    for (int j = 0; j < count; ++j) {
      if (checks[static_cast<std::size_t>(j)].nearest != check.nearest) continue;
      ++near_it;
      // Comparing with the first match is enough to tell whether all of them are equal.
      if (first == nullptr) {
        first = &roots[j];
      } else if (roots[j].Re != first->Re || roots[j].Im != first->Im) {
        all_equal = false;
      }
    }
    check.split_multiple = multiplicity > 1 && !all_equal;
    check.surplus = near_it > multiplicity;
  }
  return checks;
}

std::string WarningText(const exact::Result& exact, const BoxCheck& check) {
  // Must come before the cast below, which would turn -1 into a huge index.
  if (!check.Marked() || check.nearest < 0) return std::string();
  const std::size_t i = static_cast<std::size_t>(check.nearest);
  const solvers::FloatHold hold;
  bool certified = false;
  const std::string root = command::FormatExactRoot(exact, i, kBoxDigits, certified);
  const int multiplicity = exact.roots[i].multiplicity;
  std::string text;
  // The three sentences are independent; one box can get several of them, in this order.
  if (check.off) {
    text += "Значение неверно: оно отличается от ближайшего точного корня " + root + " на " +
            command::ErrorText(check.error) +
            (IsZeroRoot(exact.roots[i]) ? " (абсолютная погрешность).\n"
                                        : " (относительная погрешность).\n");
  }
  if (check.split_multiple) {
    text += "Точный корень " + root + " кратный (кратность " + std::to_string(multiplicity) +
            "), а способ дал вместо него разные простые корни.\n";
  }
  if (check.surplus) {
    text += "У уравнения нет такого корня: рядом с точным корнем " + root +
            (multiplicity > 1 ? " (кратность " + std::to_string(multiplicity) + ")" : "") +
            " способ дал больше корней, чем у него есть.\n";
  }
  return text;
}
