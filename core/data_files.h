#pragma once
// The program's data files: the tour (city5.dat and the delivered
// Order5.dat in the content folder, a changed Order5.dat in the user's data
// folder), the players (Player5.dat) and one result file per player slot
// (Kiroku50.dat .. Kiroku54.dat) in the record folder. Fixed-length records,
// 16-bit little-endian integers, CP932 texts.

#include <string>
#include <vector>

#include "core/file_layer.h"
#include "core/program_state.h"

namespace tolvan {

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

std::string CityFilePath(const ProgramState& state);
// The stage order read: the user's own once they changed it, else the
// delivered one.
std::string OrderFilePath(const ProgramState& state);
// Where a changed stage order is written: the user's data folder.
std::string UserOrderFilePath(const ProgramState& state);
std::string PlayerFilePath(const ProgramState& state);
// Result file of player slot 1..5.
std::string ResultFilePath(const ProgramState& state, int slot);

// Start-up load: map scale, city table, stage order, player table and count,
// and a check (creating missing ones) of the players' result files.
FileOutcome LoadDataFiles(ProgramState& state);

// Records a finished set of CurrentPlayer, passed or not, at the
// time now: counts it, moves the player on the tour, appends the result
// record and saves the player table. On a failure nothing changes, in memory
// or on the disk, and the error is returned.
FileOutcome RecordResult(ProgramState& state, bool passed, const LocalDateTime& now);

// Writes players 1..PlayerCount to Player5.dat (replacing it whole).
FileOutcome SavePlayers(const ProgramState& state);

// All records of a result file, in order (a cut-off last record is dropped).
FileOutcome ReadResults(const std::string& path, std::vector<ResultRecord>& results);

// "yyyymmdd hhmmss " for a result record.
std::string FormatStamp(const LocalDateTime& when);

// The two sets of file-error messages (error line, line break, and
// "処理を中止します。").
std::string LoadErrorMessage(const FileOutcome& outcome);
std::string SaveErrorMessage(const FileOutcome& outcome);

}  // namespace tolvan
