/*
 * Turns calendar dates into tick counts by counting whole days, so a result is a multiple of
 * TicksPerDay.
 */
#include "game/core/DateTicks.h"

#include <chrono>
#include <ctime>

namespace MyGame {

int64_t DateTicks::FromDate(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const sys_days epoch{std::chrono::year{1} / January / 1};
    // 0001-01-01 gives 0, and 0001-01-02 gives 864'000'000'000.
    return static_cast<int64_t>((date - epoch).count()) * TicksPerDay;
}

int64_t DateTicks::LocalMidnightToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is January 2024.
    return FromDate(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                    static_cast<unsigned>(local.tm_mday));
}

}  // namespace MyGame
