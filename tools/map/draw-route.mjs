// node draw-route.mjs OUT.svg [city5.dat]
// Draws the whole tour over the map as the map screen draws it (straight
// white legs between the cities' twips, the edge-crossing leg as its two
// fixed segments), numbers the cities, marks the review cities and shows
// where the continent names go. Prints every leg's length and checks the
// tour against the map. With city5.dat given, also checks that the build
// wrote the same coordinates as this projection gives.
import { readFileSync, writeFileSync } from "node:fs";
import { mapLayers } from "./world.mjs";
import { toTwips, MAP_W_TWIPS, MAP_H_TWIPS } from "./projection.mjs";
import { readCities } from "./tour.mjs";
import { CONTINENT_LABELS } from "./labels.mjs";

const [out, datFile] = process.argv.slice(2);
const W = 1312, H = 774, k = W / MAP_W_TWIPS;   // the @2x size
const cities = readCities();
const pt = cities.map((c) => toTwips(c.lat, c.lon).map(Math.round));
const P = (i) => pt[i - 1];            // tour position 1..86
const problems = [];

// Legs: 0 is Tokyo (86) to 1, leg i is i to i+1; 63 crosses the edges.
const legs = [];
for (let i = 0; i <= 85; i++) {
  const a = i === 0 ? P(86) : P(i), b = P(i + 1);
  const len = Math.hypot(b[0] - a[0], b[1] - a[1]);
  legs.push({ i, a, b, len });
}
const third = MAP_W_TWIPS / 3;
for (const l of legs) if (l.i !== 63 && l.len > third) problems.push(`leg ${l.i} is ${l.len.toFixed(0)} twips long`);
const near = (p, q) => Math.hypot(p[0] - q[0], p[1] - q[1]);
if (near(P(63), [330, 1350]) > 60) problems.push(`city 63 at ${P(63)} is not at the left edge segment`);
if (near(P(64), [8150, 1980]) > 60) problems.push(`city 64 at ${P(64)} is not at the right edge segment`);
for (const [i, p] of pt.entries()) {
  if (p[0] < 0 || p[0] >= MAP_W_TWIPS || p[1] < 0 || p[1] >= MAP_H_TWIPS) problems.push(`city ${i + 1} is off the map`);
}
if (datFile) {
  const d = readFileSync(datFile);
  for (let i = 0; i < 86; i++) {
    const r = d.subarray(48 * i, 48 * (i + 1));
    let o = 2; o += 2 + r.readUInt16LE(o);
    const x = r.readInt16LE(o), y = r.readInt16LE(o + 2);
    if (x !== pt[i][0] || y !== pt[i][1]) problems.push(`city ${i + 1}: city5.dat has (${x}, ${y}), the map (${pt[i]})`);
  }
}

const line = (a, b, extra = "") =>
  `<line x1="${(a[0] * k).toFixed(1)}" y1="${(a[1] * k).toFixed(1)}" x2="${(b[0] * k).toFixed(1)}" y2="${(b[1] * k).toFixed(1)}" ${extra}/>`;
let svg = "";
for (const l of legs) {
  if (l.i === 63) {
    svg += line([0, 1500], [330, 1350], `stroke="#fff" stroke-width="4"`);
    svg += line([MAP_W_TWIPS, 1500], [8150, 1980], `stroke="#fff" stroke-width="4"`);
  } else {
    svg += line(l.a, l.b, `stroke="#fff" stroke-width="4"`);
  }
}
for (const c of cities) {
  const [x, y] = P(c.pos).map((v) => v * k);
  const review = c.back !== 0;
  svg += `<circle cx="${x.toFixed(1)}" cy="${y.toFixed(1)}" r="${review ? 6 : 4}" fill="${review ? "#e02020" : "#1c3f94"}" stroke="#fff" stroke-width="1.5"/>`;
  svg += `<text x="${(x + 6).toFixed(1)}" y="${(y - 5).toFixed(1)}" font-size="13" font-family="IPAGothic" font-weight="bold" fill="#111" stroke="#fff" stroke-width="3" paint-order="stroke">${c.pos}</text>`;
}
for (const lab of CONTINENT_LABELS) {
  const [x, y] = [lab.x * k, lab.y * k];
  svg += `<text x="${x.toFixed(1)}" y="${y.toFixed(1)}" text-anchor="middle" dominant-baseline="central" font-size="30" font-family="IPAGothic" fill="#222" fill-opacity="0.75">${lab.text}</text>`;
}
writeFileSync(out, `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}">
${mapLayers(W, H)}
${svg}
</svg>
`);

const longest = [...legs].filter((l) => l.i !== 63).sort((a, b) => b.len - a.len).slice(0, 5);
console.log("longest legs:", longest.map((l) => `${l.i}: ${l.len.toFixed(0)}`).join(", "), `(limit ${third.toFixed(0)})`);
console.log("city 63:", P(63), "city 64:", P(64), "Tokyo:", P(86));
if (problems.length) {
  console.error(problems.join("\n"));
  process.exit(1);
}
