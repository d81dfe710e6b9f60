// Reads tools/tour/cities.tsv: one row per tour position.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

export const citiesFile = fileURLToPath(new URL("../tour/cities.tsv", import.meta.url));

export function readCities(file = citiesFile) {
  return readFileSync(file, "utf8").split("\n")
    .filter((l) => l.trim() !== "" && !l.startsWith("#"))
    .map((l) => {
      const [pos, city, country, lat, lon, back] = l.split("\t");
      return { pos: Number(pos), city, country, lat: Number(lat), lon: Number(lon), back: Number(back) };
    });
}
