#pragma once

// Each file registers its benchmarks, named "<who>/<equation>":
//   ours/...   our solvers, as the solve command calls them for the case;
//              ours/factoring/... and ours/descartes_euler/... one method
//   floor/...  the library calls of the same job, replayed
//   gsl/... boost/...  the peers on the same equation
//   command/...        SolveEquation on a recording window, texts and report
//   command_bare/...   the same on a window that only keeps the texts
void RegisterSolverBenchmarks();
void RegisterPeerBenchmarks();
void RegisterCommandBenchmarks();
