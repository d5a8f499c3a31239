#include "names.h"

namespace cli {

const char* CaseName(EquationCase kind) {
  switch (kind) {
    case EquationCase::kConstant: return "constant";
    case EquationCase::kLinear: return "linear";
    case EquationCase::kQuadratic: return "quadratic";
    case EquationCase::kCubic: return "cubic";
    case EquationCase::kBiquadratic: return "biquadratic";
    case EquationCase::kQuartic: return "quartic";
  }
  return "";
}

const char* MethodName(Method method) {
  switch (method) {
    case Method::kLinear: return "linear";
    case Method::kQuadratic: return "quadratic";
    case Method::kCubic: return "cubic";
    case Method::kBiquadratic: return "biquadratic";
    case Method::kFactoring: return "factoring";
    case Method::kDescartesEuler: return "descartes-euler";
  }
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
