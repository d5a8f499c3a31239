#pragma once

// The names the JSON objects and the rows give a case, a method and a
// status of the exact roots.

#include "exact_roots.h"
#include "result_layout.h"

namespace cli {

const char* CaseName(command::EquationCase kind);
const char* MethodName(command::Method method);
const char* StatusName(exact::Status status);

}  // namespace cli
