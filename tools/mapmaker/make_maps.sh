#!/bin/sh
# Makes the shipped maps in data/MAPS from the world-atlas and us-atlas npm
# packages (unpacked, e.g. with "npm pack world-atlas us-atlas" and tar).
# A build aid: the maps it makes are committed; nothing runs it at build time.
#
#   tools/mapmaker/make_maps.sh WORLD_ATLAS_DIR US_ATLAS_DIR MAPMAKER_BINARY
set -e
world="$1"; us="$2"; mm="$3"
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../data/MAPS"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

node "$here/topo2lines.js" "$world/countries-110m.json" world > "$tmp/world.txt"
node "$here/topo2lines.js" "$us/counties-10m.json" states > "$tmp/states.txt"
node "$here/topo2lines.js" "$us/counties-10m.json" counties > "$tmp/counties.txt"
ne="from Natural Earth 1:110m (world-atlas 2.0.2)"
census="from US Census 2017 boundaries (us-atlas 3.0.1)"

"$mm" "$tmp/world.txt" "$out/WORLD.MAP" origin_lat=90 origin_lon=180 dpd=9 \
  centre_lat=0 centre_lon=0 range=5400 source="$ne"
"$mm" "$tmp/states.txt" "$out/USA.MAP" origin_lat=50 origin_lon=125 dpd=60 \
  centre_lat=37.5 centre_lon=96 range=800 source="$census" labels="$here/labels/usa.txt"
"$mm" "$tmp/counties.txt" "$out/MISSOURI.MAP" origin_lat=41 origin_lon=96.5 dpd=240 \
  centre_lat=38.35 centre_lon=92.45 range=150 box=40.8,96.0,35.8,88.9 \
  source="$census" labels="$here/labels/missouri.txt"
# Kansas, Missouri and their neighbours: the region around Kansas City at
# the ranges between the metro map and the USA map.
"$mm" "$tmp/counties.txt" "$out/KANSAS.MAP" origin_lat=42 origin_lon=103 dpd=240 \
  centre_lat=38.25 centre_lon=95.5 range=180 source="$census" labels="$here/labels/kansas.txt"
"$mm" "$tmp/counties.txt" "$out/KCMETRO.MAP" origin_lat=40.05 origin_lon=96.55 dpd=900 \
  centre_lat=39.05 centre_lon=94.55 range=60 source="$census" labels="$here/labels/kc.txt"
# County maps, 4 quads (3600 dots per degree): the county and its neighbours.
"$mm" "$tmp/counties.txt" "$out/JACKSON.MAP" origin_lat=39.28 origin_lon=94.85 dpd=3600 \
  centre_lat=39.03 centre_lon=94.35 range=15 source="$census" labels="$here/labels/kc.txt"
"$mm" "$tmp/counties.txt" "$out/JOHNSON.MAP" origin_lat=39.14 origin_lon=95.34 dpd=3600 \
  centre_lat=38.89 centre_lon=94.84 range=15 source="$census" labels="$here/labels/kc.txt"
"$mm" "$tmp/counties.txt" "$out/WYANDOTT.MAP" origin_lat=39.37 origin_lon=95.25 dpd=3600 \
  centre_lat=39.12 centre_lon=94.75 range=15 source="$census" labels="$here/labels/kc.txt"
"$mm" "$tmp/counties.txt" "$out/CLAY.MAP" origin_lat=39.53 origin_lon=94.90 dpd=3600 \
  centre_lat=39.28 centre_lon=94.40 range=15 source="$census" labels="$here/labels/kc.txt"
