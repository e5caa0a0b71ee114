#pragma once

#include "Classes/Net/AnswerDocument.h"
#include "Classes/Net/AnswerValue.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Net/Outputs/BindFacebookCmdOutput.h"
#include "Classes/Net/Outputs/BuyMoneyCmdOutput.h"
#include "Classes/Net/Outputs/GetBuffersCmdOutput.h"
#include "Classes/Net/Outputs/GetDailyLoginRewardCmdOutput.h"
#include "Classes/Net/Outputs/GetFriendsCmdOutput.h"
#include "Classes/Net/Outputs/GetGiftCmdOutput.h"
#include "Classes/Net/Outputs/GetLastWeekRankCmdOutput.h"
#include "Classes/Net/Outputs/GetMessageCmdOutput.h"
#include "Classes/Net/Outputs/GetPetsCmdOutput.h"
#include "Classes/Net/Outputs/GetPlayerAllInfoCmdOutput.h"
#include "Classes/Net/Outputs/GetPlayerInfoCmdOutput.h"
#include "Classes/Net/Outputs/GetTodayActivityCmdOutput.h"
#include "Classes/Net/Outputs/GetWeeklyRankCmdOutput.h"
#include "Classes/Net/Outputs/JustLoginCmdOutput.h"
#include "Classes/Net/Outputs/LoginCmdOutput.h"
#include "Classes/Net/Outputs/ReceiveAllGiftCmdOutput.h"
#include "Classes/Net/Outputs/ReceiveGiftCmdOutput.h"
#include "Classes/Net/Outputs/RegisterCmdOutput.h"
#include "Classes/Net/Outputs/UpgradePetCmdOutput.h"
#include "Classes/Net/Outputs/UploadPlayerInfoCmdOutput.h"
#include "Classes/Net/Outputs/VerifyPurchaseCmdOutput.h"

class Cmd;

// Turns the body of a server answer into the output records of the batch's commands and keeps the last error
// code for the session driver. Runs on the batch worker; touches no game state.
class RespHandler {
public:
    // Error of an answer that is not a JSON object, and of a command the answer holds no result for.
    static constexpr int ERROR_BAD_ANSWER = -1;

    static RespHandler* getInstance();
    virtual ~RespHandler() = default;

    // Parses the answer to the sender's pending batch.
    void handleResponse(const std::string& body);
    void handleResponse(const std::string& body, const std::vector<Cmd*>& pending);
    // One result object against one command; false when it does not belong to the command.
    bool handleAResp(const AnswerValue& element, Cmd* cmd);

    void setLastErrorNO(int code) {
        lastErrorNO.store(code);
        lastErrorIsTransport.store(false);
    }
    int getLastErrorNO() const { return lastErrorNO.load(); }
    // A libcurl result code: the exchange failed below HTTP, whatever the number.
    void setTransportError(int code) {
        lastErrorNO.store(code);
        lastErrorIsTransport.store(true);
    }
    bool getLastErrorIsTransport() const { return lastErrorIsTransport.load(); }
    // The "results" array of the last answer (read on the frame loop once the exchange is done).
    AnswerValue getResults() const { return results; }

    // Composite parsers of a lone "login" and a lone "getPlayerInfo"; false when the expected result is missing.
    bool handleLoginCmdResp(const AnswerValue& results, LoginCmdOutput* output);
    bool handleGetPlayerAllInfoCmdResp(const AnswerValue& results, CmdOutput* output);

    // Per-command parsers: the error pair first, the fields only on success.
    void handleJustLoginCmdResp(const AnswerValue& r, JustLoginCmdOutput* o);
    void handleRegisterCmdResp(const AnswerValue& r, RegisterCmdOutput* o);
    void handleBindFacebookCmdResp(const AnswerValue& r, BindFacebookCmdOutput* o);
    void handleGetTodayActivityCmdResp(const AnswerValue& r, GetTodayActivityCmdOutput* o);
    void handleGetPlayerInfoCmdResp(const AnswerValue& r, GetPlayerInfoCmdOutput* o);
    void handleUploadPlayerInfoCmdResp(const AnswerValue& r, UploadPlayerInfoCmdOutput* o);
    void handleGetWeeklyRankCmdResp(const AnswerValue& r, GetWeeklyRankCmdOutput* o);
    void handleGetLastWeekRankCmdResp(const AnswerValue& r, GetLastWeekRankCmdOutput* o);
    void handleGetFriendsCmdResp(const AnswerValue& r, GetFriendsCmdOutput* o);
    void handleGetPetsCmdResp(const AnswerValue& r, GetPetsCmdOutput* o);
    void handleGetBuffersCmdResp(const AnswerValue& r, GetBuffersCmdOutput* o);
    void handleUpgradePetCmdResp(const AnswerValue& r, UpgradePetCmdOutput* o);
    void handleGetGiftCmdResp(const AnswerValue& r, GetGiftCmdOutput* o);
    void handleGetMessageCmdResp(const AnswerValue& r, GetMessageCmdOutput* o);
    void handleReceiveGiftCmdResp(const AnswerValue& r, ReceiveGiftCmdOutput* o);
    void handleReceiveAllGiftCmdResp(const AnswerValue& r, ReceiveAllGiftCmdOutput* o);
    void handleGetDailyLoginRewardCmdResp(const AnswerValue& r, GetDailyLoginRewardCmdOutput* o);
    void handleBuyMoneyCmdResp(const AnswerValue& r, BuyMoneyCmdOutput* o);
    void handleVerifyPurchaseCmdResp(const AnswerValue& r, VerifyPurchaseCmdOutput* o);
    // Commands answered by the error pair alone (acknowledgements); `kind` names the command in the log line.
    void handleAckCmdResp(const AnswerValue& r, CmdOutput* o, const std::string& kind);

    // Whether a parser exists for this wire name.
    static bool hasParser(const std::string& name);

    // Copies the server clock of a parsed weekly ranking into TimeUtils (frame loop).
    static void applyServerTimes(const GetWeeklyRankCmdOutput& output);

private:
    RespHandler() = default;
    // Reads the error pair into the output and the last error; true when it is 0.
    bool readErrorPair(const AnswerValue& r, CmdOutput* o);
    static void markUnanswered(CmdOutput* o);

    std::atomic<int> lastErrorNO{0};
    std::atomic<bool> lastErrorIsTransport{false};
    // The last answer's document, kept with its "results" until the next answer, and the one the next answer is
    // parsed into; they change places when it parses, so a refused answer leaves the last one intact and parsing
    // reuses their buffers.
    std::unique_ptr<AnswerDocument> document = std::make_unique<AnswerDocument>();
    std::unique_ptr<AnswerDocument> nextDocument = std::make_unique<AnswerDocument>();
    AnswerValue results;
};
