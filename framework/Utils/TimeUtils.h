#pragma once

#include <ctime>
#include <string>

// The server-adjusted clock and the time texts of the menus. The device time comes from engine::Clock.
class TimeUtils {
public:
    static constexpr int ONE_MINUTE = 60;
    static constexpr int ONE_HOUR = 3600;
    static constexpr int ONE_DAY = 86400;

    // Device time minus server time, in seconds; 0 at start.
    static int s_phoneServerTimeDiff;
    // The server time last received; the device time at start.
    static int s_serverTimeNow;
    // When the weekly ranking is next computed; device time + 7 days at start.
    static int s_nextCalcRankTime;

    // Seconds since the epoch on the device clock.
    static int getDeviceCurTime();
    // The device clock's seconds minus s_phoneServerTimeDiff.
    static int getServerCurTime();
    // Seconds until the ranking is next computed, wrapped into the coming week when that time has passed.
    static int getSecsToNextCalcRank();
    // Records a server clock reading ("time_now", "time_next") taken now on the device.
    static void setServerTime(int timeNow, int timeNext);

    // "mm:ss" ("00:00" for seconds <= 0).
    static std::string getDisplayMinute(int seconds);
    // Whole days when seconds >= one day, "00:00" for seconds <= 0, otherwise "hh:mm".
    static std::string getDisplayTime(int seconds);

    // The local calendar time of a moment in seconds since the epoch.
    static std::tm toLocalTime(long long seconds);
    // Whether two moments fall on the same local calendar day.
    static bool isSameLocalDay(long long a, long long b);
    // Whole local calendar days from a to b (positive when b is later), across year ends and leap years.
    static long long localDaysBetween(long long a, long long b);

    // Puts the three clock values back to their start state (tests and a return to the loading scene).
    static void resetClockState();
};
