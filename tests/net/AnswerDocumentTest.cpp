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
        {std::string(300, '[') + std::string(300, ']'), false},  // deeper than allowed
        {std::string(200, '[') + std::string(200, ']'), true},
    };
    for (const Row& row : rows) {
        AnswerDocument doc;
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
    EXPECT_EQ(r.size(), 13u);
    EXPECT_EQ(AnswerReader::optString(r, "s"), "a\"b\\c/d\xc3\xa9");
    EXPECT_EQ(AnswerReader::optInt(r, "i", 0), -42);
    EXPECT_EQ(AnswerReader::optInt(r, "big", 7), 7) << "out of the int range";
    EXPECT_EQ(AnswerReader::optString(r, "big"), "12345678901");
    EXPECT_EQ(AnswerReader::optInt(r, "f", 0), 2);
    EXPECT_EQ(AnswerReader::optInt(r, "t", 0), 17);
    EXPECT_EQ(AnswerReader::optInt(r, "tf", 0), 1);
    EXPECT_EQ(AnswerReader::optInt(r, "bad", 5), 5);
    EXPECT_EQ(AnswerReader::optInt(r, "b", 0), 1);
    EXPECT_TRUE(AnswerReader::optBool(r, "b", false));
    EXPECT_EQ(AnswerReader::optString(r, "b"), "true");
    EXPECT_EQ(AnswerReader::optString(r, "n"), "");
    EXPECT_EQ(AnswerReader::optString(r, "o"), "");
    EXPECT_EQ(AnswerReader::optInt(r, "o", 3), 3);
    EXPECT_EQ(AnswerReader::optInt(r, "missing", 9), 9);
    EXPECT_EQ(AnswerReader::optInt(r, "dup", 0), 1) << "the first of a repeated member";
    EXPECT_EQ(AnswerReader::optArray(r, "l").size(), 3u);
    EXPECT_FALSE(AnswerReader::optArray(r, "o").exists());
    EXPECT_TRUE(AnswerReader::optNode(r, "o").isObject());
    int sum = 0;
    for (const AnswerValue v : AnswerReader::optArray(r, "l")) sum += static_cast<int>(v.asInteger());
    EXPECT_EQ(sum, 6);
    for (const AnswerValue v : AnswerReader::optArray(r, "missing")) sum += static_cast<int>(v.asInteger());
    EXPECT_EQ(sum, 6);
}

}  // namespace
