#!/usr/bin/env node
// Decodes a TopoJSON file of the world-atlas or us-atlas npm packages into
// plain polylines and label points, for the map maker to project, clip,
// simplify and write as map files. A build aid only: the maps it helped
// make are committed under data/MAPS.
//
//   node topo2lines.js FILE world        countries: coasts 3, borders 6
//   node topo2lines.js FILE states       US states: outline 3, state lines 6
//   node topo2lines.js FILE counties     the same plus county lines 2
//
// Output lines: "F colour name", then "lon lat" per point (degrees, east
// and north positive); "L text lat lonWest range" per label.
'use strict';
const fs = require('fs');

const [file, mode] = process.argv.slice(2);
if (!file || !['world', 'states', 'counties'].includes(mode)) {
  process.stderr.write('usage: topo2lines.js FILE world|states|counties\n');
  process.exit(2);
}
const topo = JSON.parse(fs.readFileSync(file, 'utf8'));
const [sx, sy] = topo.transform.scale;
const [tx, ty] = topo.transform.translate;

// Arcs are quantized and delta-encoded.
const arcs = topo.arcs.map((arc) => {
  let x = 0, y = 0;
  return arc.map(([dx, dy]) => {
    x += dx;
    y += dy;
    return [x * sx + tx, y * sy + ty];
  });
});

// Rings of a geometry as arc-index lists (an index ~i is arc i reversed).
function rings(g) {
  if (g.type === 'Polygon') return g.arcs;
  if (g.type === 'MultiPolygon') return g.arcs.flat();
  return [];
}
function ringPoints(ring) {
  const pts = [];
  for (const idx of ring) {
    const a = idx < 0 ? arcs[~idx].slice().reverse() : arcs[idx];
    pts.push(...(pts.length ? a.slice(1) : a));
  }
  return pts;
}
function uses(object) {
  const count = new Map();
  for (const g of object.geometries)
    for (const ring of rings(g))
      for (const idx of ring) {
        const i = idx < 0 ? ~idx : idx;
        count.set(i, (count.get(i) || 0) + 1);
      }
  return count;
}
// A label at the mean of the largest ring's points; its area picks the range.
function labelOf(g) {
  let best = null, bestArea = -1;
  for (const ring of rings(g)) {
    const p = ringPoints(ring);
    let a = 0;
    for (let i = 0; i + 1 < p.length; ++i) a += p[i][0] * p[i + 1][1] - p[i + 1][0] * p[i][1];
    a = Math.abs(a / 2);
    if (a > bestArea) { bestArea = a; best = p; }
  }
  if (!best || best.length === 0) return null;
  // A ring across the date line is averaged with its longitudes unwrapped.
  const lons = best.map((q) => q[0]);
  const unwrap = Math.max(...lons) - Math.min(...lons) > 180;
  let lon = lons.reduce((s, v) => s + (unwrap && v < 0 ? v + 360 : v), 0) / best.length;
  if (lon > 180) lon -= 360;
  const lat = best.reduce((s, q) => s + q[1], 0) / best.length;
  return { lat, lon, area: bestArea };
}

const out = [];
function emit(colour, name, indices) {
  for (const i of indices) {
    out.push(`F ${colour} ${name}`);
    for (const [lon, lat] of arcs[i]) out.push(`${lon.toFixed(5)} ${lat.toFixed(5)}`);
  }
}
function label(text, at, range) {
  const t = text.replace(/[,]/g, '').slice(0, 12).trim();
  if (!t || !at) return;
  out.push(`L ${t.replace(/ /g, '_SP_')} ${at.lat.toFixed(4)} ${(-at.lon).toFixed(4)} ${range}`);
}

// Postal codes of the states by FIPS number.
const POSTAL = {
  '01': 'AL', '02': 'AK', '04': 'AZ', '05': 'AR', '06': 'CA', '08': 'CO', '09': 'CT', '10': 'DE',
  '11': 'DC', '12': 'FL', '13': 'GA', '15': 'HI', '16': 'ID', '17': 'IL', '18': 'IN', '19': 'IA',
  '20': 'KS', '21': 'KY', '22': 'LA', '23': 'ME', '24': 'MD', '25': 'MA', '26': 'MI', '27': 'MN',
  '28': 'MS', '29': 'MO', '30': 'MT', '31': 'NE', '32': 'NV', '33': 'NH', '34': 'NJ', '35': 'NM',
  '36': 'NY', '37': 'NC', '38': 'ND', '39': 'OH', '40': 'OK', '41': 'OR', '42': 'PA', '44': 'RI',
  '45': 'SC', '46': 'SD', '47': 'TN', '48': 'TX', '49': 'UT', '50': 'VT', '51': 'VA', '53': 'WA',
  '54': 'WV', '55': 'WI', '56': 'WY', '72': 'PR',
};

if (mode === 'world') {
  const c = uses(topo.objects.countries);
  emit(3, 'Coast', [...c].filter(([, n]) => n === 1).map(([i]) => i));
  emit(6, 'Border', [...c].filter(([, n]) => n > 1).map(([i]) => i));
  for (const g of topo.objects.countries.geometries) {
    const at = labelOf(g);
    if (!at || !g.properties) continue;
    label(g.properties.name.toUpperCase(), at, at.area > 200 ? 8192 : at.area > 20 ? 2048 : 512);
  }
} else {
  const s = uses(topo.objects.states);
  emit(3, 'Outline', [...s].filter(([, n]) => n === 1).map(([i]) => i));
  emit(6, 'State line', [...s].filter(([, n]) => n > 1).map(([i]) => i));
  for (const g of topo.objects.states.geometries)
    label(POSTAL[g.id] || g.properties.name, labelOf(g), 1024);
  if (mode === 'counties') {
    const k = uses(topo.objects.counties);
    emit(2, 'County line', [...k].filter(([i]) => !s.has(i)).map(([i]) => i));
    for (const g of topo.objects.counties.geometries)
      label(g.properties.name.toUpperCase(), labelOf(g), 64);
  }
}
process.stdout.write(out.join('\n') + '\n');
