#pragma once
// The byte forms of the program's four data files' fixed-length records.
// Texts are UTF-8 in the records; they are CP932 only inside the files.

#include <string>
#include <string_view>

#include "core/state/stored_records.h"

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

}  // namespace tolvan
