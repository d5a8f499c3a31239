#!/usr/bin/env bash
# Installs what is missing, builds a Release of the programs for /usr and
# makes the Debian package of them. The build talks on stderr; stdout gets
# only the path of the .deb, so one command builds and installs it:
#   sudo apt-get install "$(./scripts/package.sh)"
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh >&2

build=${BUILD_DIR:-build-deb}
out=$build/deb

# Debian's hardening flags (stack protector, fortified string functions,
# read-only relocations, immediate binding); they change no arithmetic.
if command -v dpkg-buildflags >/dev/null 2>&1; then
  export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
  CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
  export CXXFLAGS LDFLAGS
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUARTIC_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >&2
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >&2
rm -rf "$out/_CPack_Packages"
deb=$(find "$(cd "$out" && pwd)" -maxdepth 1 -name '*.deb' -print)
echo "$deb"
