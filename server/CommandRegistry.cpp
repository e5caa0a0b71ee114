/*
 * Maps a command's wire name to its handler and to whether it needs a session. The lookup only
 * returns the entry: BatchProcessor enforces the session flag, calls the handler and reports a
 * null result as an unknown command. A handler is therefore reachable from a batch only through a
 * row of this table.
 */
#include "server/CommandRegistry.h"

#include "server/AccountCommands.h"
#include "server/GiftCommands.h"
#include "server/PetCommands.h"
#include "server/ProfileCommands.h"
#include "server/PurchaseCommands.h"
#include "server/RankCommands.h"
#include "server/SocialCommands.h"

#include <string_view>

const CommandRegistry::Entry* CommandRegistry::find(const std::string& name) {
    // Static storage keeps the returned pointer valid for the life of the program, so callers need
    // not copy or free it. Rows are filled by position: name, handler, needsSession. Only
    // "register", "bindFacebook" and "login" carry false, so they can run without a session; a new
    // row with false skips both session checks in BatchProcessor::run. Two names may share a
    // handler, as "getPets" and "getPetDetail" do; the result still carries the name that was
    // sent, because run writes it before the call.
    static constexpr Entry ENTRIES[] = {
        {"register", &AccountCommands::registerAccount, false},
        {"bindFacebook", &AccountCommands::bindFacebook, false},
        {"login", &AccountCommands::login, false},
        {"getPlayerInfo", &AccountCommands::getPlayerInfo, true},
        {"getTodayActivity", &AccountCommands::getTodayActivity, true},
        {"changeName", &AccountCommands::changeName, true},
        {"checkDataVersion", &AccountCommands::checkDataVersion, true},
        {"ping", &AccountCommands::ping, true},
        {"uploadPlayerInfo", &ProfileCommands::uploadPlayerInfo, true},
        {"uploadPlayerAllInfo", &ProfileCommands::uploadPlayerAllInfo, true},
        {"updateRecord", &ProfileCommands::updateRecord, true},
        {"getDailyLoginReward", &ProfileCommands::getDailyLoginReward, true},
        {"pickDailyQuest", &ProfileCommands::pickDailyQuest, true},
        {"buyCrystalOrMoney", &ProfileCommands::buyCrystalOrMoney, true},
        {"buyBee", &ProfileCommands::buyBee, true},
        {"buyMoney", &ProfileCommands::buyMoney, true},
        {"buyCrystal", &ProfileCommands::buyCrystal, true},
        {"updatePetInfo", &PetCommands::updatePetInfo, true},
        {"equipPet", &PetCommands::equipPet, true},
        {"unequipPet", &PetCommands::unequipPet, true},
        {"getPets", &PetCommands::getPets, true},
        {"getPetDetail", &PetCommands::getPets, true},
        {"unlockPet", &PetCommands::unlockPet, true},
        {"upgradePet", &PetCommands::upgradePet, true},
        {"getBuffers", &PetCommands::getBuffers, true},
        {"updateBuffers", &PetCommands::updateBuffers, true},
        {"getFriends", &SocialCommands::getFriends, true},
        {"getUnregisterFriends", &SocialCommands::getUnregisterFriends, true},
        {"inviteFriend", &SocialCommands::inviteFriend, true},
        {"addFriend", &SocialCommands::addFriend, true},
        {"deleteFriend", &SocialCommands::deleteFriend, true},
        {"getMessage", &SocialCommands::getMessage, true},
        {"dealFriendRequest", &SocialCommands::dealFriendRequest, true},
        {"receiveAllFriend", &SocialCommands::receiveAllFriend, true},
        {"sendGift", &GiftCommands::sendGift, true},
        {"getGift", &GiftCommands::getGift, true},
        {"receiveGift", &GiftCommands::receiveGift, true},
        {"receiveAllGift", &GiftCommands::receiveAllGift, true},
        {"getWeeklyRank", &RankCommands::getWeeklyRank, true},
        {"getLastWeekRank", &RankCommands::getLastWeekRank, true},
        {"verifyPurchase", &PurchaseCommands::verifyPurchase, true},
    };
    // Compares the full text with case, so "Ping" does not find "ping". The first match wins,
    // which would leave a second row of the same name unreachable.
    for (const Entry& e : ENTRIES) {
        if (name == e.name) return &e;
    }
    return nullptr;
}
