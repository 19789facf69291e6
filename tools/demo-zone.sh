#!/usr/bin/env bash
# Sets the time zone of a demo configuration to the machine's own, so the
# station's UTC time stamps are true wherever the demo runs: item 1 of line
# 20 is the hours to add to UTC for the local time of the PC clock, item 6
# of line 36 the daylight-saving switch (the machine's offset already
# includes it, so it is set off).
#
#   tools/demo-zone.sh CFIG860.QXT
set -euo pipefail
cfg="$1"
zone="$(date +%z)"  # +HHMM or -HHMM, daylight saving included
hours="$(awk -v z="$zone" 'BEGIN { v = substr(z, 2, 2) + substr(z, 4, 2) / 60; if (substr(z, 1, 1) == "-") v = -v; print v }')"
tmp="$cfg.zone"
awk -v tz="$hours" 'BEGIN { FS = OFS = "," }
  NR == 20 { $1 = tz }
  NR == 36 { $6 = "0" }
  { print }' "$cfg" > "$tmp"
mv "$tmp" "$cfg"
