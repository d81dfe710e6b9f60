// Where the continent names sit: the centre of each label, in twips from
// the map picture's top-left corner (add the picture's left and top on a
// screen). Chosen over each continent away from the densest part of the tour.
import { toTwips } from "./projection.mjs";

const at = (text, name, lat, lon) => {
  const [x, y] = toTwips(lat, lon).map(Math.round);
  return { text, name, lat, lon, x, y };
};

export const CONTINENT_LABELS = [
  at("ヨーロッパ", "lbl_Europe", 65, 38),
  at("アジア", "Lbl_Asia", 44, 88),
  at("アフリカ", "Lalbl_Africa", 13, 17),
  at("北アメリカ", "lbl_N_America", 55, -103),
  at("南アメリカ", "lbl_S_America", -18, -58),
  at("オセアニア", "lbl_Auseania", -25, 134),
];

// The world clock's places (their times go next to them on the menu's map).
export const CLOCK_PLACES = [
  at("日本", "LBLJST(0)", 35.6762, 139.6503),
  at("シンガポール", "LBLJST(1)", 1.3521, 103.8198),
  at("ロンドン", "LBLJST(2)", 51.5074, -0.1278),
  at("ワシントン", "LBLJST(3)", 38.9072, -77.0369),
  at("ハワイ", "LBLJST(4)", 21.3069, -157.8583),
  at("キャンベラ", "LBLJST(5)", -35.2809, 149.1300),
  at("モスクワ", "LBLJST(6)", 55.7558, 37.6173),
];

if (import.meta.url === `file://${process.argv[1]}`) {
  for (const l of [...CONTINENT_LABELS, ...CLOCK_PLACES]) console.log(`${l.name}\t${l.text}\t${l.x}\t${l.y}`);
}
