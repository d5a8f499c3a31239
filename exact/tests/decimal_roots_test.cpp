// Roots that are their own 17-digit roundings, shown exact without disks:
// taken only when every rounding is a root, and then the forms are the
// ones the Arb path's disks give.

#include "forms/decimal_roots.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "form_texts.h"
#include "forms/forms.h"
#include "forms/source.h"

namespace {

TEST(DecimalRoots, OnlyWhenEveryRoundingIsARoot) {
  struct Row {
    std::array<std::string, 5> texts;
    bool exact;
  };
  const Row rows[] = {
      {{"1", "-5", "-7", "41", "-30"}, true},                // 1, 2, -3, 5
      {{"1", "-10", "21", "4", "-28"}, true},                // 2 twice, -1, 7: the exact route
      {{"1", "-8.006", "24.036", "-32.072", "16.048"}, true},  // (x - 2)³(x - 2,006)
      {{"0", "1", "-1", "0", "0"}, true},                    // 0 twice and 1
      {{"0", "0", "1", "0", "-2"}, false},                   // ±√2
      {{"0", "0", "3", "-4", "1"}, false},                   // 1/3 has no 17-digit form
      {{"0", "0", "1", "0", "1"}, false},                    // ±i
      // ±1048573√36028797018963971: a 29-digit constant, read again from
      // its text, whose roots' roundings are no roots.
      {{"0", "0", "1", "0", "-39613854583865253525488402459"}, false},
      {{"1", "0", "-10", "0", "1"}, false},                  // ±√2 ± √3
  };
  exact::Budget arb;
  arb.fast = false;
  for (const Row& row : rows) {
    const std::string name = row.texts[0] + " " + row.texts[1] + " " + row.texts[2] + " " + row.texts[3] + " " +
                             row.texts[4];
    const exact::Result r = exact::Solve(row.texts, ".");
    exact::forms::Source source;
    ASSERT_TRUE(exact::forms::ReadEquation(r, source)) << name;
    std::vector<exact::forms::Q> roots;
    EXPECT_EQ(exact::forms::DecimalRoots(r, source.equation.v, roots), row.exact) << name;
    const std::vector<exact::Form> mine = exact::Forms(r, ","), theirs = exact::Forms(exact::Solve(row.texts, ".", arb), ",");
    ASSERT_EQ(mine.size(), theirs.size()) << name;
    for (std::size_t i = 0; i < mine.size(); ++i) {
      EXPECT_EQ(Text(mine[i]), Text(theirs[i])) << name;
      EXPECT_EQ(Ascii(mine[i]), Ascii(theirs[i])) << name;
      EXPECT_EQ(Latex(mine[i]), Latex(theirs[i])) << name;
      EXPECT_EQ(mine[i].closed, theirs[i].closed) << name;
      EXPECT_EQ(mine[i].terminating, theirs[i].terminating) << name;
    }
  }
  EXPECT_EQ(exact::FormCheckFailures(), 0u);
}

}  // namespace
