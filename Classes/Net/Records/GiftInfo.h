#pragma once

#include <string>

// One gift of the "getGift" answer.
struct GiftInfo {
    std::string gid;
    int pic = 0;
    std::string sender;
    std::string senderName;  // not on the wire
    std::string giftType;
    int amount = 0;
    int when = 0;
    int whenExpire = 0;
    int accepted = 0;
};
