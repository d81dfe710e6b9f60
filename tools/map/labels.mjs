// Where the continent names sit: the centre of each label, in twips from
// the map picture's top-left corner (add the picture's left and top on a
// screen). Chosen over each continent away from the densest part of the tour.
import { toTwips } from "./projection.mjs";

const at = (text, name, lat, lon) => {
  const [x, y] = toTwips(lat, lon).map(Math.round);
  return { text, name, lat, lon, x, y };
};

export const CONTINENT_LABELS = [
  at("ヨーロッパ", "lbl_Europe", 67, 25),
  at("アジア", "Lbl_Asia", 44, 88),
  at("アフリカ", "Lalbl_Africa", 13, 17),
  at("北アメリカ", "lbl_N_America", 55, -103),
  at("南アメリカ", "lbl_S_America", -18, -58),
  at("オセアニア", "lbl_Auseania", -25, 134),
];

if (import.meta.url === `file://${process.argv[1]}`) {
  for (const l of CONTINENT_LABELS) console.log(`${l.name}\t${l.text}\t${l.x}\t${l.y}`);
}
