#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# short time over its seeds in tests/fuzz/corpus/<name>/; new finds go to
# build-fuzz/corpus/<name>/ (copy good ones over by hand). Seconds per
# target: QXTO_FUZZ_SECONDS (default 20). Fails when any target crashed; the
# input that did it is left in build-fuzz/crashes/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QXTO_FUZZ_BUILD:-$here/build-fuzz}"
seconds="${QXTO_FUZZ_SECONDS:-20}"
jobs="$(nproc)"; [ "$jobs" -gt 8 ] && jobs=8
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DQXTO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"
mkdir -p "$build/crashes"
status=0
for f in $(find "$build/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort); do
  name="$(basename "$f")"; name="${name#fuzz_}"
  corpus="$here/tests/fuzz/corpus/$name"
  finds="$build/corpus/$name"
  mkdir -p "$corpus" "$finds"
  echo "== fuzz $name for ${seconds}s"
  if ! "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        -artifact_prefix="$build/crashes/$name-" "$finds" "$corpus" >"$build/fuzz-$name.log" 2>&1; then
    tail -n 40 "$build/fuzz-$name.log"
    echo "fuzz $name FAILED (see $build/crashes/)"
    status=1
  else
    grep -E '^#[0-9]+.*(DONE|pulse)' "$build/fuzz-$name.log" | tail -n 1 || true
  fi
done
exit $status
