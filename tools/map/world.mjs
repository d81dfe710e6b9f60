// Builds the world map as SVG with d3-geo from Natural Earth outlines
// (world-atlas, public domain). Used by render-map.mjs for the program's
// picture and by draw-route.mjs for the route check picture.

import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { geoProjection, geoPath, geoCentroid } from "d3-geo";
import { feature, mesh } from "topojson-client";
import { CENTRAL_MERIDIAN, TOP_LATITUDE, Y_FACTOR, MAP_W_TWIPS, MAP_H_TWIPS } from "./projection.mjs";

const atlasFile = fileURLToPath(new URL("../node_modules/world-atlas/countries-50m.json", import.meta.url));

// One soft colour per continent, the way a school atlas tells them apart.
export const CONTINENT_COLOURS = {
  asia: "#f8d66d",
  europe: "#f2a09b",
  africa: "#f6b165",
  northAmerica: "#96d48a",
  southAmerica: "#b9a3e6",
  oceania: "#e9a1d4",
  antarctica: "#f3f8fb",
};
const SEA = "#a6d8f4";

// Continents as taught in Japanese schools (Russia with Europe, Turkey and
// the Caucasus with Asia, Greenland with North America).
const BY_NAME = {
  asia: ["Turkey", "Cyprus", "N. Cyprus", "Georgia", "Armenia", "Azerbaijan", "Kazakhstan",
    "Israel", "Palestine", "Lebanon", "Syria", "Jordan", "Iraq", "Kuwait", "Saudi Arabia",
    "Yemen", "Oman", "United Arab Emirates", "Qatar", "Bahrain", "Iran", "Timor-Leste",
    "Br. Indian Ocean Ter.", "Maldives", "Indian Ocean Ter.", "Siachen Glacier"],
  europe: ["Russia", "Iceland", "Faeroe Is.", "Malta"],
  africa: ["Egypt", "Cabo Verde", "Saint Helena", "Seychelles", "Mauritius", "Madagascar", "Comoros"],
  oceania: ["Papua New Guinea", "Solomon Is.", "Ashmore and Cartier Is."],
  northAmerica: ["Greenland", "Bermuda"],
  antarctica: ["Antarctica", "Fr. S. Antarctic Lands", "Heard I. and McDonald Is.", "S. Geo. and the Is."],
};

export function continentOf(f) {
  const name = f.properties.name;
  for (const [c, names] of Object.entries(BY_NAME)) if (names.includes(name)) return c;
  const [lon, lat] = geoCentroid(f);
  if (lon <= -120 || (lon > 130 && lat < 20) || (lon >= 110 && lat < -9)) return "oceania";
  if (lon < -25) return lat > 7.3 ? "northAmerica" : "southAmerica";
  if (lat >= 36 && lon < 45) return "europe";
  if (lat < 36.5 && lon < 52) return "africa";
  return "asia";
}

// The projection for a picture of w x h pixels covering the whole map.
export function mapProjection(w) {
  const s = w / (2 * Math.PI);
  const raw = (lambda, phi) => [lambda, Y_FACTOR * Math.tan(phi / 2)];
  return geoProjection(raw)
    .rotate([-CENTRAL_MERIDIAN, 0])
    .scale(s)
    .translate([w / 2, s * Y_FACTOR * Math.tan(TOP_LATITUDE * Math.PI / 360)])
    .precision(0.1);
}

// Pixels per twip for a picture w pixels wide.
export const pixelsPerTwip = (w) => w / MAP_W_TWIPS;
export const heightFor = (w) => Math.round(w * MAP_H_TWIPS / MAP_W_TWIPS);

// The map as SVG elements (no <svg> wrapper), drawn at w x h pixels.
export function mapLayers(w, h) {
  const world = JSON.parse(readFileSync(atlasFile, "utf8"));
  const proj = mapProjection(w).clipExtent([[-1, -1], [w + 1, h + 1]]);
  const path = geoPath(proj).digits(2);
  const k = w / 656;   // line widths scale with the picture
  const countries = feature(world, world.objects.countries).features;
  // France's overseas parts (French Guiana, Reunion, ...) take the colour
  // of the continent they lie on, not Europe's.
  const parts = countries.flatMap((f) => f.properties.name === "France" && f.geometry.type === "MultiPolygon"
    ? f.geometry.coordinates.map((c) => ({ type: "Feature", properties: { name: "" }, geometry: { type: "Polygon", coordinates: c } }))
    : [f]);
  const fills = parts.map((f) =>
    `<path d="${path(f)}" fill="${CONTINENT_COLOURS[continentOf(f)]}"/>`).join("\n");
  const borders = path(mesh(world, world.objects.countries, (a, b) => a !== b));
  const coast = path(mesh(world, world.objects.countries, (a, b) => a === b));
  const equator = proj([CENTRAL_MERIDIAN, 0])[1].toFixed(2);
  return `<rect width="${w}" height="${h}" fill="${SEA}"/>
<line x1="0" y1="${equator}" x2="${w}" y2="${equator}" stroke="#ffffff" stroke-opacity="0.55" stroke-width="${(0.8 * k).toFixed(2)}" stroke-dasharray="${4 * k} ${3 * k}"/>
${fills}
<path d="${borders}" fill="none" stroke="#8c6f4a" stroke-opacity="0.55" stroke-width="${(0.45 * k).toFixed(2)}" stroke-linejoin="round"/>
<path d="${coast}" fill="none" stroke="#4f7894" stroke-width="${(0.7 * k).toFixed(2)}" stroke-linejoin="round"/>`;
}
