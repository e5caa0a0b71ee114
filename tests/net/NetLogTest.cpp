/*
 * Checks the strings NetLog makes of requests and answers for the log: secret values are masked,
 * bodies that do not parse or exceed the reader's limits are described, and long text is cut. The
 * tests pass a document in and examine the returned text, without a server. The secrets share the
 * marker S3CR3T, so one search shows whether any of them got through.
 */
#include <string>

#include "Classes/Net/AnswerDocument.h"
#include "Classes/Net/NetLog.h"
#include "NetFixture.h"

namespace {

using nlohmann::ordered_json;

TEST(NetLogTest, SecretsAreMaskedAtAnyDepthInRequestsAndAnswers) {
    const ordered_json envelope = ordered_json::parse(
        R"({"app version":"19","sessionid":"S3CR3T-S","userid":"7","key":"k","cmds":[)"
        R"({"cmd":"login","Password":"S3CR3T-P","login_cmd":""},)"
        R"({"cmd":"register","fb_token":"S3CR3T-F"},)"
        R"({"cmd":"verifyPurchase","Signature":"S3CR3T-G","SignedData":"S3CR3T-D","checksum":"S3CR3T-C"}]})");
    const std::string request = NetLog::requestText(envelope);
    EXPECT_EQ(request.find("S3CR3T"), std::string::npos) << request;
    EXPECT_NE(request.find(R"("userid":"7")"), std::string::npos);
    // The member name stays and its value alone is replaced, so the log still shows that a
    // password was sent.
    EXPECT_NE(request.find(R"("Password":"***")"), std::string::npos);

    const std::string answer = NetLog::responseText(
        R"({"errno":0,"results":[{"cmd":"login","sessionid":"S3CR3T-S"},{"cmd":"getPlayerInfo","pwd":"S3CR3T-W",)"
        R"("nested":{"list":[{"token":"S3CR3T-T"}]}},{"cmd":"register","Password":"S3CR3T-P","Player ID":"7"}]})");
    EXPECT_EQ(answer.find("S3CR3T"), std::string::npos) << answer;
    EXPECT_NE(answer.find(R"("Player ID":"7")"), std::string::npos);
}

TEST(NetLogTest, BodiesThatAreNotJsonAreDescribedNotPrinted) {
    // The body breaks off inside the session id, so there is no complete member to mask and not
    // even a part of it may be quoted.
    const std::string text = NetLog::responseText(R"({"errno":0,"results":[{"cmd":"login","sessionid":"S3CR3T)");
    EXPECT_EQ(text.find("S3CR3T"), std::string::npos);
    EXPECT_NE(text.find("not JSON"), std::string::npos);
}

TEST(NetLogTest, AnswersOverTheReaderLimitsAreDescribedBySizeOnly) {
    // nested(2) gives [[]]: the length is twice the depth, so the 50000 case has to be reported as
    // "100000 bytes".
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    struct Case { std::string body; bool printed; const char* why; };
    const Case cases[] = {
        {nested(AnswerDocument::MAX_DEPTH), true, "at the depth limit"},
        {nested(AnswerDocument::MAX_DEPTH + 1), false, "one level deeper"},
        {nested(50000), false, "deep enough to overflow a recursive copy"},
        {R"({"s":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})",
         true, "brackets inside a string are text"},
        {R"({"s":""[[[["})", true, "an escaped quote does not end the string"},
    };
    for (const Case& c : cases) {
        const std::string text = NetLog::responseText(c.body);
        // `printed` stands for the absence of the limit message, hence the comparison with npos.
        EXPECT_EQ(text.find("over the answer limits") == std::string::npos, c.printed) << c.why;
        // The bare bracket bodies also go through AnswerDocument: both sides must take MAX_DEPTH
        // and refuse MAX_DEPTH + 1.
        if (c.body[0] == '[') {
            AnswerDocument doc;
            EXPECT_EQ(doc.parse(c.body), c.printed) << c.why << ": the log and the reader draw the same line";
        }
        if (!c.printed) {
            EXPECT_NE(text.find(std::to_string(c.body.size()) + " bytes"), std::string::npos) << c.why;
        }
    }
}

TEST(NetLogTest, LongDocumentsAreCut) {
    ordered_json envelope = ordered_json::object();
    // 20000 characters exceed both cuts, so the sizes below come from the limits and not from the
    // input.
    envelope["cmds"] = std::string(20000, 'x');
    EXPECT_EQ(NetLog::requestText(envelope).size(), 16383u);
    const std::string answer = NetLog::responseText(R"({"x":")" + std::string(20000, 'y') + R"("})");
    EXPECT_EQ(answer.size(), 16374u + 3u);
    EXPECT_EQ(answer.substr(answer.size() - 3), "...");
}

}  // namespace
