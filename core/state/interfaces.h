#pragma once
// The small interfaces through which the logic layer reaches the outside
// world. The app wires Qt implementations; tests use fakes.

#include <cstdint>
#include <optional>
#include <string>

namespace tolvan {

// A local calendar date and time of day.
struct LocalDateTime {
    int year = 0;
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

// The time of day elsewhere in the world, by the zone's name in the
// system's time-zone database ("Europe/London"), daylight saving included;
// nothing when the database does not know the zone.
class ZoneClock {
public:
    virtual ~ZoneClock() = default;
    virtual std::optional<LocalDateTime> nowIn(const std::string& ianaZone) const = 0;
};

// Uniform draws in [0, 1).
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
};

// Plays a wave file of the program folder by its name ("maru.wav"),
// without waiting; a new sound cuts the one still playing.
class Sounds {
public:
    virtual ~Sounds() = default;
    virtual void play(const std::string& fileName) = 0;
};

// Modal message boxes titled "めざせ　トルバン", and the standard file
// dialog for the files an adult saves.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void inform(const std::string& text) = 0;      // OK
    virtual bool ask(const std::string& text) = 0;         // はい / いいえ
    // An OK box with a title of its own.
    virtual void informTitled(const std::string& title, const std::string& text) = 0;
    // Asks where to save a file; `filter` as Qt writes it ("CSV (*.csv)").
    // Nothing when the adult cancels.
    virtual std::optional<std::string> chooseSaveFile(const std::string& caption, const std::string& suggestedName,
                                                      const std::string& filter) = 0;
};

}  // namespace tolvan
