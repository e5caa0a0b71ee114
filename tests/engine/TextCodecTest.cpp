// Base64 and SHA-256 of the engine base, against known answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Sha256.h"

namespace {

TEST(TextCodecTest, Base64DecodeStopsAtPaddingAndRefusesForeignCharacters) {
    struct Case {
        const char* in;
        const char* out;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        {"Zm9vYmFy", "foobar", true, "whole groups"},
        {"Zm8=", "fo", true, "padding ends the data"},
        {"Zm8=Zm9v", "fo", true, "nothing after padding is read"},
        {" Zm\n9v\t", "foo", true, "whitespace is skipped"},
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
    EXPECT_EQ(engine::Base64::encode("foob"), "Zm9vYg==");
}

TEST(TextCodecTest, Sha256KnownAnswers) {
    EXPECT_EQ(engine::Sha256::hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(engine::Sha256::hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the padding spills into a second block.
    EXPECT_EQ(engine::Sha256::hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
