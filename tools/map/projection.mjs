// The map's projection: Gall stereographic centred on the Pacific.
// The city table (tools/tour/make_tour_files.cpp) uses the same constants to
// turn latitude and longitude into twips; keep the two in step.
//
// Why these numbers: the map is 9840 x 5805 twips and the route leaves it on
// the left at Edinburgh (330, 1350) and comes back on the right at
// Washington (8150, 1980). Moving the central meridian to 164.75 E and the
// top edge to 82.85 N puts both cities within 25 twips of those points while
// keeping Japan near the middle and the whole of the inhabited world on the map.

export const MAP_W_TWIPS = 9840;
export const MAP_H_TWIPS = 5805;
export const CENTRAL_MERIDIAN = 164.75;   // degrees east
export const TOP_LATITUDE = 82.85;        // degrees north at the top edge
// Gall stereographic: x = R*lon/sqrt2, y = R*(1 + sqrt2/2)*tan(lat/2), so
// with x spanning the width the vertical factor is width*(sqrt2 + 1)/(2*pi).
export const Y_FACTOR = Math.SQRT2 + 1;

const rad = Math.PI / 180;

// Longitude relative to the central meridian, in -180..180.
export function relativeLongitude(lon) {
  let d = lon - CENTRAL_MERIDIAN;
  while (d < -180) d += 360;
  while (d >= 180) d -= 360;
  return d;
}

// Twips from the map's top-left corner, unrounded.
export function toTwips(lat, lon) {
  const kx = MAP_W_TWIPS / 360;
  const ky = MAP_W_TWIPS * Y_FACTOR / (2 * Math.PI);
  return [kx * (relativeLongitude(lon) + 180),
          ky * (Math.tan(TOP_LATITUDE * rad / 2) - Math.tan(lat * rad / 2))];
}

// Latitude at the bottom edge, which follows from the height.
export function bottomLatitude() {
  const ky = MAP_W_TWIPS * Y_FACTOR / (2 * Math.PI);
  return 2 * Math.atan(Math.tan(TOP_LATITUDE * rad / 2) - MAP_H_TWIPS / ky) / rad;
}
