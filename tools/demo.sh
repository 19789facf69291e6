#!/usr/bin/env bash
# Installs what is missing, builds, and runs QXTOdos on the demo station:
# the shipped data/ copied to a scratch program directory (the source tree
# is never written), COM1 attached to the simulated TNC replaying the demo
# traffic. Without a display the run is headless for a while on the real
# clock and the text screen is printed at the end.
#
# With --gps (the same as QXTO_DEMO_DEVICE=gps) COM2 is the simulated GPS
# receiver: the own position follows its track and goes out in the own
# beacon.
#
# Adjust with variables: QXTO_BUILD (build folder), QXTO_DEMO_DIR (scratch
# folder), QXTO_DEMO_SECONDS (run length: headless 15 s unless given; a
# window runs until it is closed unless given), QXTO_DEMO_ARGS (the
# program's own command line), QXTO_DEMO_PROGRAM (qxtodos, qxtomax, gridly),
# QXTO_DEMO_PAIR=1 (a second station, QXTOmax as K0DEF, runs headless beside
# it on the same simulated channel, so the two can message each other),
# QXTO_DEMO_DEVICE (a simulated device on COM2: davis, davis-nobaro,
# ultimeter2, ultimeter2000, df, df-q0zjt, gps; see tools/simwx, tools/simdf
# and tools/simgps), QXTO_DEMO_GPS_ARGS (more options for simgps, such as
# --no-pad or --corrupt 7).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
device="${QXTO_DEMO_DEVICE:-}"
for a in "$@"; do
  case "$a" in
    --gps) device=gps ;;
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
# The demo station keeps the machine's time zone, so its UTC stamps are true.
[ -f "$progdir/CFIG860.QXT" ] && "$here/tools/demo-zone.sh" "$progdir/CFIG860.QXT"

# The simulated TNC: it makes a pseudo-terminal, links its far end at
# $tnc_link, and replays the demo traffic; the program opens that end as COM1.
simtnc="$build/tools/simtnc/simtnc"
traffic="$here/data/DEMO/traffic.txt"
tnc_link="$scratch/tnc"
# Every byte the program sends the TNC is kept in $scratch/tnc.log.
tnc_args=(--pty="$tnc_link" --ack --loop --log "$scratch/tnc.log")
pair="${QXTO_DEMO_PAIR:-}"
air="$scratch/air"
[ -n "$pair" ] && tnc_args+=(--channel "$air")
[ -f "$traffic" ] && tnc_args+=(--replay "$traffic")
com1_mapping="$tnc_link"

opts=(--dir="$progdir")
tnc_pid=""
dev_pid=""
pair_pids=()
cleanup() {
  for p in "${pair_pids[@]}" $tnc_pid $dev_pid; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

# A simulated weather station, DF unit or GPS on COM2: the configuration's
# device lines (11 port, 12 baud, 13 weather station, 14 DF unit, 17
# refresh period) are set in the scratch copy.
if [ -n "$device" ] && [ "$program" != gridly ]; then
  dev_args=() gpson=0 wx="0,0,0" df="0,0" baud=2400 refresh="30,540"
  case "$device" in
    davis) sim=simwx; dev_args=(--model davis); wx="-4,100,0" ;;
    davis-nobaro) sim=simwx; dev_args=(--model davis-nobaro); wx="-5,100,0" ;;
    ultimeter2) sim=simwx; dev_args=(--model ultimeter2); wx="-1,100,0" ;;
    ultimeter2000) sim=simwx; dev_args=(--model ultimeter2000); wx="-1,100,0" ;;
    df) sim=simdf; dev_args=(--form doppler); df="99,0"; baud=4800; refresh="5,540" ;;
    df-q0zjt) sim=simdf; dev_args=(--form q0zjt); df="-1,0"; baud=4800; refresh="5,540" ;;
    # The GPS read every 10 seconds, the position reports every minute or so;
    # what the program sends it (waypoints) is logged.
    # shellcheck disable=SC2206
    gps) sim=simgps; dev_args=(--log "$scratch/gps-received.log" ${QXTO_DEMO_GPS_ARGS:-}); gpson=-1; baud=4800
      refresh="10,120" ;;
    *) echo "demo: unknown QXTO_DEMO_DEVICE $device" >&2; exit 2 ;;
  esac
  cfg="$progdir/CFIG860.QXT"
  awk -v gpson="$gpson" -v wx="$wx" -v df="$df" -v baud="$baud" -v refresh="$refresh" 'BEGIN { ORS = "\r\n" }
    { sub(/\r$/, "") }
    NR == 11 { $0 = gpson ",\"COM2:\"" } NR == 12 { $0 = "0,0," baud } NR == 13 { $0 = wx }
    NR == 14 { $0 = df } NR == 17 { $0 = refresh } { print }' "$cfg" >"$cfg.new" && mv "$cfg.new" "$cfg"
  dev_link="$scratch/device"
  rm -f "$dev_link"
  "$build/tools/$sim/$sim" "${dev_args[@]}" --pty="$dev_link" >"$scratch/$sim.log" 2>&1 &
  dev_pid=$!
  for _ in $(seq 50); do [ -e "$dev_link" ] && break; sleep 0.1; done
  if [ -e "$dev_link" ]; then
    opts+=(--com2="$dev_link")
  else
    echo "demo: the simulated device did not start (see $scratch/$sim.log); running without it" >&2
  fi
fi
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
  # A window runs until it is closed, or for QXTO_DEMO_SECONDS when given.
  [ -n "${QXTO_DEMO_SECONDS:-}" ] && opts+=(--run-seconds="$QXTO_DEMO_SECONDS")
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
