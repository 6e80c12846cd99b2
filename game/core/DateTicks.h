#pragma once
// Dates as 100-nanosecond ticks since 0001-01-01 00:00 (the stored launch time).
#include <cstdint>

namespace MyGame {

class DateTicks {
  public:
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    // Midnight at the start of a calendar date (proleptic Gregorian).
    static int64_t FromDate(int year, unsigned month, unsigned day);
    // Midnight at the start of today's local date.
    static int64_t LocalMidnightToday();
};

}  // namespace MyGame
