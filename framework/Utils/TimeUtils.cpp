/*
 * Keeps a server clock as an offset from the device clock, and formats durations and compares
 * calendar days. setServerTime stores the offset once, after which server time advances with the
 * device clock without further messages. Day comparisons go through local calendar dates, not
 * through division of seconds.
 */
#include "framework/Utils/TimeUtils.h"

#include <cstdio>

#include "engine/platform/Clock.h"

namespace {
int deviceNow() { return static_cast<int>(engine::Clock::get().nowSeconds()); }

std::string twoDigits(int a, int b) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2d:%.2d", a, b);
    return buf;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 ... 12).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and
    // doe 135080; 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

long long localDayNumber(long long seconds) {
    // Working from the local date keeps a 23- or 25-hour day at a clock change counting as one
    // day.
    std::tm t = TimeUtils::toLocalTime(seconds);
    return daysFromCivil(t.tm_year + 1900LL, static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday));
}
}  // namespace

int TimeUtils::s_phoneServerTimeDiff = 0;
int TimeUtils::s_serverTimeNow = deviceNow();
int TimeUtils::s_nextCalcRankTime = deviceNow() + 7 * TimeUtils::ONE_DAY;

int TimeUtils::getDeviceCurTime() { return deviceNow(); }

int TimeUtils::getServerCurTime() { return deviceNow() - s_phoneServerTimeDiff; }

int TimeUtils::getSecsToNextCalcRank() {
    int d = s_nextCalcRankTime - getServerCurTime();
    // A ranking time 10 seconds in the past gives -10 + 604800 = 604790.
    return d >= 0 ? d : d + 7 * ONE_DAY;
}

void TimeUtils::setServerTime(int timeNow, int timeNext) {
    s_serverTimeNow = timeNow;
    // If the device reads 1010 when the server says 1000, the offset is 10; at device time 1050
    // the server time is then 1040.
    s_phoneServerTimeDiff = deviceNow() - timeNow;
    s_nextCalcRankTime = timeNext;
}

std::string TimeUtils::getDisplayMinute(int seconds) {
    if (seconds <= 0) return "00:00";
    // Minutes are not wrapped into hours: 3725 seconds gives "62:05".
    return twoDigits(seconds / ONE_MINUTE, seconds % ONE_MINUTE);
}

std::string TimeUtils::getDisplayTime(int seconds) {
    if (seconds >= ONE_DAY) return std::to_string(seconds / ONE_DAY);
    if (seconds <= 0) return "00:00";
    // Leftover seconds are dropped: 3725 gives "01:02", and 59 gives "00:00".
    return twoDigits(seconds / ONE_HOUR, (seconds % ONE_HOUR) / ONE_MINUTE);
}

std::tm TimeUtils::toLocalTime(long long seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

bool TimeUtils::isSameLocalDay(long long a, long long b) { return localDayNumber(a) == localDayNumber(b); }

long long TimeUtils::localDaysBetween(long long a, long long b) { return localDayNumber(b) - localDayNumber(a); }

void TimeUtils::resetClockState() {
    s_phoneServerTimeDiff = 0;
    s_serverTimeNow = deviceNow();
    s_nextCalcRankTime = deviceNow() + 7 * ONE_DAY;
}
