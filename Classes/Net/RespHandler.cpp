/*
 * Turns the body of a server answer into filled command outputs. handleResponse() parses the JSON,
 * deals with an error for the whole batch, then hands each element of "results" to a parser looked
 * up by command name. Elements are matched to pending commands by position, except that a lone
 * login or getPlayerInfo command has its results matched by name. Commands left without a result
 * are marked as failed, and the last error number is set to ERROR_BAD_ANSWER, which NetworkUpdater
 * reads to choose between dialog and callbacks.
 */
#include "Classes/Net/RespHandler.h"

#include "Classes/Net/AnswerReader.h"
#include "Classes/Net/Cmd.h"
#include "Classes/Net/CmdSender.h"
#include "engine/platform/Log.h"

#include <functional>
#include <utility>
#include <unordered_map>

namespace {
using Dispatch = std::function<bool(RespHandler&, const AnswerValue&, CmdOutput*, const std::string&)>;

// Runs a typed parser when the command's output is of the parser's type.
template <class Out>
Dispatch typed(void (RespHandler::*parser)(const AnswerValue&, Out*)) {
    // The parser's output type is erased here, so that parsers of different types fit one table.
    // The cast checks the type at run time; a null or unrelated output gives false and the parser
    // is not called.
    return [parser](RespHandler& h, const AnswerValue& e, CmdOutput* o, const std::string&) {
        Out* out = dynamic_cast<Out*>(o);
        if (!out) return false;
        (h.*parser)(e, out);
        return true;
    };
}

// For commands whose answer needs no typed record: any non-null output will do, and the name is
// passed on because one handler serves them all.
Dispatch ack() {
    return [](RespHandler& h, const AnswerValue& e, CmdOutput* o, const std::string& name) {
        if (!o) return false;
        h.handleAckCmdResp(e, o, name);
        return true;
    };
}

const std::unordered_map<std::string, Dispatch>& parsers() {
    // Built on the first call rather than at start-up, so it does not depend on the order in which
    // the command name constants are initialised.
    static const std::unordered_map<std::string, Dispatch> table = {
        {Cmd::REGISTER_CMD_NAME, typed(&RespHandler::handleRegisterCmdResp)},
        {Cmd::BIND_FACEBOOK_CMD_NAME, typed(&RespHandler::handleBindFacebookCmdResp)},
        {Cmd::LOGIN_CMD_NAME,
         [](RespHandler& h, const AnswerValue& e, CmdOutput* o, const std::string&) {
             // Reached when login shares a batch with other commands. A single element is at hand,
             // so only the session part is filled, and its error pair is copied up as the output's
             // own.
             auto* out = dynamic_cast<LoginCmdOutput*>(o);
             if (!out) return false;
             h.handleJustLoginCmdResp(e, &out->session);
             out->errorInfo = out->session.errorInfo;
             return true;
         }},
        {Cmd::GET_TODAY_ACTIVITY_CMD_NAME, typed(&RespHandler::handleGetTodayActivityCmdResp)},
        {Cmd::UPLOAD_PLAYER_INFO_CMD_NAME, typed(&RespHandler::handleUploadPlayerInfoCmdResp)},
        {Cmd::UPLOAD_PLAYER_ALL_INFO_CMD_NAME, ack()},
        {Cmd::CHECK_DATA_VERSION_CMD_NAME, ack()},
        {Cmd::GET_PLAYER_INFO_CMD_NAME,
         [](RespHandler& h, const AnswerValue& e, CmdOutput* o, const std::string&) {
             // The whole-account output contains a player record but does not derive from it, so
             // it needs its own cast. Its error pair is copied up, since callers ask the outer
             // object.
             if (auto* all = dynamic_cast<GetPlayerAllInfoCmdOutput*>(o)) {
                 h.handleGetPlayerInfoCmdResp(e, &all->playerInfo);
                 all->errorInfo = all->playerInfo.errorInfo;
                 return true;
             }
             auto* out = dynamic_cast<GetPlayerInfoCmdOutput*>(o);
             if (!out) return false;
             h.handleGetPlayerInfoCmdResp(e, out);
             return true;
         }},
        {Cmd::CHANGE_NAME_CMD_NAME, ack()},
        {Cmd::GET_PETS_CMD_NAME, typed(&RespHandler::handleGetPetsCmdResp)},
        {Cmd::GET_FRIENDS_CMD_NAME, typed(&RespHandler::handleGetFriendsCmdResp)},
        {Cmd::GET_UNREGISTER_FRIENDS_CMD_NAME, typed(&RespHandler::handleGetFriendsCmdResp)},
        {Cmd::INVITE_FRIEND_CMD_NAME, ack()},
        {Cmd::GET_WEEKLY_RANK_CMD_NAME, typed(&RespHandler::handleGetWeeklyRankCmdResp)},
        {Cmd::GET_LAST_WEEK_RANK_CMD_NAME, typed(&RespHandler::handleGetLastWeekRankCmdResp)},
        {Cmd::ADD_FRIEND_CMD_NAME, ack()},
        {Cmd::DELETE_FRIEND_CMD_NAME, ack()},
        {Cmd::DEAL_FRIEND_REQUEST_CMD_NAME, ack()},
        {Cmd::UPDATE_RECORD_CMD_NAME, ack()},
        {Cmd::UPDATE_BUFFERS_CMD_NAME, typed(&RespHandler::handleGetBuffersCmdResp)},
        {Cmd::GET_BUFFERS_CMD_NAME, typed(&RespHandler::handleGetBuffersCmdResp)},
        {Cmd::GET_PET_DETAIL_CMD_NAME, ack()},
        {Cmd::UNLOCK_PET_CMD_NAME, typed(&RespHandler::handleUpgradePetCmdResp)},
        {Cmd::UPGRADE_PET_CMD_NAME, typed(&RespHandler::handleUpgradePetCmdResp)},
        {Cmd::GET_GIFT_CMD_NAME, typed(&RespHandler::handleGetGiftCmdResp)},
        {Cmd::SEND_GIFT_CMD_NAME, ack()},
        {Cmd::RECEIVE_GIFT_CMD_NAME, typed(&RespHandler::handleReceiveGiftCmdResp)},
        {Cmd::RECEIVE_ALL_GIFT_CMD_NAME, typed(&RespHandler::handleReceiveAllGiftCmdResp)},
        {Cmd::RECCEIVE_ALL_FRIEND_CMD_NAME, ack()},
        {Cmd::GET_MESSAGE_CMD_NAME, typed(&RespHandler::handleGetMessageCmdResp)},
        {Cmd::GET_DAILY_LOGIN_REWARD_CMD_NAME, typed(&RespHandler::handleGetDailyLoginRewardCmdResp)},
        {Cmd::BUY_BEE_CMD_NAME, ack()},
        {Cmd::BUY_MONEY_CMD_NAME, typed(&RespHandler::handleBuyMoneyCmdResp)},
        {Cmd::BUY_CRYSTAL_CMD_NAME, typed(&RespHandler::handleBuyMoneyCmdResp)},
        {Cmd::PING_CMD_NAME, ack()},
        {Cmd::PICK_DAILY_QUEST_CMD_NAME, ack()},
        {Cmd::BUY_CRYSTAL_OR_MONEY_CMD_NAME, ack()},
        {Cmd::UPDATE_PET_INFO_CMD_NAME, ack()},
        {Cmd::EQUIP_PET_CMD_NAME, ack()},
        {Cmd::UNEQUIP_PET_CMD_NAME, ack()},
        {Cmd::VERIFY_PRUCHASE_CMD_NAME, typed(&RespHandler::handleVerifyPurchaseCmdResp)},
    };
    return table;
}
}  // namespace

RespHandler* RespHandler::getInstance() {
    static RespHandler* instance = new RespHandler();
    return instance;
}

bool RespHandler::hasParser(const std::string& name) { return parsers().count(name) != 0; }

// A fresh output has errorNo 0, which reads as success; this turns a command without a result into
// a visible failure. Null is accepted for commands without an output.
void RespHandler::markUnanswered(CmdOutput* o) {
    if (!o) return;
    o->errorInfo.errorNo = ERROR_BAD_ANSWER;
    o->errorInfo.error = "no result for this command";
}

void RespHandler::handleResponse(const std::string& body) {
    // The commands are only looked at here and stay with the sender, so that they can be resent or
    // taken later by NetworkUpdater.
    handleResponse(body, CmdSender::getInstance()->getPending());
}

void RespHandler::handleResponse(const std::string& body, const std::vector<Cmd*>& pending) {
    // Parsing goes into the spare document, so a bad body leaves the current document and results
    // as they were.
    if (!nextDocument->parse(body) || !nextDocument->root().isObject()) {
        // A proxy's error page or a truncated body: nothing of it can be trusted, the batch may be retried.
        engine::log("server answer is not a JSON object (%zu bytes)", body.size());
        for (Cmd* cmd : pending) markUnanswered(cmd ? cmd->getOutput() : nullptr);
        setLastErrorNO(ERROR_BAD_ANSWER);
        return;
    }
    // Cleared before the documents change places, so no element of the previous answer stays
    // behind; after a batch error the list remains empty.
    results = AnswerValue();
    std::swap(document, nextDocument);
    const AnswerValue top = document->root();
    const int batchErrno = AnswerReader::optErrno(top);
    // A positive code fails the whole batch, zero means go on, and a negative one marks an
    // unreadable "errno", which is logged but does not stop the results from being read.
    if (batchErrno > 0) {
        // No command was processed; outputs carry the batch's code, so that callbacks run for the codes exempt
        // from dialogs see a failure rather than untouched defaults.
        const std::string text = AnswerReader::optString(top, "error");
        for (Cmd* cmd : pending) {
            if (!cmd || !cmd->getOutput()) continue;
            cmd->getOutput()->errorInfo.errorNo = batchErrno;
            cmd->getOutput()->errorInfo.error = text;
        }
        setLastErrorNO(batchErrno);
        return;
    }
    if (batchErrno < 0) engine::log("server answer has a malformed \"errno\"; reading its results");
    results = AnswerReader::optArray(top, "results");

    // These two commands can be answered by several results with different names. A lone login may
    // get login, getPlayerInfo and getTodayActivity; matching by position would offer all three to
    // the login command and reject the last two.
    if (pending.size() == 1 && pending[0]) {
        Cmd* only = pending[0];
        if (only->getName() == Cmd::LOGIN_CMD_NAME) {
            // A login whose output is of another type falls through to the matching by position
            // below.
            if (auto* out = dynamic_cast<LoginCmdOutput*>(only->getOutput())) {
                if (!handleLoginCmdResp(results, out)) setLastErrorNO(ERROR_BAD_ANSWER);
                return;
            }
        } else if (only->getName() == Cmd::GET_PLAYER_INFO_CMD_NAME) {
            if (!handleGetPlayerAllInfoCmdResp(results, only->getOutput())) setLastErrorNO(ERROR_BAD_ANSWER);
            return;
        }
    }

    // One mark per pending command, set once an element was parsed for it; a later surplus element
    // that does not fit cannot take the mark away.
    std::vector<bool> answered(pending.size(), false);
    if (!pending.empty()) {
        std::size_t i = 0;
        for (const AnswerValue element : results) {
            // Surplus elements go with the last command.
            const std::size_t k = std::min(i++, pending.size() - 1);
            if (pending[k] && handleAResp(element, pending[k])) answered[k] = true;
        }
    }
    bool missing = false;
    for (std::size_t k = 0; k < pending.size(); ++k) {
        if (answered[k] || !pending[k]) continue;
        markUnanswered(pending[k]->getOutput());
        engine::log("no result for command \"%s\"", pending[k]->getName().c_str());
        missing = true;
    }
    // One missing result is enough to give the whole batch an error number, though the outputs
    // already parsed keep their data.
    if (missing) setLastErrorNO(ERROR_BAD_ANSWER);
}

// True means that a parser ran on the element, not that the server accepted the command; success
// has to be read from the output's error pair.
bool RespHandler::handleAResp(const AnswerValue& element, Cmd* cmd) {
    if (!cmd) return false;
    const std::string name = AnswerReader::optString(element, "cmd");
    if (name.empty()) return false;
    // The name check guards the matching by position: without it a shifted answer would be parsed
    // into another command's output.
    if (name != cmd->getName()) {
        engine::log("response and cmd not matching!!!");
        return false;
    }
    auto it = parsers().find(name);
    // A command name missing from the table counts as unanswered, so new commands need an entry in
    // parsers().
    if (it == parsers().end()) return false;
    if (!it->second(*this, element, cmd->getOutput(), name)) {
        engine::log("RespHandler: output of command \"%s\" does not fit its parser", name.c_str());
        return false;
    }
    return true;
}

// Takes the parts in any order and skips other names. When a name occurs twice, its parser runs
// again on the same record.
bool RespHandler::handleLoginCmdResp(const AnswerValue& list, LoginCmdOutput* output) {
    bool sessionSeen = false;
    for (const AnswerValue element : list) {
        const std::string name = AnswerReader::optString(element, "cmd");
        if (name == Cmd::LOGIN_CMD_NAME) {
            handleJustLoginCmdResp(element, &output->session);
            sessionSeen = true;
        } else if (name == Cmd::GET_PLAYER_INFO_CMD_NAME) {
            handleGetPlayerInfoCmdResp(element, &output->playerInfo);
        } else if (name == Cmd::GET_TODAY_ACTIVITY_CMD_NAME) {
            handleGetTodayActivityCmdResp(element, &output->activity);
        }
    }
    // Without the session part the login counts as failed, even when the player record or the
    // activities were read.
    if (!sessionSeen) {
        markUnanswered(output);
        engine::log("no result for command \"login\"");
        return false;
    }
    // The login succeeded only when its own result did; the other parts carry their own error pairs.
    output->errorInfo = output->session.errorInfo;
    // Also true when the server refused the login; false is kept for a missing result, which the
    // caller turns into ERROR_BAD_ANSWER.
    return true;
}

bool RespHandler::handleGetPlayerAllInfoCmdResp(const AnswerValue& list, CmdOutput* output) {
    auto* all = dynamic_cast<GetPlayerAllInfoCmdOutput*>(output);
    // Both output types end up as one pointer to the player record: the nested one of the
    // whole-account output, or the output itself.
    GetPlayerInfoCmdOutput* player = all ? &all->playerInfo : dynamic_cast<GetPlayerInfoCmdOutput*>(output);
    // An output of neither type, or null, is reported as a failure without being touched.
    if (!player) return false;
    bool seen = false;
    for (const AnswerValue element : list) {
        if (AnswerReader::optString(element, "cmd") != Cmd::GET_PLAYER_INFO_CMD_NAME) continue;
        handleGetPlayerInfoCmdResp(element, player);
        seen = true;
    }
    if (!seen) {
        markUnanswered(output);
        engine::log("no result for command \"getPlayerInfo\"");
        return false;
    }
    // Needed only for the nested case; a plain player output is the parsed record itself and
    // already has its error pair.
    if (all) all->errorInfo = all->playerInfo.errorInfo;
    return true;
}
