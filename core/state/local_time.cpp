/*
 * Puts local clock readings on one day count so two readings can be subtracted: DaysFromCivil
 * counts whole days, and the other two functions add the time of day on top.
 */
#include "core/state/local_time.h"

namespace tolvan {

long long DaysFromCivil(int year, int month, int day) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day is the last day of its year.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Traced for 1970-01-01: y 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080; 584388
    // + 135080 - 719468 gives 0.
    return era * 146097 + dayOfEra - 719468;
}

long long SecondsSinceEpoch(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
}

long long MillisecondsSinceEpoch(const LocalDateTime& t) { return SecondsSinceEpoch(t) * 1000 + t.millisecond; }

}  // namespace tolvan
