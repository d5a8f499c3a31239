#pragma once

// The versions of the libraries the program runs with, as they report
// themselves at run time (not those it was built against).
struct LibraryVersions {
  const char* qt;
  const char* flint;
  const char* arb;
  const char* gmp;
  const char* mpfr;
};

LibraryVersions InstalledLibraryVersions();
