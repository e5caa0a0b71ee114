/*
 * Sends one command and later finds out whether its exchange ended without a callback, which needs
 * the caller to poll endedWithoutAnswer() and to call answered() from the callback.
 */
#include "Classes/UI/PendingCommand.h"

#include <algorithm>

#include "Classes/Net/CmdSender.h"
#include "engine/platform/Log.h"

bool PendingCommand::send(Cmd* command, const char* owner) {
    CmdSender* sender = CmdSender::getInstance();
    const std::string name = command ? command->getName() : std::string();
    if (!command || !sender->sendCommands(1, command)) {
        engine::log("%s: \"%s\" not sent, another exchange is running", owner, name.c_str());
        delete command;
        cmd = nullptr;
        return false;
    }
    cmd = command;
    return true;
}

bool PendingCommand::endedWithoutAnswer() {
    if (!cmd) return false;
    if (CmdSender::s_batchState.load() != BatchState::Idle) return false;
    const std::vector<Cmd*>& pending = CmdSender::getInstance()->getPending();
    // An idle channel with the command still queued means it has yet to go out, so the wait
    // continues.
    if (std::find(pending.begin(), pending.end(), cmd) != pending.end()) return false;
    cmd = nullptr;
    return true;
}
