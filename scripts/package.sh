#!/usr/bin/env bash
# Installs what is missing, builds a Release of the programs for /usr
# without the tests and makes the Debian packages of them: quartic-cli (the
# console front end) and quartic (the window, which depends on it). The
# build talks on stderr; stdout gets only the paths of the .deb files, one a
# line, so one command builds and installs both:
#   sudo apt-get install $(./scripts/package.sh)
# Two runs on one commit give the same bytes: every time stamp in the
# packages is the time of the last commit.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh >&2

build=${BUILD_DIR:-build-deb}
out=$build/deb

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH

# Debian's hardening flags (stack protector, fortified string functions,
# read-only relocations, immediate binding); they change no arithmetic.
if command -v dpkg-buildflags >/dev/null 2>&1; then
  export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
  CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
else
  CXXFLAGS="-g -O2 -fstack-protector-strong -Wformat -Werror=format-security -D_FORTIFY_SOURCE=2"
  LDFLAGS="-Wl,-z,relro -Wl,-z,now"
fi
export CXXFLAGS LDFLAGS
# The build directory's name stays out of the binaries too (the build ID
# hashes the debug paths before they are stripped), so that any two build
# directories of one commit give the same packages.
mkdir -p "$build"
CXXFLAGS="${CXXFLAGS:-} -ffile-prefix-map=$(cd "$build" && pwd)=build"
export CXXFLAGS

# The flags are given on every run, not only taken from the environment at
# the first, so that a build directory configured before gets them as well.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="${LDFLAGS:-}" \
  -DBUILD_TESTING=OFF -DQUARTIC_BENCH=OFF >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" >&2
# lintian's hardening-no-fortify-functions: a program that calls a string or
# memory function of the C library, none of them in its checked (_chk) form,
# looks built without _FORTIFY_SOURCE. Caught here, before the packages.
for program in "$build/console/quartic-cli" "$build/ui/quartic"; do
  [ -f "$program" ] || continue
  symbols=$(nm -D "$program")
  if ! grep -q '_chk@' <<<"${symbols//__stack_chk_fail/}"; then
    echo "package.sh: $program calls no fortified function; is _FORTIFY_SOURCE set?" >&2
    exit 1
  fi
done
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >&2
rm -rf "$out/_CPack_Packages"
find "$(cd "$out" && pwd)" -maxdepth 1 -name '*.deb' -print | LC_ALL=C sort
