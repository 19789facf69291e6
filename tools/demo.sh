#!/usr/bin/env bash
# Installs what is missing, builds, and runs QXTOdos on the demo station:
# the shipped data/ copied to a scratch program directory (the source tree
# is never written), COM1 attached to the simulated TNC replaying the demo
# traffic. Without a display the run is headless for a while on the real
# clock and the text screen is printed at the end.
#
# With --gps (or QXTO_DEMO_GPS=1) COM2 is the simulated GPS receiver: the
# own position follows its track and goes out in the own beacon.
#
# Adjust with variables: QXTO_BUILD (build folder), QXTO_DEMO_DIR (scratch
# folder), QXTO_DEMO_SECONDS (headless run length), QXTO_DEMO_ARGS (the
# program's own command line), QXTO_DEMO_PROGRAM (qxtodos, qxtomax, gridly),
# QXTO_DEMO_GPS_ARGS (more options for simgps, such as --no-pad or --corrupt 7).
# QXTO_DEMO_PAIR=1 (a second station, QXTOmax as K0DEF, runs headless beside
# it on the same simulated channel, so the two can message each other).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
gps="${QXTO_DEMO_GPS:-0}"
for a in "$@"; do
  case "$a" in
    --gps) gps=1 ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "demo: unknown option $a (--gps, --help)" >&2; exit 2 ;;
  esac
done
"$here/tools/install-deps.sh"

build="${QXTO_BUILD:-$here/build}"
jobs="$(nproc)"; [ "$jobs" -gt 8 ] && jobs=8
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

program="${QXTO_DEMO_PROGRAM:-qxtodos}"
scratch="${QXTO_DEMO_DIR:-/tmp/qxto-demo}"
progdir="$scratch/QXTO"
rm -rf "$progdir"
mkdir -p "$progdir"
[ -d "$here/data" ] && cp -R "$here/data/." "$progdir/"

# The simulated TNC: it makes a pseudo-terminal, links its far end at
# $tnc_link, and replays the demo traffic; the program opens that end as COM1.
simtnc="$build/tools/simtnc/simtnc"
traffic="$here/data/DEMO/traffic.txt"
tnc_link="$scratch/tnc"
tnc_args=(--pty="$tnc_link" --ack --loop)
pair="${QXTO_DEMO_PAIR:-}"
air="$scratch/air"
[ -n "$pair" ] && tnc_args+=(--channel "$air")
[ -f "$traffic" ] && tnc_args+=(--replay "$traffic")
com1_mapping="$tnc_link"

opts=(--dir="$progdir")
tnc_pid=""
gps_pid=""
pair_pids=()
cleanup() {
  for p in "${pair_pids[@]}" $tnc_pid $gps_pid; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
if [ "$program" != gridly ] && [ -x "$simtnc" ]; then
  rm -f "$tnc_link"
  "$simtnc" "${tnc_args[@]}" >"$scratch/simtnc.log" 2>&1 &
  tnc_pid=$!
  for _ in $(seq 50); do [ -e "$tnc_link" ] && break; sleep 0.1; done
  if [ -e "$tnc_link" ]; then
    opts+=(--com1="$com1_mapping")
  else
    echo "demo: the simulated TNC did not start (see $scratch/simtnc.log); running without it" >&2
  fi
elif [ "$program" != gridly ]; then
  echo "demo: no simulated TNC at $simtnc; running without it" >&2
fi

# The simulated GPS on COM2: the demo station's configuration gets a GPS on
# that port (lines 11 and 12) read every 10 seconds, its position reports
# every minute or so (line 17).
simgps="$build/tools/simgps/simgps"
gps_link="$scratch/gps"
if [ "$gps" = 1 ] && [ "$program" != gridly ]; then
  if [ -x "$simgps" ]; then
    cfg="$progdir/CFIG860.QXT"
    awk 'BEGIN { ORS = "" }
         NR == 11 { print "-1,\"COM2:\"\r\n"; next }
         NR == 12 { print "0,0,4800\r\n"; next }
         NR == 17 { print "10,120\r\n"; next }
         { print $0 "\n" }' "$cfg" >"$cfg.new" && mv "$cfg.new" "$cfg"
    rm -f "$gps_link"
    # shellcheck disable=SC2086
    "$simgps" --pty="$gps_link" --log "$scratch/gps-received.log" ${QXTO_DEMO_GPS_ARGS:-} >"$scratch/simgps.log" 2>&1 &
    gps_pid=$!
    for _ in $(seq 50); do [ -e "$gps_link" ] && break; sleep 0.1; done
    if [ -e "$gps_link" ]; then
      opts+=(--com2="$gps_link")
      echo "demo: COM2 is the simulated GPS; what it receives goes to $scratch/gps-received.log" >&2
    else
      echo "demo: the simulated GPS did not start (see $scratch/simgps.log); running without it" >&2
    fi
  else
    echo "demo: no simulated GPS at $simgps; running without it" >&2
  fi
fi

# The second station: its own program directory and configuration (the demo
# station's, with the call K0DEF a few miles north-east), its own simulated
# TNC on the channel.
if [ -n "$pair" ] && [ -n "$tnc_pid" ] && [ "$program" != gridly ]; then
  pairdir="$scratch/QXTO2"
  rm -rf "$pairdir"
  mkdir -p "$pairdir"
  cp -R "$here/data/." "$pairdir/"
  sed -e 's/^N0CALL-9 /K0DEF    /' -e '1s|3854.00N/09436.00W|3858.50N/09431.20W|' \
    "$here/data/CFIG860.QXT" >"$pairdir/CFIG860.QXT"
  rm -f "$scratch/tnc2"
  "$simtnc" --pty="$scratch/tnc2" --channel "$air" >"$scratch/simtnc2.log" 2>&1 &
  pair_pids+=($!)
  for _ in $(seq 50); do [ -e "$scratch/tnc2" ] && break; sleep 0.1; done
  "$build/programs/qxtomax" --dir="$pairdir" --com1="$scratch/tnc2" --headless --real-clock --run-seconds=0 \
    >"$scratch/qxtomax.log" 2>&1 </dev/null &
  pair_pids+=($!)
  echo "demo: K0DEF (QXTOmax) runs beside it on the same channel; send it a message" >&2
fi

# shellcheck disable=SC2206
args=(${QXTO_DEMO_ARGS:-})
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$build/programs/$program" "${opts[@]}" -- "${args[@]}"
else
  seconds="${QXTO_DEMO_SECONDS:-15}"
  echo "demo: no display; running headless for $seconds s, then the screen:" >&2
  rm -f "$scratch/screen.png"
  "$build/programs/$program" "${opts[@]}" --headless --real-clock --run-seconds="$seconds" \
    --dump-text=- --dump-png="$scratch/screen.png" -- "${args[@]}" </dev/null || status=$?
  [ -f "$scratch/screen.png" ] && echo "demo: the picture of the screen is $scratch/screen.png" >&2
  exit "${status:-0}"
fi
