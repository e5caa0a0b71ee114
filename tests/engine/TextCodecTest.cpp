// Base64, SHA-256 and the secure random source of the engine base.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/SecureRandom.h"
#include "engine/base/Sha256.h"

namespace {

// Both overloads, string and byte vector, must give the same result. On a foreign character decode
// returns false but leaves the bytes decoded so far in the output.
TEST(TextCodecTest, Base64DecodeStopsAtPaddingAndRefusesForeignCharacters) {
    struct Case {
        const char* in;
        const char* out;
        bool ok;
        const char* why;
    };
    // In "Zm8=" the three characters stand for 25, 38 and 60, which is 18 bits: two whole bytes,
    // "f" and "o", and two spare bits that are dropped.
    const Case cases[] = {
        {"Zm9vYmFy", "foobar", true, "whole groups"},
        {"Zm8=", "fo", true, "padding ends the data"},
        {"Zm8=Zm9v", "fo", true, "nothing after padding is read"},
        {" Zm\n9v\t", "foo", true, "whitespace is skipped"},
        {"\vZm\f9v\r\n", "foo", true, "every kind of whitespace"},
        {"Zm9v\xC3\xA9", "foo", false, "a byte above ASCII is foreign"},
        {"Zm9v-_", "foo", false, "the URL alphabet is not this one"},
        {"Zm9v!Zm9v", "foo", false, "a foreign character stops with the bytes before it"},
        {"", "", true, "empty"},
    };
    for (const Case& c : cases) {
        std::string text;
        std::vector<uint8_t> bytes;
        EXPECT_EQ(engine::Base64::decode(c.in, text), c.ok) << c.why;
        EXPECT_EQ(engine::Base64::decode(c.in, bytes), c.ok) << c.why;
        EXPECT_EQ(text, c.out) << c.why;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.out) << c.why;
    }
    // Four bytes are one full group of three plus a single byte, which becomes two characters and
    // two padding signs.
    EXPECT_EQ(engine::Base64::encode("foob"), "Zm9vYg==");
    // Every byte value survives a round trip (each of the 64 sextets is decoded).
    std::string all;
    // The counter is an int because a char could not reach 256. 256 bytes are 85 groups of three
    // and one byte over, so the round trip passes through padding too.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(engine::Base64::decode(engine::Base64::encode(all), back));
    EXPECT_EQ(back, all);
}

TEST(TextCodecTest, Sha256KnownAnswersWholeAndInPieces) {
    struct Case {
        std::string input, hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},  // two blocks of padding
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The label is cut to ten characters, or a failure of the last case would print a million of
    // them.
    for (const Case& c : cases) EXPECT_EQ(engine::Sha256::toHex(engine::Sha256::hash(c.input)), c.hex) << c.input.substr(0, 10);
    // Fed in pieces that straddle block boundaries.
    engine::Sha256 h;
    const std::string text(200, 'x');
    // 200 bytes make 28 pieces of 7 and a last one of 4, where substr stops at the end of the
    // text. The piece starting at 63 is the first to cross a 64-byte block.
    for (std::size_t i = 0; i < text.size(); i += 7) h.update(text.substr(i, 7));
    EXPECT_EQ(h.finish(), engine::Sha256::hash(text));
}

TEST(TextCodecTest, SecureRandomGivesFreshBytesAndVersion4Uuids) {
    // 16 random bytes print as 32 hex digits; two equal draws are too unlikely to matter.
    const std::string a = engine::SecureRandom::hex(16), b = engine::SecureRandom::hex(16);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    // The fixed 4 is the version digit, and [89ab] is the variant digit, whose top two bits must
    // be 10.
    const std::regex v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::string u = engine::SecureRandom::uuidV4(), v = engine::SecureRandom::uuidV4();
    EXPECT_TRUE(std::regex_match(u, v4)) << u;
    EXPECT_NE(u, v);
}

}  // namespace
