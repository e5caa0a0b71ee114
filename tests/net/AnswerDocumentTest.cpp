/*
 * Feeds JSON texts to AnswerDocument::parse and checks which are accepted and what can be read
 * back. The order is parse first, then root(), then the AnswerReader functions, which look up a
 * member and convert it or give the caller's fallback. A refused text leaves a root that does not
 * exist. One document can be parsed into again, and its root is then fetched anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Net/AnswerDocument.h"
#include "Classes/Net/AnswerReader.h"

namespace {

TEST(AnswerDocumentTest, ParsesStrictJsonAndRefusesTheRest) {
    struct Row {
        std::string text;
        bool ok;
    };
    // The depth limit is inclusive: MAX_DEPTH brackets around a 7 pass, and one level more fails.
    // After the single value only white space may follow, so "1 2" and "{} {}" fail while " 7 "
    // passes.
    const std::vector<Row> rows = {
        {R"({"a":[1,-2.5e3,true,false,null,"x",{}],"b":{}})", true},
        {" \n\t{ } \r\n", true},
        {"[]", true},
        {R"("\u00e9\ud83d\ude00\n")", true},
        {"", false},
        {"{", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {"[01]", false},
        {"[1.]", false},
        {"[-]", false},
        {"{} {}", false},
        {"[tru]", false},
        {"\"tab\there\"", false},
        {R"("\x")", false},
        {R"("\ud800")", false},
        {"'single'", false},
        {std::string(AnswerDocument::MAX_DEPTH + 1, '[') + std::string(AnswerDocument::MAX_DEPTH + 1, ']'), false},
        {std::string(AnswerDocument::MAX_DEPTH, '[') + "7" + std::string(AnswerDocument::MAX_DEPTH, ']'), true},
        {" 7 ", true},  // a scalar alone is a document
        {"\"a\" \"b\"", false},
        {"1 2", false},
        {"nullx", false},
        {"falser", false},
        {"true0", false},
        {" false\n", true},
        {"null\t", true},
        {"nul", false},
        {"[nul]", false},
        {"[truex]", false},
        {"[1x]", false},
        {"[1 x]", false},
        {"1" + std::string(2000, '0'), true},  // longer than simdjson reads a number at the top
        {"[1e999]", true},                     // out of range, read as infinity
        {"{\"a\":1}]", false},
        {"[1]}", false},
        {"{\"a\":1}}", false},
        {R"([{"c":"x":1]}])", false},  // a string then a colon is no member's name inside a value
        {R"(["x":1])", false},
        {R"({"a":"x":"y"})", false},
    };
    for (const Row& row : rows) {
        // A new document for each row, so the check on the root speaks of this text alone and not
        // of what an earlier row left.
        AnswerDocument doc;
        // The failure message is cut to 40 characters because some rows are thousands of
        // characters long.
        EXPECT_EQ(doc.parse(row.text), row.ok) << row.text.substr(0, 40);
        if (!row.ok) {
            EXPECT_FALSE(doc.root().exists());
        }
    }
}

TEST(AnswerDocumentTest, ValuesAndConversions) {
    AnswerDocument doc;
    ASSERT_TRUE(doc.parse(R"({"s":"a\"b\\c\/d\u00e9","i":-42,"big":12345678901,"f":2.9,"t":"17","tf":"1.5",)"
                          R"("b":true,"n":null,"o":{"k":1},"l":[1,2,3],"dup":1,"dup":2,"bad":"12x"})"));
    const AnswerValue r = doc.root();
    // Both "dup" members count, which makes 13. The size is the number of members as sent, not of
    // distinct names.
    EXPECT_EQ(r.size(), 13u);
    EXPECT_EQ(AnswerReader::optString(r, "s"), "a\"b\\c/d\xc3\xa9");
    EXPECT_EQ(AnswerReader::optInt(r, "i", 0), -42);
    EXPECT_EQ(AnswerReader::optInt(r, "big", 7), 7) << "out of the int range";
    // The same member that does not fit an int still reads as text with all its digits, so long
    // ids should be read as text.
    EXPECT_EQ(AnswerReader::optString(r, "big"), "12345678901");
    // Fractions are cut, not rounded: 2.9 gives 2, and the text "1.5" gives 1 two lines below.
    EXPECT_EQ(AnswerReader::optInt(r, "f", 0), 2);
    EXPECT_EQ(AnswerReader::optInt(r, "t", 0), 17);
    EXPECT_EQ(AnswerReader::optInt(r, "tf", 0), 1);
    // Text must be a number as a whole. "12x" gives the fallback 5 and not the leading 12.
    EXPECT_EQ(AnswerReader::optInt(r, "bad", 5), 5);
    EXPECT_EQ(AnswerReader::optInt(r, "b", 0), 1);
    EXPECT_TRUE(AnswerReader::optBool(r, "b", false));
    EXPECT_EQ(AnswerReader::optString(r, "b"), "true");
    EXPECT_EQ(AnswerReader::optString(r, "n"), "");
    EXPECT_EQ(AnswerReader::optString(r, "o"), "");
    // An object has no number to give, so the fallback comes back just as for a missing member. As
    // text, an object and a null both read as empty.
    EXPECT_EQ(AnswerReader::optInt(r, "o", 3), 3);
    EXPECT_EQ(AnswerReader::optInt(r, "missing", 9), 9);
    EXPECT_EQ(AnswerReader::optInt(r, "dup", 0), 1) << "the first of a repeated member";
    EXPECT_EQ(AnswerReader::optArray(r, "l").size(), 3u);
    // The member is there but is an object, and optArray treats that as no array at all.
    EXPECT_FALSE(AnswerReader::optArray(r, "o").exists());
    EXPECT_TRUE(AnswerReader::optNode(r, "o").isObject());
    int sum = 0;
    for (const AnswerValue v : AnswerReader::optArray(r, "l")) sum += static_cast<int>(v.asInteger());
    EXPECT_EQ(sum, 6);
    // A missing array can be looped over and has no elements, so the sum stays at 1 + 2 + 3 = 6
    // and callers need no check before the loop.
    for (const AnswerValue v : AnswerReader::optArray(r, "missing")) sum += static_cast<int>(v.asInteger());
    EXPECT_EQ(sum, 6);
}

// Lookups start after the member the previous lookup found, so reading in the server's order is cheap; any other
// order, escaped names and repeated names still find the right member.
TEST(AnswerDocumentTest, LookupsInAnyOrderFindTheFirstMemberOfThatName) {
    AnswerDocument doc;
    ASSERT_TRUE(doc.parse(R"({"x":1,"y":{"in":[7]},"z":3,"a\"b":4,"\u00e9":5,"":6})"));
    const AnswerValue r = doc.root();
    struct Step {
        const char* key;
        int expected;
    };
    // "z" then "x" forces the search to go back to the start. "missing" makes it pass over every
    // member, and "z" must still be found after that. "y" is found but holds an object, hence the
    // fallback -1, and the empty string is a member name like any other.
    for (const Step& s : std::vector<Step>{{"z", 3}, {"x", 1}, {"a\"b", 4}, {"z", 3}, {"\xc3\xa9", 5}, {"", 6},
                                           {"y", -1}, {"x", 1}, {"missing", -1}, {"z", 3}}) {
        EXPECT_EQ(AnswerReader::optInt(r, s.key, -1), s.expected) << s.key;
    }
    // The element is the number 7, which has no members, so the lookup gives the fallback 0 and
    // not the 6 that the root holds under the empty name.
    EXPECT_EQ(AnswerReader::optInt(*AnswerReader::optArray(AnswerReader::optNode(r, "y"), "in").begin(), "", 0), 0);

    ASSERT_TRUE(doc.parse(R"({"a":1,"b":2,"c":3,"a":4,"b":5})"));
    const AnswerValue d = doc.root();
    // After "c" the next member in the text is the second "a" with 4, so a search that simply went
    // on from there would give 4. The answer has to be 1, and likewise 2 for "b".
    for (const Step& s : std::vector<Step>{{"b", 2}, {"c", 3}, {"a", 1}, {"b", 2}, {"a", 1}}) {
        EXPECT_EQ(AnswerReader::optInt(d, s.key, -1), s.expected) << "repeated " << s.key;
    }
}

}  // namespace
