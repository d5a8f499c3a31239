/*
 * Collects the libraries' version strings by position: a swapped pair would still compile.
 */
#include "help_versions.h"

#include <arb.h>
#include <flint/flint.h>
#include <gmp.h>
#include <mpfr.h>

#include <QtGlobal>

LibraryVersions InstalledLibraryVersions() {
  return {qVersion(), flint_version, arb_version, gmp_version, mpfr_get_version()};
}
