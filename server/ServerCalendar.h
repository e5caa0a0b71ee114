#pragma once

#include <cstdint>

// Days and ranking weeks of the server, in UTC. Weeks start on Monday 00:00; 1 January 1970 was a Thursday.
class ServerCalendar {
public:
    static constexpr std::int64_t DAY = 86400;
    static constexpr std::int64_t WEEK = 7 * DAY;

    static std::int64_t dayIndex(std::int64_t now) { return floorDiv(now, DAY); }
    static std::int64_t weekIndex(std::int64_t now) { return floorDiv(floorDiv(now, DAY) + 3, 7); }
    static std::int64_t weekStart(std::int64_t week) { return (week * 7 - 3) * DAY; }
    static std::int64_t nextWeekStart(std::int64_t now) { return weekStart(weekIndex(now) + 1); }

private:
    static std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
};
