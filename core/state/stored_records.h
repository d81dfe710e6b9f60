#pragma once
// The records of the program's four data files as the program holds them:
// the cities, the stage order, the players and their results. Texts are
// UTF-8 here; core/files/file_records gives their byte forms in the files.

#include <array>
#include <cstdint>
#include <string>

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

}  // namespace tolvan
