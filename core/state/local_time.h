#pragma once
// Counting time between two readings of the clock. The clock gives local
// dates and times; they are counted on one continuous calendar (the
// proleptic Gregorian, every day 86400 seconds), so a span across midnight,
// a month end or a leap day counts its real length.

#include "core/state/interfaces.h"

namespace tolvan {

// Days from 1970-01-01 to a date; any year, month 1..12.
long long DaysFromCivil(int year, int month, int day);

// Whole seconds, and milliseconds, from 1970-01-01 00:00 to a date and time.
long long SecondsSinceEpoch(const LocalDateTime& t);
long long MillisecondsSinceEpoch(const LocalDateTime& t);

}  // namespace tolvan
