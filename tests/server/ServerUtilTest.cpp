#include "server/Gzip.h"
#include "server/ServerCalendar.h"

#include <gtest/gtest.h>

namespace {
TEST(ServerUtilTest, GzipAndCalendar) {
    const std::string text(5000, 'q');
    std::string packed, unpacked;
    ASSERT_TRUE(Gzip::compress(text, packed));
    EXPECT_LT(packed.size(), text.size());
    ASSERT_TRUE(Gzip::decompress(packed, unpacked));
    EXPECT_EQ(unpacked, text);
    EXPECT_FALSE(Gzip::decompress(packed.substr(0, packed.size() / 2), unpacked));

    // Monday 21 December 2026 00:00 UTC starts a week; the Sunday before belongs to the previous one.
    const std::int64_t monday = 1797811200;
    EXPECT_EQ(ServerCalendar::weekStart(ServerCalendar::weekIndex(monday)), monday);
    EXPECT_EQ(ServerCalendar::weekIndex(monday - 1), ServerCalendar::weekIndex(monday) - 1);
    EXPECT_EQ(ServerCalendar::nextWeekStart(monday + 3 * 86400), monday + 7 * 86400);
    EXPECT_EQ(ServerCalendar::weekIndex(0), 0);  // Thursday 1 January 1970 is in week 0 (from Monday 29 Dec)
}
}  // namespace
