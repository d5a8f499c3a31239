// Equations whose roots lie hundreds of decades apart, or pairs 1e-360 of
// their size apart beside roots 1e240 away (Mignotte's x^4 - 2(a x - 1)^2):
// all proved, and quickly enough that the default budget holds them many
// times over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact_roots.h"

namespace {

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

struct ScaleCase {
  const char* name;
  std::array<std::string, 5> texts;
  std::vector<std::string> roots;  // re of each real root in display order
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ExactScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ExactScale, CertifiedWellWithinTheBudget) {
  const ScaleCase& c = GetParam();
  exact::Budget budget;
  // A twentieth of the default: these must not sit near its edge.
  budget.max_work /= 20;
  const exact::Result r = exact::Solve(c.texts, ".", budget);
  std::string got;
  for (const exact::ExactRoot& root : r.roots) {
    got += exact::ToText(root.re17) + (exact::ToText(root.im17) == "0" ? "" : "+i") +
           (root.certified ? "" : "?") + " ";
  }
  std::string want;
  for (const std::string& re : c.roots) want += re + " ";
  EXPECT_EQ(got, want);
  EXPECT_EQ(r.status, exact::Status::kCertified) << got;
}

const std::vector<std::string> Mignotte(const char* big, const char* small) {
  return {std::string("-1.414213562373095e+") + big, std::string("1e-") + small,
          std::string("1e-") + small, std::string("1.414213562373095e+") + big};
}

const ScaleCase kScales[] = {
    {"Mignotte1e100", {"1", "0", "-2e200", "4E100", "-2"}, Mignotte("100", "100")},
    {"Mignotte1e120", {"1", "0", "-2e240", "4e120", "-2"}, Mignotte("120", "120")},
    {"Mignotte1e150", {"1", "0", "-2e300", "4e150", "-2"}, Mignotte("150", "150")},
    {"Mignotte1e300", {"1", "0", "-2e600", "4e300", "-2"}, Mignotte("300", "300")},
    // The same roots, the equation divided by 1e300.
    {"MignotteScaledDown", {"1e-300", "0", "-2", "4e-150", "-2e-300"}, Mignotte("150", "150")},
    // (x - 1e150)(x - 1e150 - 1)(x - 1e-150)(x - 1), expanded exactly.
    {"RationalRootsSpread",
     {"1", "-2" + Zeros(149) + "2." + Zeros(149) + "1",
      "1" + Zeros(149) + "3" + Zeros(149) + "3." + Zeros(149) + "2",
      "-1" + Zeros(149) + "2" + Zeros(149) + "3." + Zeros(149) + "1", "1" + Zeros(149) + "1"},
     {"1e-150", "1", "1e+150", "1e+150"}},
    // The same typed as doubles ("%.17g"): the pair near 1e150 becomes a
    // complex one, and seen from it the roots near 1 and 1e-150 look alike.
    {"SpreadTypedAsDoubles",
     {"1", "-2e+150", "1.0000000000000001e+300", "-1.0000000000000001e+300",
      "9.9999999999999998e+149"},
     {"9.9999999999999988e-151", "1", "1e+150+i", "1e+150+i"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ExactScale, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
