#!/bin/sh
# Makes data/MAPS/CD.MAP, the overview that HELP-Maps shows: where each map
# of the shipped map list lies, over the state lines of USA.MAP. Made from
# the shipped data alone; the map it makes is committed.
#
#   tools/mapmaker/make_cd_map.sh BUILD_DIR
set -e
build="$1"
here=$(cd "$(dirname "$0")" && pwd)
data="$here/../../data"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/tools/mapmaker/mapcoverage" "$data" USA.MAP > "$tmp/cd.txt"
"$build/tools/mapmaker/mapmaker" "$tmp/cd.txt" "$data/MAPS/CD.MAP" origin_lat=52 origin_lon=128 dpd=30 \
  centre_lat=38.9 centre_lon=94.6 range=1500 source="from the shipped maps (where each lies)"
