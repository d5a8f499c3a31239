#pragma once

// One equation from the command line, as text or as one JSON object.

#include "options.h"
#include "output.h"

namespace cli {

// Solves the five coefficient texts and prints the result; returns the
// exit status.
int RunOne(const Options& options, Output& out);

}  // namespace cli
