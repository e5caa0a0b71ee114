/*
 * Registers an account when the profile has no user id, then logs in and prints the profile, one
 * command at a time. Each command passes through exchange(), which sends it, waits for the workers
 * and runs the updater. The callbacks of CheckReceiver copy what is needed into the Player and
 * into the receiver, and run() reads it there once exchange() has returned.
 */
#include "Classes/Net/NetDevCheck.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/HttpTransfer.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Net/RespHandler.h"
#include "Classes/Player/Player.h"

#include <cstdlib>

namespace {
// Receives the callbacks of the check's commands.
class CheckReceiver : public engine::Ref {
public:
    CheckReceiver() = default;
    // The callback frees the command, so everything needed from its output is read before the
    // delete.
    void onRegister(Cmd* cmd) {
        auto* c = static_cast<RegisterCmd*>(cmd);
        if (c->getOutput()->isOk()) {
            Player::getInstance()->setPlayerUserId(c->getOutput()->playerId);
            Player::getInstance()->setPassword(c->getOutput()->password);
            Player::getInstance()->setIsRebindFacebook(c->getOutput()->isRebind == 1);
        }
        error = c->getOutput()->getErrorNo();
        delete cmd;
    }
    void onLogin(Cmd* cmd) {
        auto* c = static_cast<LoginCmd*>(cmd);
        error = c->getOutput()->getErrorNo();
        if (c->getOutput()->isOk()) {
            Player::getInstance()->setSessionId(c->getOutput()->session.sessionId);
            // Copied by value, because the output is not used after the command is deleted and
            // run() prints the profile later.
            info = c->getOutput()->playerInfo;
            userType = c->getOutput()->session.userType;
        }
        delete cmd;
    }
    // Overwritten by each callback; registration must leave it at 0 for run() to go on to the
    // login.
    int error = 0;
    GetPlayerInfoCmdOutput info;
    std::string userType;
};

// Sends one command and runs the exchange through the session driver; the batch's error code (0 = handled).
int exchange(Cmd* cmd) {
    CmdSender* sender = CmdSender::getInstance();
    if (!sender->sendCommands(1, cmd)) {
        // A refused send leaves the command with this function, so it is freed here; otherwise the
        // callback deletes it.
        delete cmd;
        return -1;
    }
    // Waiting here makes the exchange synchronous: the result code is read only after the workers
    // have finished.
    sender->joinWorkers();
    const int code = RespHandler::getInstance()->getLastErrorNO();
    NetworkUpdater::getInstance()->update();
    return code;
}
}  // namespace

int NetDevCheck::run(const std::string& endpoint, std::ostream& out) {
    HttpTransfer::globalInit();
    if (!endpoint.empty()) CmdSender::setServerEndpoint(endpoint);
    out << "server: " << CmdSender::USED_SERVER_URL.get() << "\n";
    CmdSender* sender = CmdSender::getInstance();
    Player* player = Player::getInstance();
    engine::RefPtr<CheckReceiver> receiver;
    {
        auto* r = new CheckReceiver();
        // The RefPtr takes the object before the creator's reference is released, so the receiver
        // survives the hand-over.
        receiver.reset(r);
        r->release();
    }
    auto fail = [&](const char* step, int code) {
        out << step << " failed: error " << code;
        if (RespHandler::getInstance()->getLastErrorIsTransport()) out << " (" << HttpTransfer::describe(code) << ")";
        out << "\n";
        // A failure never returns 0: -1 becomes 1, 406 stays 406, and 0 would become 1.
        return code == 0 ? 1 : std::abs(code);
    };

    if (player->getPlayerUserId().empty()) {
        RegisterCmd* reg = sender->getRegisterCmd(Player::REGISTER_TYPE_DEFAULT, player->getPassword());
        reg->setCallBackParams(receiver.get(), &CheckReceiver::onRegister);
        const int code = exchange(reg);
        // The exchange's own code takes precedence; the receiver's error is reported only when the
        // exchange returned 0.
        if (code != 0 || receiver->error != 0) return fail("register", code ? code : receiver->error);
        out << "registered: user " << player->getPlayerUserId() << "\n";
    }
    LoginCmd* login = sender->getLoginCmd(player->getIsReBindFacebook() ? "getPlayerInfo" : "", "19");
    login->setCallBackParams(receiver.get(), &CheckReceiver::onLogin);
    const int code = exchange(login);
    if (code != 0 || receiver->error != 0) return fail("login", code ? code : receiver->error);

    const GetPlayerInfoCmdOutput& i = receiver->info;
    out << "logged in: user " << player->getPlayerUserId() << " (" << receiver->userType << ")\n";
    out << "profile: id " << i.id << ", name \"" << i.name << "\", level " << i.level << ", exp " << i.experience
        << ", money " << i.money << ", crystal " << i.crystal << ", honey " << i.honey << ", pet " << i.selectedPet
        << ", highest score " << i.highestScore << ", daily quests " << i.dailyQuests.size() << "\n";
    return 0;
}
