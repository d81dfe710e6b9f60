// node render-map.mjs WIDTH > map.svg : the program's world map, no text.
import { mapLayers, heightFor } from "./world.mjs";

const w = Number(process.argv[2] ?? 656);
const h = heightFor(w);
process.stdout.write(`<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">
${mapLayers(w, h)}
</svg>
`);
