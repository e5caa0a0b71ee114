#pragma once

#include <string>
#include <vector>

#include "ServerFixture.h"

// ServerFixture with a receiving screen on the running scene, made on first use; its callbacks write to `events`.
class ReceiverFixture : public ServerFixture {
protected:
    NetReceiver* receiver() {
        if (!recv) {
            recv = NetReceiver::create(&events);
            scene->addChild(recv);
        }
        return recv;
    }

    // Sends one command on the receiver and runs its answer; `apply` sees it when the server accepted.
    template <class F>
    void exchange(Cmd* cmd, F apply) {
        receiver()->onCmdHook = [apply](Cmd* c) {
            if (c->getOutput()->isOk()) apply(c);
        };
        cmd->setCallBackParams(recv, &NetReceiver::onCmd);
        ASSERT_TRUE(CmdSender::getInstance()->sendCommands(1, cmd));
        pump();
        recv->onCmdHook = nullptr;
    }

    std::vector<std::string> events;
    NetReceiver* recv = nullptr;
};
