// make_tour_files CITIES.tsv PROGRAM_DIR
//
// Writes the delivered tour, city5.dat and Order5.dat, into the program
// folder from the readable city table (see cities.tsv for its columns). The
// cities' map coordinates are computed here from latitude and longitude by
// the projection that draws world5.bmp (tools/map/projection.mjs), so the
// points land on the map's cities. Any row the program could not use stops
// the build with the line at fault.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/cp932.h"
#include "core/files/data_files.h"
#include "core/files/file_layer.h"
#include "core/files/file_records.h"

namespace {

// Keep in step with tools/map/projection.mjs.
constexpr double kMapWidthTwips = 9840;
constexpr double kMapHeightTwips = 5805;
constexpr double kCentralMeridian = 164.75;
constexpr double kTopLatitude = 82.85;
constexpr double kPi = 3.14159265358979323846;

// Rounded map coordinates of one city; main narrows them to int16 only after checking they lie
// inside the map, whose width and height both fit that type.
struct Twips {
    long x;
    long y;
};

// Gall stereographic centred on kCentralMeridian, in twips from the map's
// top-left corner.
Twips Project(double lat, double lon) {
    // Wraps the longitude relative to kCentralMeridian into [-180, 180), so the map's left edge
    // sits at relative -180. For example, lon -170 gives -334.75, then 25.25 after adding 360, so
    // x = 9840/360 × 205.25 ≈ 5610 twips.
    double relative = lon - kCentralMeridian;
    while (relative < -180) relative += 360;
    while (relative >= 180) relative -= 360;
    // kx spreads 360 degrees over the full width, so x runs from 0 at relative -180 up to just
    // under kMapWidthTwips.
    const double kx = kMapWidthTwips / 360;
    const double ky = kMapWidthTwips * (std::sqrt(2.0) + 1) / (2 * kPi);
    const double rad = kPi / 180;
    const double x = kx * (relative + 180);
    // y is 0 at kTopLatitude and grows southward; a latitude north of kTopLatitude gives a
    // negative y, which main rejects as off the map.
    const double y = ky * (std::tan(kTopLatitude * rad / 2) - std::tan(lat * rad / 2));
    // Rounds to the nearest whole twip, because the city record stores integers.
    return {std::lround(x), std::lround(y)};
}

// std::getline yields no field after a trailing tab, so one empty field is added for it. For
// example, "1\tTokyo\t" gives "1", "Tokyo", "" (3 fields) rather than 2, and the column count
// check stays exact.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

// Accepts text only if strtod consumes all of it, reports no range error and gives a finite value,
// so "35.6x", "1e999" and "inf" all fail. Empty text is refused before strtod is called.
bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// Base-10 counterpart of ParseNumber: the whole text must be the number, and errno catches values
// out of long's range.
bool ParseWhole(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// Where a table problem was found; Fail prints it as "path:line: message" and returns exit status
// 1, so callers can return Fail's result directly.
struct Failure {
    std::string where;
    int line;
    std::string what;
};

int Fail(const Failure& f) {
    std::fprintf(stderr, "%s:%d: %s\n", f.where.c_str(), f.line, f.what.c_str());
    return 1;
}

}  // namespace

// Exits with 2 on wrong usage and 1 on any table or write error. Nothing is written until every
// row has passed its checks.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CITIES.tsv PROGRAM_DIR\n", argv[0]);
        return 2;
    }
    const std::string tablePath = argv[1];
    const std::string programDir = argv[2];
    std::ifstream table(tablePath);
    if (!table) {
        std::fprintf(stderr, "%s: cannot read the city table\n", tablePath.c_str());
        return 1;
    }

    std::string cityBytes;
    std::string orderBytes;
    int rows = 0;
    int lineNumber = 0;
    std::string line;
    while (std::getline(table, line)) {
        ++lineNumber;
        // Drops the carriage return left by CRLF line endings, so the last column parses.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);   // a UTF-8 byte-order mark
        // Blank lines and '#' comment lines are skipped but still counted, so error messages name
        // the real line of the file.
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& what) { return Fail({tablePath, lineNumber, what}); };

        const std::vector<std::string> f = SplitTabs(line);
        if (f.size() != 6) {
            return fail("expected 6 tab-separated columns (position, city, country, latitude, "
                        "longitude, fall-back), found " + std::to_string(f.size()));
        }
        // Positions must run 1, 2, 3… in order, so a gap, a repeat or a reordering stops the build
        // at that row.
        const int expected = rows + 1;
        long position = 0;
        if (!ParseWhole(f[0], position) || position != expected) {
            return fail("position \"" + f[0] + "\" where tour position " + std::to_string(expected) +
                        " comes next");
        }
        if (position > tolvan::kCityCount) {
            return fail("the tour has " + std::to_string(tolvan::kCityCount) + " positions only");
        }

        tolvan::CityRecord city;
        city.CityName = f[1];
        city.CountryName = f[2];
        if (city.CityName.empty() || city.CountryName.empty()) return fail("the city and the country need a name");
        // Both names must be convertible to CP932, the encoding the program stores; a failed
        // conversion stops the build.
        for (const std::string* text : {&city.CityName, &city.CountryName}) {
            if (!tolvan::Utf8ToCp932(*text)) return fail("\"" + *text + "\" has a character Shift-JIS cannot store");
        }
        if (!tolvan::CityRecordFits(city)) {
            return fail("\"" + city.CityName + "\" and \"" + city.CountryName + "\" take " +
                        std::to_string(*tolvan::Cp932Length(city.CityName) + *tolvan::Cp932Length(city.CountryName)) +
                        " bytes together; a city record holds 36");
        }

        double lat = 0;
        double lon = 0;
        if (!ParseNumber(f[3], lat) || lat < -90 || lat > 90) return fail("latitude \"" + f[3] + "\" is not -90 to 90");
        if (!ParseNumber(f[4], lon) || lon < -180 || lon > 180) return fail("longitude \"" + f[4] + "\" is not -180 to 180");
        const Twips at = Project(lat, lon);
        // Rejects points outside the map's twip area, which also guarantees the int16 casts below
        // cannot overflow.
        if (at.x < 0 || at.x >= kMapWidthTwips || at.y < 0 || at.y >= kMapHeightTwips) {
            return fail("(" + f[3] + ", " + f[4] + ") falls at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                        ") twips, off the map");
        }
        city.MapX = static_cast<std::int16_t>(at.x);
        city.MapY = static_cast<std::int16_t>(at.y);

        long fallBack = 0;
        // Row 1 can only have 0, because an earlier position would have to lie between 1 and 0.
        if (!ParseWhole(f[5], fallBack) || fallBack < 0 || fallBack >= position) {
            return fail("fall-back \"" + f[5] + "\" must be 0 (an ordinary city) or an earlier position, 1 to " +
                        std::to_string(position - 1));
        }
        city.ReturnCity = static_cast<std::int16_t>(fallBack);

        cityBytes += tolvan::EncodeCityRecord(city);
        // The delivered order: position k studies stage k.
        orderBytes += tolvan::EncodeOrderRecord({.Reserved = 0, .Stage = static_cast<std::int16_t>(position)});
        ++rows;
    }
    // Too many rows are already caught by the kCityCount check inside the loop, so this catches
    // only a table that ends early; lineNumber is then the last line read.
    if (rows != tolvan::kCityCount) {
        return Fail({tablePath, lineNumber, "the table ends after " + std::to_string(rows) + " positions; the tour has " +
                                                std::to_string(tolvan::kCityCount)});
    }

    // city5.dat is replaced first; if it fails, Order5.dat is not written, but if Order5.dat
    // fails, the new city5.dat is already in place.
    for (const auto& [name, bytes] : {std::pair{"city5.dat", &cityBytes}, std::pair{"Order5.dat", &orderBytes}}) {
        const std::string path = programDir + "/" + name;
        if (tolvan::FileOutcome o = tolvan::ReplaceFile(path, *bytes); !o.ok()) {
            std::fprintf(stderr, "%s: cannot write (error %d: %s)\n", path.c_str(), o.error, o.description.c_str());
            return 1;
        }
    }
    return 0;
}
