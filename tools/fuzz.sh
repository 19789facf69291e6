#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# short time over its seeds in tests/fuzz/corpus/<name>/; new finds go to
# build-fuzz/corpus/<name>/ (copy good ones over by hand). Seconds per
# target: QXTO_FUZZ_SECONDS (default 20). With QXTO_FUZZ_RUNS set (CI sets
# it) each target makes that many runs from a fixed seed instead, so a pass
# here is a pass there. Targets run side by side. Fails when any target
# crashed; the input that did it is left in build-fuzz/crashes/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${QXTO_FUZZ_BUILD:-$here/build-fuzz}"
seconds="${QXTO_FUZZ_SECONDS:-20}"
runs="${QXTO_FUZZ_RUNS:-}"
jobs="$(nproc)"; [ "$jobs" -gt 8 ] && jobs=8
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DQXTO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQXTO_DEBUG_INFO="${QXTO_DEBUG_INFO:-ON}" >/dev/null
cmake --build "$build" -j "$jobs"
mkdir -p "$build/crashes"
limit=(-max_total_time="$seconds")
[ -n "$runs" ] && limit=(-seed=1 -runs="$runs" -max_total_time=600)
run_one() {
  local f="$1" name="$2" corpus="$3" finds="$4"
  "$f" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$build/crashes/$name-" "$finds" "$corpus" >"$build/fuzz-$name.log" 2>&1
}
names=(); pids=()
for f in $(find "$build/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort); do
  name="$(basename "$f")"; name="${name#fuzz_}"
  corpus="$here/tests/fuzz/corpus/$name"
  finds="$build/corpus/$name"
  mkdir -p "$corpus" "$finds"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  run_one "$f" "$name" "$corpus" "$finds" &
  names+=("$name"); pids+=("$!")
done
status=0
for i in "${!names[@]}"; do
  name="${names[$i]}"
  if [ -n "$runs" ]; then echo "== fuzz $name, $runs runs"; else echo "== fuzz $name for ${seconds}s"; fi
  if ! wait "${pids[$i]}"; then
    tail -n 40 "$build/fuzz-$name.log"
    echo "fuzz $name FAILED (see $build/crashes/)"
    status=1
  else
    grep -E '^(#[0-9]+.*(DONE|pulse)|Done [0-9]+ runs)' "$build/fuzz-$name.log" | tail -n 1 || true
  fi
done
exit $status
