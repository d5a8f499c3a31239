#pragma once

#include "window.h"

namespace command {

// The solve command as the compute button runs it: reads the five
// coefficient texts from Edit1 to Edit5, solves them (command::Solve) and
// shows the result (command::Show). An Error (conversion or floating
// point) is raised after what was written before it.
void SolveEquation(Window& window);

}  // namespace command
