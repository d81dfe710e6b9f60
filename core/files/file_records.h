#pragma once
// The fixed-length records of the program's four data files and their byte
// forms. Texts are held in UTF-8 here; they are CP932 only inside the files.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvan {

inline constexpr int kCityCount = 86;
inline constexpr int kStageCount = 86;
inline constexpr int kMaxPlayers = 5;
inline constexpr int kPlayerNameBytes = 12;

// city5.dat, 48 bytes a record.
struct CityRecord {
    std::int16_t Reserved = 0;
    std::string CityName;
    std::int16_t MapX = 0;
    std::int16_t MapY = 0;
    std::string CountryName;
    std::int16_t ReturnCity = 0;

    friend bool operator==(const CityRecord&, const CityRecord&) = default;
};

// Order5.dat, 4 bytes a record.
struct OrderRecord {
    std::int16_t Reserved = 0;
    std::int16_t Stage = 0;

    friend bool operator==(const OrderRecord&, const OrderRecord&) = default;
};

// Player5.dat, 28 bytes a record. Name is kept as stored: space-padded to
// 12 bytes of CP932 (so its UTF-8 form may be longer or shorter).
struct PlayerRecord {
    std::int16_t Reserved = 0;
    std::int16_t Laps = 0;
    std::int16_t Position = 0;
    std::string Name;
    std::int16_t PracticeCount = 0;
    std::int16_t PracticePassCount = 0;
    std::int16_t ExamCount = 0;
    std::int16_t ExamPassCount = 0;
    // The 12 name bytes exactly as read from Player5.dat (empty for a record
    // made here). Written back unchanged while Name is what they read as, so
    // bytes that have no character (a cut-off double-byte character) survive.
    std::string StoredNameBytes = {};

    friend bool operator==(const PlayerRecord& a, const PlayerRecord& b) {
        return a.Reserved == b.Reserved && a.Laps == b.Laps && a.Position == b.Position && a.Name == b.Name &&
               a.PracticeCount == b.PracticeCount && a.PracticePassCount == b.PracticePassCount &&
               a.ExamCount == b.ExamCount && a.ExamPassCount == b.ExamPassCount;
    }
};

// Kiroku50.dat .. Kiroku54.dat, 32 bytes a record.
struct ResultRecord {
    std::int16_t Mode = 0;       // 1 exam, 2 practice
    std::int16_t Stage = 0;
    std::int16_t Position = 0;   // position reached by a passed exam, else 0
    std::string Stamp;           // "yyyymmdd hhmmss " (16 characters)
    std::int16_t Questions = 0;
    std::int16_t Answered = 0;
    std::int16_t Correct = 0;
    std::int16_t Seconds = 0;
    std::int16_t Passed = 0;     // -1 passed, 0 not

    friend bool operator==(const ResultRecord&, const ResultRecord&) = default;
};

// Tables indexed from 1 like the files; element 0 is unused.
using CityTable = std::array<CityRecord, kCityCount + 1>;
using StageOrder = std::array<OrderRecord, kStageCount + 1>;
using PlayerTable = std::array<PlayerRecord, kMaxPlayers + 1>;

inline constexpr int kCityRecordLength = 48;
inline constexpr int kOrderRecordLength = 4;
inline constexpr int kPlayerRecordLength = 28;
inline constexpr int kResultRecordLength = 32;

// Record encoders: exactly the record length, unused bytes zero. Texts that
// do not fit are cut at a character boundary.
std::string EncodeCityRecord(const CityRecord& city);
std::string EncodeOrderRecord(const OrderRecord& order);
std::string EncodePlayerRecord(const PlayerRecord& player);
std::string EncodeResultRecord(const ResultRecord& result);

// Whether a city's two texts fit its record (36 bytes of CP932 together).
bool CityRecordFits(const CityRecord& city);

// Record decoders accept any bytes: a short slot reads what it holds and
// leaves the rest cleared; a text length that runs past the slot is cut.
CityRecord DecodeCityRecord(std::string_view bytes);
OrderRecord DecodeOrderRecord(std::string_view bytes);
PlayerRecord DecodePlayerRecord(std::string_view bytes);
ResultRecord DecodeResultRecord(std::string_view bytes);

}  // namespace tolvan
