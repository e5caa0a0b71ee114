// Hostile server answers: whatever arrives (up to the transport's 16 MiB limit) is refused cleanly or read with
// sane values, never a crash, a hang or an out-of-bounds read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/Net/AnswerDocument.h"
#include "Classes/Net/AnswerReader.h"
#include "Classes/Net/HttpTransfer.h"

namespace {

using namespace std::string_literals;

// Taken from the transport, so the texts grow and shrink with its limit. The row names spell out
// 16 MiB and do not follow it.
const std::size_t kHuge = HttpTransfer::MAX_BATCH_BODY;

// Reserves the full length first, so that building a text of many megabytes does not copy it again
// and again. For example, repeat("[]", 3) gives "[][][]".
std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(AnswerHostileTest, MalformedInputIsRefusedAndLeavesAnEmptyDocument) {
    struct Row {
        const char* what;
        std::string text;
    };
    // The rows with a NUL need the s suffix. A plain literal would end at its first NUL, and
    // "{\"a\":1}\0" would then shrink to a valid object and be accepted.
    const std::vector<Row> rows = {
        {"16 MiB of opening brackets", std::string(kHuge, '[')},
        {"16 MiB of opening braces", std::string(kHuge, '{')},
        {"16 MiB of closing brackets", std::string(kHuge, ']')},
        {"16 MiB of empty arrays side by side", repeat("[]", kHuge / 2)},
        {"nesting one level too deep", repeat("[", AnswerDocument::MAX_DEPTH + 1) +
                                           repeat("]", AnswerDocument::MAX_DEPTH + 1)},
        {"objects nested too deep", repeat(R"({"a":)", 100000) + "1" + std::string(100000, '}')},
        {"16 MiB unterminated string", "\"" + std::string(kHuge, 'a')},
        {"16 MiB of spaces", std::string(kHuge, ' ')},
        {"truncated \\u", R"(["\u12"])"},
        {"\\u at the end", "\"\\u"},
        {"\\u with a non-hex digit", R"(["\u12G4"])"},
        {"upper-case \\U", R"(["\U0041"])"},
        {"backslash at the end", "\"abc\\"},
        {"unknown escape", R"(["\a"])"},
        {"escaped NUL digit", R"(["\0"])"},
        {"high surrogate at the end", R"("\ud83d")"},
        {"high surrogate then end of text", "\"\\ud83d"},
        {"high surrogate then a cut \\u", R"("\ud83d\u")"},
        {"high surrogate then three digits", R"("\ud83d\ude0")"},
        {"high surrogate then another escape", R"("\ud83d\n")"},
        {"two high surrogates", R"("\ud83d\ud83d")"},
        {"high surrogate then a plain letter", R"("\ud83dx")"},
        {"lone low surrogate", R"("\udc00")"},
        {"NUL alone", "\0"s},
        {"NUL after the document", "{\"a\":1}\0"s},
        {"NUL inside a string", "\"a\0b\""s},
        {"NUL inside a key", "{\"a\0\":1}"s},
        {"NUL between values", "[1,\0 2]"s},
        {"NUL inside a literal", "[tr\0ue]"s},
        {"NaN", "[NaN]"},
        {"Infinity", "[-Infinity]"},
        {"hexadecimal", "[0x10]"},
        {"plus sign", "[+1]"},
        {"bare fraction", "[.5]"},
        {"exponent without digits", "[1e]"},
        {"exponent sign without digits", "[1e+]"},
        {"minus alone at the end", "-"},
        {"raw control character", "[\"a\x01\"]"},
    };
    for (const Row& row : rows) {
        // Names the row by its description, because printing the text itself could put 16 MiB into
        // the test output.
        SCOPED_TRACE(row.what);
        AnswerDocument doc;
        EXPECT_FALSE(doc.parse(row.text));
        EXPECT_FALSE(doc.root().exists());
        // An absent root gives the same 0 as a successful answer, so the errno alone does not show
        // that parsing failed. The result of parse has to be checked first.
        EXPECT_EQ(AnswerReader::optErrno(doc.root()), 0) << "a missing answer reads as nothing";
    }
}

TEST(AnswerHostileTest, EveryCutOfAnAnswerIsRefused) {
    // The answer is an object on purpose: until its last brace arrives, no beginning of it is
    // complete JSON. A bare number would not serve, since 12 cut to 1 is still valid.
    const std::string answer =
        R"({"errno":0,"results":[{"cmd":"getPlayerInfo","errno":0,"name":"Z3Vlc3Q=","money":5000,)"
        R"("f":-2.5e-3,"ok":true,"no":null,"s":"\u00e9\ud83d\ude00\"","daily_info":[{"id":3001,"n":2}]}]})";
    AnswerDocument doc;
    ASSERT_TRUE(doc.parse(answer));
    // Runs from the empty text to one character short of the whole. The document is the one that
    // has just parsed successfully, so each refusal must also clear what was held before.
    for (std::size_t n = 0; n < answer.size(); ++n) {
        const std::string cut = answer.substr(0, n);
        EXPECT_FALSE(doc.parse(cut)) << cut;
        EXPECT_FALSE(doc.root().exists());
    }
    // The same document parses again after all those failures.
    ASSERT_TRUE(doc.parse(answer));
    // Reads a value as well, to show that the document holds the new content and not merely that
    // parse returned true.
    EXPECT_EQ(AnswerReader::optInt(*AnswerReader::optArray(doc.root(), "results").begin(), "money"), 5000);
}

TEST(AnswerHostileTest, OutOfRangeNumbersNeverReadAsOrdinaryValues) {
    AnswerDocument doc;
    // The member "small" is stitched together as 0. followed by 400 zeros and a 1, which is
    // 1e-401. That is far below the smallest double and reads as 0.
    ASSERT_TRUE(doc.parse(R"({"big":1e999,"neg":-1e999,"tiny":1e-999,"long":123456789012345678901234567890,)"
                          R"("exp":1e99999999999999999999,"small":0.)" +
                          std::string(400, '0') + R"(1,"int":9223372036854775808,"edge":2147483648})"));
    const AnswerValue r = doc.root();
    EXPECT_TRUE(std::isinf(r.find("big").asDouble()) && r.find("big").asDouble() > 0);
    EXPECT_TRUE(std::isinf(r.find("neg").asDouble()) && r.find("neg").asDouble() < 0);
    EXPECT_TRUE(std::isinf(r.find("exp").asDouble()));
    EXPECT_EQ(r.find("tiny").asDouble(), 0.0);
    EXPECT_EQ(r.find("small").asDouble(), 0.0);
    // No clamping to the nearest int takes place. "edge" is 2147483648, just one above the largest
    // int, and it gives the fallback -7 like the infinities do.
    for (const char* key : {"big", "neg", "exp", "long", "int", "edge"}) {
        EXPECT_EQ(AnswerReader::optInt(r, key, -7), -7) << key << " is out of the int range";
    }
    // Too small is not out of range: 1e-999 has become 0, which fits an int, so 0 is returned and
    // not the fallback.
    EXPECT_EQ(AnswerReader::optInt(r, "tiny", -7), 0);
    // The text form keeps the digits as they were sent. Going through a double would have lost
    // most of the 30.
    EXPECT_EQ(AnswerReader::optString(r, "long"), "123456789012345678901234567890");
}

TEST(AnswerHostileTest, AnAnswerOfTooManyValuesIsRefused) {
    AnswerDocument doc;
    // Builds an array of n zeros, so zeros(3) is "[0,0,0]", 2n + 1 characters long. n must be at
    // least 1, because the first zero is written before the loop.
    auto zeros = [](std::size_t n) {
        std::string s = "[0";
        s.reserve(2 * n + 2);
        for (std::size_t i = 1; i < n; ++i) s += ",0";
        return s + "]";
    };
    // The array itself is one value, so MAX_NODES - 1 elements is the most that fits.
    EXPECT_TRUE(doc.parse(zeros(AnswerDocument::MAX_NODES - 1)));
    // MAX_NODES elements and the array around them make one value more than the limit.
    EXPECT_FALSE(doc.parse(zeros(AnswerDocument::MAX_NODES)));
    EXPECT_TRUE(doc.root().isNull()) << "a refused answer leaves an empty document";
}

TEST(AnswerHostileTest, HugeButWellFormedValuesParse) {
    AnswerDocument doc;
    // The wrapping adds 8 characters, so the whole body is 8 bytes short of the transport's limit
    // and is one that could really arrive.
    const std::string text(kHuge - 16, 'a');
    ASSERT_TRUE(doc.parse("{\"s\":\"" + text + "\"}"));
    EXPECT_EQ(AnswerReader::optString(doc.root(), "s").size(), text.size());

    // About a million digits are valid JSON but far beyond a double. The value reads as infinity,
    // and toInt reports failure instead of giving a number.
    ASSERT_TRUE(doc.parse("[" + std::string(1 << 20, '9') + "]"));
    int value = 3;
    EXPECT_FALSE(AnswerReader::toInt(*doc.root().begin(), value));
    EXPECT_TRUE(std::isinf((*doc.root().begin()).asDouble()));

    ASSERT_TRUE(doc.parse("\"" + repeat("\\u00e9", 1 << 18) + "\""));
    // Each six-character escape becomes two bytes, so 262144 escapes give 524288 bytes, which is
    // 2u << 18.
    EXPECT_EQ(doc.root().text().size(), 2u << 18);

    // Bytes that are not UTF-8 read as replacement characters, as the labels show them; the answer still counts.
    ASSERT_TRUE(doc.parse("{\"name\":\"a\xff\xfe\xc3\",\"k\xc3\":1}"));
    EXPECT_EQ(AnswerReader::optString(doc.root(), "name"), "a\uFFFD\uFFFD\uFFFD");
    // Member names are repaired in the same way as values, so the key has to be looked up in its
    // repaired form.
    EXPECT_EQ(AnswerReader::optInt(doc.root(), "k\uFFFD", 0), 1);
    EXPECT_FALSE(doc.parse("[1,\xff]")) << "outside a string such a byte is still a syntax error";
    // A long text read in pieces: no character is cut, every bad byte is one replacement character.
    const std::string many = repeat("\xc3\xa9\xe2\x82\xac\xff\xf0\x9f\x98\x80", 1 << 15);
    ASSERT_TRUE(doc.parse("\"" + many + "\""));
    EXPECT_EQ(doc.root().text(), repeat("\xc3\xa9\xe2\x82\xac\uFFFD\xf0\x9f\x98\x80", 1 << 15));
}

}  // namespace
