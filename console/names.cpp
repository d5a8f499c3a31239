/*
 * Maps equation kinds, solving methods and exact-root statuses to fixed lowercase words. Each
 * function switches over one enum and returns a string literal, so the pointer stays good for the
 * whole run and nobody frees it.
 */
#include "names.h"

namespace cli {

const char* CaseName(command::EquationCase kind) {
  switch (kind) {
    case command::EquationCase::kConstant: return "constant";
    case command::EquationCase::kLinear: return "linear";
    case command::EquationCase::kQuadratic: return "quadratic";
    case command::EquationCase::kCubic: return "cubic";
    case command::EquationCase::kBiquadratic: return "biquadratic";
    case command::EquationCase::kQuartic: return "quartic";
  }
  return "";
}

const char* MethodName(command::Method method) {
  switch (method) {
    case command::Method::kLinear: return "linear";
    case command::Method::kQuadratic: return "quadratic";
    case command::Method::kCubic: return "cubic";
    case command::Method::kBiquadratic: return "biquadratic";
    case command::Method::kFactoring: return "factoring";
    case command::Method::kDescartesEuler: return "descartes-euler";
  }
  // Reached only by a value with no case above, which gives empty text, not null. Without a
  // default, compilers can warn about an unhandled enumerator.
  return "";
}

const char* StatusName(exact::Status status) {
  switch (status) {
    case exact::Status::kCertified: return "certified";
    case exact::Status::kAll: return "all";
    case exact::Status::kNone: return "none";
    case exact::Status::kUncertified: return "uncertified";
  }
  return "";
}

}  // namespace cli
