#pragma once
// The one program-wide state: the settings, the tables, who studies what,
// and the set being worked. Owned by the app for the whole run and passed
// to the models by reference; created empty (numbers 0, texts empty). What
// a screen is opened for travels in its request (core/screen_kit/navigation.h), not
// here.

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/interfaces.h"
#include "core/state/question_set.h"
#include "core/state/screens.h"
#include "core/state/stored_records.h"

namespace tolvan {

struct ProgramState {
    // Start-up
    std::string AppPath;        // folder of the delivered content (read-only), no trailing slash
    std::string UserPath;       // the computer user's data folder: players, results, own stage order
    std::string RecordPath;     // folder of Player5.dat and the result files
    std::string IniFile;        // "Tolvan.Dat"
    std::string VersionText;    // "1.0.0"
    std::int16_t SettingsLocked = 0;
    std::int16_t RecordDrive = 0;
    std::int16_t AlarmTime = 0;
    std::int16_t LimitTime = 0;
    std::int16_t LimitScore = 0;
    std::int16_t CalcUse = 0;
    std::int16_t DebugMode = 0;
    // Whether the program sounds at all (Sound in the settings file; a
    // quiet classroom turns it off on the main menu).
    bool SoundOn = true;

    // Who studies what, and how
    std::int16_t PlayerCount = 0;
    std::int16_t CurrentPlayer = 0;
    // The stage the player studies next on the tour, and whether they chose
    // an exam or the practice chooser, as player selection leaves them for
    // the map. A drill, its grading and the recording go by the request and
    // the finished set, never by these.
    std::int16_t CurrentStage = 0;
    std::string PlayerName;         // as stored, padded to 12 bytes
    tolvan::PlayMode PlayMode = tolvan::PlayMode::Choosing;

    // The last set
    LocalDateTime UseStartTime;
    LocalDateTime StartTime;
    std::int16_t ElapsedSeconds = 0;
    std::int16_t AnsweredCount = 0;
    std::int16_t CorrectCount = 0;
    QuestionSet Questions;

    // Tables, indexed from 1
    CityTable Cities{};
    StageOrder Order{};
    PlayerTable Players{};
    // The player table as this copy last read it from Player5.dat or wrote
    // it there. Other computers may change the file meanwhile; the exit save
    // writes only the entries that differ from this, so it never puts back
    // counters another copy has moved on.
    PlayerTable StoredPlayers{};
    std::int16_t StoredPlayerCount = 0;

    // What start-up found and mended in the data files (a damaged stage
    // order, a deletion journal that was not this folder's), shown once
    // before the first screen.
    std::vector<std::string> FileNotices;

    // Factors applied to city coordinates before drawing (1 at start-up).
    int MapScaleX = 0;
    int MapScaleY = 0;
};

}  // namespace tolvan
