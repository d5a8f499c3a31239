/* The reference for the console's batch throughput: the same lines of five
 * tab-separated coefficients, each equation solved with GSL's companion
 * matrix solver (after its leading zeros are dropped) and its roots printed
 * as "%.17g" pairs, one line per equation. Run by scripts/batch-throughput.sh. */
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  /* It reads standard input only; an argument is a mistake, not a file. */
  if (argc > 1) {
    fprintf(stderr, "usage: %s < LINES (no arguments; got \"%s\")\n", argv[0], argv[1]);
    return 2;
  }
  static char line[1 << 16];
  static char out[1 << 20];
  setvbuf(stdout, out, _IOFBF, sizeof out);
  gsl_set_error_handler_off();
  gsl_poly_complex_workspace* work[5] = {0};
  for (int n = 2; n <= 5; ++n) work[n - 1] = gsl_poly_complex_workspace_alloc(n);
  while (fgets(line, sizeof line, stdin) != NULL) {
    double k[5] = {0};
    char* p = line;
    for (int i = 0; i < 5; ++i) k[i] = strtod(p, &p);
    int first = 0;
    while (first < 4 && k[first] == 0) ++first;
    const int degree = 4 - first;
    double a[5], z[8];
    for (int i = 0; i <= degree; ++i) a[i] = k[4 - i]; /* lowest power first */
    if (degree > 0 && gsl_poly_complex_solve(a, degree + 1, work[degree], z) == GSL_SUCCESS) {
      for (int i = 0; i < degree; ++i) {
        printf(i ? " %.17g %.17g" : "%.17g %.17g", z[2 * i], z[2 * i + 1]);
      }
    }
    if (putchar('\n') == EOF) return 1;
  }
  for (int n = 2; n <= 5; ++n) gsl_poly_complex_workspace_free(work[n - 1]);
  return fflush(stdout) == 0 ? 0 : 1;
}
