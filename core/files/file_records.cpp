/*
 * Turns records of the four data files into fixed-length byte forms and back. Each encoder fills a
 * FieldWriter with 16-bit integers, low byte first, and CP932 texts that Cp932Cut trims at a
 * character boundary, then pads the result to the record length. Each decoder reads the same
 * fields in the same order through a FieldReader, which gives 0 and empty text once the slot runs
 * out, so a short slot still yields a record. An encoder's field order must match its decoder's.
 */
#include "core/files/file_records.h"

#include <algorithm>

#include "core/files/cp932.h"

namespace tolvan {
namespace {

// Reads fields one after another from a record slot; past the end of the
// slot every field reads as cleared.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    // Bytes 0x34 0x12 read as 0x1234, and 0xFF 0xFF reads as -1; moving at_ to the end makes every
    // later field read as cleared too.
    std::int16_t int16() {
        if (at_ + 2 > bytes_.size()) {
            at_ = bytes_.size();
            return 0;
        }
        auto lo = static_cast<unsigned char>(bytes_[at_]);
        auto hi = static_cast<unsigned char>(bytes_[at_ + 1]);
        at_ += 2;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }

    std::string fixedText(std::size_t width) {
        // at_ never passes the end, so the subtraction cannot wrap; a stored count longer than
        // what is left is cut to the rest of the slot.
        std::size_t n = std::min(width, bytes_.size() - at_);
        std::string text = Cp932ToUtf8(bytes_.substr(at_, n));
        at_ += n;
        return text;
    }

    std::string countedText() {
        // The count is taken unsigned, so 0xFFFF becomes 65535 and is then cut by fixedText rather
        // than going negative.
        auto count = static_cast<std::uint16_t>(int16());
        return fixedText(count);
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

class FieldWriter {
public:
    void int16(std::int16_t value) {
        auto u = static_cast<std::uint16_t>(value);
        bytes_.push_back(static_cast<char>(u & 0xFF));
        bytes_.push_back(static_cast<char>(u >> 8));
    }
    void raw(std::string_view text) { bytes_.append(text); }
    // Pads with zero bytes, or cuts a longer result down to the length; the bytes are moved out,
    // so the writer is spent afterwards.
    std::string finish(std::size_t length) {
        bytes_.resize(length, '\0');
        return std::move(bytes_);
    }

private:
    std::string bytes_;
};

// CP932 bytes of a text, cut at a character boundary to at most limit bytes.
// A character that has no CP932 form is stored as "?".
std::string Cp932Cut(std::string_view utf8, std::size_t limit) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t len = 1;
        auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte sets the sequence length: 0xE3 gives 3, and ASCII or a stray continuation
        // byte gives 1; len is then clipped so a cut-off sequence never reads past the text.
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        len = std::min(len, utf8.size() - i);
        auto encoded = Utf8ToCp932(utf8.substr(i, len));
        std::string piece = encoded ? *encoded : std::string("?");
        // Stops at the first piece that would overflow: with limit 5 and three 2-byte characters,
        // 4 bytes are kept.
        if (out.size() + piece.size() > limit) break;
        out += piece;
        i += len;
    }
    return out;
}

}  // namespace

std::string EncodeCityRecord(const CityRecord& city) {
    std::string name = Cp932Cut(city.CityName, 36);
    // Name and country share 36 bytes, name first: a 30-byte name leaves the country 6.
    std::string country = Cp932Cut(city.CountryName, 36 - name.size());
    FieldWriter w;
    w.int16(city.Reserved);
    // Counts are CP932 byte lengths; six 16-bit fields (12 bytes) plus the two texts (at most 36)
    // make 48.
    w.int16(static_cast<std::int16_t>(name.size()));
    w.raw(name);
    w.int16(city.MapX);
    w.int16(city.MapY);
    w.int16(static_cast<std::int16_t>(country.size()));
    w.raw(country);
    w.int16(city.ReturnCity);
    return w.finish(kCityRecordLength);
}

bool CityRecordFits(const CityRecord& city) {
    auto name = Cp932Length(city.CityName);
    auto country = Cp932Length(city.CountryName);
    // An empty length from either text counts as not fitting.
    return name && country && *name + *country <= 36;
}

std::string EncodeOrderRecord(const OrderRecord& order) {
    FieldWriter w;
    w.int16(order.Reserved);
    w.int16(order.Stage);
    return w.finish(kOrderRecordLength);
}

std::string EncodePlayerRecord(const PlayerRecord& player) {
    // A name nobody changed goes back byte for byte as it was read.
    const bool unchanged = player.StoredNameBytes.size() == static_cast<std::size_t>(kPlayerNameBytes) &&
                           Cp932ToUtf8(player.StoredNameBytes) == player.Name;
    // Stored bytes are reused only when they are exactly 12 and still decode to the current name;
    // otherwise the name is encoded again and padded with spaces.
    std::string name = unchanged ? player.StoredNameBytes : Cp932Cut(player.Name, kPlayerNameBytes);
    name.resize(kPlayerNameBytes, ' ');
    FieldWriter w;
    w.int16(player.Reserved);
    w.int16(player.Laps);
    w.int16(player.Position);
    w.int16(kPlayerNameBytes);
    w.raw(name);
    w.int16(player.PracticeCount);
    w.int16(player.PracticePassCount);
    w.int16(player.ExamCount);
    w.int16(player.ExamPassCount);
    return w.finish(kPlayerRecordLength);
}

std::string EncodeResultRecord(const ResultRecord& result) {
    // The stamp field is 16 bytes, padded with spaces; the "yyyymmdd hhmmss " form fills it
    // exactly.
    std::string stamp = Cp932Cut(result.Stamp, 16);
    stamp.resize(16, ' ');
    FieldWriter w;
    w.int16(result.Mode);
    w.int16(result.Stage);
    w.int16(result.Position);
    w.raw(stamp);
    w.int16(result.Questions);
    w.int16(result.Answered);
    w.int16(result.Correct);
    w.int16(result.Seconds);
    w.int16(result.Passed);
    return w.finish(kResultRecordLength);
}

CityRecord DecodeCityRecord(std::string_view bytes) {
    FieldReader r(bytes);
    CityRecord c;
    c.Reserved = r.int16();
    c.CityName = r.countedText();
    c.MapX = r.int16();
    c.MapY = r.int16();
    c.CountryName = r.countedText();
    c.ReturnCity = r.int16();
    return c;
}

OrderRecord DecodeOrderRecord(std::string_view bytes) {
    FieldReader r(bytes);
    OrderRecord o;
    o.Reserved = r.int16();
    o.Stage = r.int16();
    return o;
}

PlayerRecord DecodePlayerRecord(std::string_view bytes) {
    FieldReader r(bytes);
    PlayerRecord p;
    p.Reserved = r.int16();
    p.Laps = r.int16();
    p.Position = r.int16();
    r.int16();  // the name length, always 12
    // The four 16-bit fields before the name take 8 bytes, so the raw name starts at offset 8; a
    // slot shorter than 20 bytes keeps no raw name.
    if (bytes.size() >= 8 + kPlayerNameBytes) p.StoredNameBytes = std::string(bytes.substr(8, kPlayerNameBytes));
    p.Name = r.fixedText(kPlayerNameBytes);
    p.PracticeCount = r.int16();
    p.PracticePassCount = r.int16();
    p.ExamCount = r.int16();
    p.ExamPassCount = r.int16();
    // A garbled position would point at no city: such a player starts the
    // trip again from Tokyo.
    if (p.Position < 0 || p.Position > kCityCount) p.Position = 0;
    return p;
}

ResultRecord DecodeResultRecord(std::string_view bytes) {
    FieldReader r(bytes);
    ResultRecord x;
    x.Mode = r.int16();
    x.Stage = r.int16();
    x.Position = r.int16();
    x.Stamp = r.fixedText(16);
    x.Questions = r.int16();
    x.Answered = r.int16();
    x.Correct = r.int16();
    x.Seconds = r.int16();
    x.Passed = r.int16();
    return x;
}

}  // namespace tolvan
