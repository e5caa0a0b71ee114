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

    std::vector<std::string> events;
    NetReceiver* recv = nullptr;
};
