#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Tests run
# without a display; those that need a window (named *Window*) skip there,
# and run under a virtual X server when xvfb-run is installed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/install-deps.sh"
build="${QXTO_BUILD:-$here/build}"
jobs="$(nproc)"; [ "$jobs" -gt 8 ] && jobs=8
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQXTO_DEBUG_INFO="${QXTO_DEBUG_INFO:-ON}"
cmake --build "$build" -j "$jobs"
env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir "$build" -j "$jobs" --output-on-failure </dev/null
if command -v xvfb-run >/dev/null && [ -n "$(ctest --test-dir "$build" -N -R Window | grep -E '^ +Test +#')" ]; then
  echo "== window tests on a virtual display"
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" -j "$jobs" -R Window --output-on-failure </dev/null
fi
