#pragma once

#include <string>

// One message (friend request) of the "getMessage" answer.
struct MessageInfo {
    std::string gid;
    std::string sender;
    std::string senderName;  // not on the wire
    std::string messageType;
    int amount = 0;
    int when = 0;
    int whenExpire = 0;
    int accepted = 0;
};
