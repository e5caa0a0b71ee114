#include "server/Base64.h"
#include "server/Gzip.h"
#include "server/SecureRandom.h"
#include "server/ServerCalendar.h"
#include "server/Sha256.h"

#include <gtest/gtest.h>

namespace {
TEST(Sha256Test, KnownDigests) {
    struct Case {
        std::string input, hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},  // two blocks of padding
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sha256::toHex(Sha256::hash(c.input)), c.hex) << c.input.substr(0, 10);
    // Fed in pieces that straddle block boundaries.
    Sha256 h;
    const std::string text(200, 'x');
    for (std::size_t i = 0; i < text.size(); i += 7) h.update(text.substr(i, 7));
    EXPECT_EQ(h.finish(), Sha256::hash(text));
}

TEST(ServerUtilTest, Base64GzipRandomAndCalendar) {
    EXPECT_EQ(Base64::encode(""), "");
    EXPECT_EQ(Base64::encode("f"), "Zg==");
    EXPECT_EQ(Base64::encode("fo"), "Zm8=");
    EXPECT_EQ(Base64::encode("foo"), "Zm9v");
    EXPECT_EQ(Base64::encode("名字"), "5ZCN5a2X");

    const std::string text(5000, 'q');
    std::string packed, unpacked;
    ASSERT_TRUE(Gzip::compress(text, packed));
    EXPECT_LT(packed.size(), text.size());
    ASSERT_TRUE(Gzip::decompress(packed, unpacked));
    EXPECT_EQ(unpacked, text);
    EXPECT_FALSE(Gzip::decompress(packed.substr(0, packed.size() / 2), unpacked));

    const std::string a = SecureRandom::hex(16), b = SecureRandom::hex(16);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);

    // Monday 21 December 2026 00:00 UTC starts a week; the Sunday before belongs to the previous one.
    const std::int64_t monday = 1797811200;
    EXPECT_EQ(ServerCalendar::weekStart(ServerCalendar::weekIndex(monday)), monday);
    EXPECT_EQ(ServerCalendar::weekIndex(monday - 1), ServerCalendar::weekIndex(monday) - 1);
    EXPECT_EQ(ServerCalendar::nextWeekStart(monday + 3 * 86400), monday + 7 * 86400);
    EXPECT_EQ(ServerCalendar::weekIndex(0), 0);  // Thursday 1 January 1970 is in week 0 (from Monday 29 Dec)
}
}  // namespace
