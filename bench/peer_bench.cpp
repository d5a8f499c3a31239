// The peers on the same equations: GSL's closed forms for degree two and
// three and its companion-matrix solver (eigenvalues of the balanced
// companion matrix by QR) for degree four; Boost.Math's closed forms, which
// give real roots only (NaN in place of a complex one).

#include <array>

#include <benchmark/benchmark.h>
#include <boost/math/tools/cubic_roots.hpp>
#include <boost/math/tools/quartic_roots.hpp>
#include <boost/math/tools/roots.hpp>
#include <gsl/gsl_complex.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include "benchmarks.h"
#include "equations.h"

namespace {

void GslQuadratic(benchmark::State& state, const Equation* e) {
  double x0 = 0, x1 = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gsl_poly_solve_quadratic(e->C, e->D, e->E, &x0, &x1));
    benchmark::DoNotOptimize(x0);
    benchmark::DoNotOptimize(x1);
  }
}

// gsl_poly_solve_quadratic gives real roots only; a complex pair needs the
// complex variant.
void GslComplexQuadratic(benchmark::State& state, const Equation* e) {
  gsl_complex z0, z1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gsl_poly_complex_solve_quadratic(e->C, e->D, e->E, &z0, &z1));
    benchmark::DoNotOptimize(z0);
    benchmark::DoNotOptimize(z1);
  }
}

// GSL's cubic is monic: the division by the leading coefficient is part of
// solving the equation.
void GslCubic(benchmark::State& state, const Equation* e) {
  gsl_complex z0, z1, z2;
  for (auto _ : state) {
    const double b = e->B;
    benchmark::DoNotOptimize(
        gsl_poly_complex_solve_cubic(e->C / b, e->D / b, e->E / b, &z0, &z1, &z2));
    benchmark::DoNotOptimize(z0);
    benchmark::DoNotOptimize(z1);
    benchmark::DoNotOptimize(z2);
  }
}

// The workspace is allocated once, outside the timed loop.
void GslCompanion(benchmark::State& state, const Equation* e) {
  gsl_poly_complex_workspace* w = gsl_poly_complex_workspace_alloc(5);
  double z[8];
  for (auto _ : state) {
    const double a[5] = {e->E, e->D, e->C, e->B, e->A};
    if (gsl_poly_complex_solve(a, 5, w, z) != GSL_SUCCESS) {
      state.SkipWithError("gsl_poly_complex_solve did not converge");
      break;
    }
    benchmark::DoNotOptimize(z);
  }
  gsl_poly_complex_workspace_free(w);
}

void BoostQuadratic(benchmark::State& state, const Equation* e) {
  for (auto _ : state) {
    auto roots = boost::math::tools::quadratic_roots(e->C, e->D, e->E);
    benchmark::DoNotOptimize(roots);
  }
}

void BoostCubic(benchmark::State& state, const Equation* e) {
  for (auto _ : state) {
    std::array<double, 3> roots = boost::math::tools::cubic_roots(e->B, e->C, e->D, e->E);
    benchmark::DoNotOptimize(roots);
  }
}

void BoostQuartic(benchmark::State& state, const Equation* e) {
  for (auto _ : state) {
    std::array<double, 4> roots =
        boost::math::tools::quartic_roots(e->A, e->B, e->C, e->D, e->E);
    benchmark::DoNotOptimize(roots);
  }
}

template <class F>
void Add(const char* who, const Equation& e, F f) {
  benchmark::RegisterBenchmark((std::string(who) + "/" + e.name).c_str(), f, &e)
      ->Unit(benchmark::kNanosecond);
}

}  // namespace

void RegisterPeerBenchmarks() {
  gsl_set_error_handler_off();
  for (const Equation& e : Equations()) {
    const bool complex_pair = e.D * e.D - 4 * e.C * e.E < 0;
    switch (e.degree) {
      case Degree::Quadratic:
        Add("gsl", e, complex_pair ? GslComplexQuadratic : GslQuadratic);
        Add("boost", e, BoostQuadratic);
        break;
      case Degree::Cubic:
        Add("gsl", e, GslCubic);
        Add("boost", e, BoostCubic);
        break;
      case Degree::Biquadratic:
      case Degree::Quartic:
        Add("gsl", e, GslCompanion);
        Add("boost", e, BoostQuartic);
        break;
    }
  }
}
