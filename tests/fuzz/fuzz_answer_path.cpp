/*
 * Feeds one fuzz input through NetLog::responseText and then RespHandler::handleResponse, as a
 * server answer to a small batch of commands. The first byte picks the batch and the rest is the
 * answer body, so a fuzzer can vary the two separately. Nothing is asserted about the outcome: a
 * finding is a crash, a hang or a sanitizer report. The command objects are built anew for each
 * input, while the RespHandler instance is shared by all inputs in the process.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Net/Cmds/AddFriendCmd.h"
#include "Classes/Net/Cmds/BindFacebookCmd.h"
#include "Classes/Net/Cmds/BuyBeeCmd.h"
#include "Classes/Net/Cmds/BuyBeeGoodsCmd.h"
#include "Classes/Net/Cmds/BuyCrystalCmd.h"
#include "Classes/Net/Cmds/BuyCrystalOrMoneyCmd.h"
#include "Classes/Net/Cmds/BuyMoneyCmd.h"
#include "Classes/Net/Cmds/ChangeNameCmd.h"
#include "Classes/Net/Cmds/CheckDataVersionCmd.h"
#include "Classes/Net/Cmds/DealFriendRequestCmd.h"
#include "Classes/Net/Cmds/DeleteFriendCmd.h"
#include "Classes/Net/Cmds/EquipPetCmd.h"
#include "Classes/Net/Cmds/GetBuffersCmd.h"
#include "Classes/Net/Cmds/GetDailyLoginRewardCmd.h"
#include "Classes/Net/Cmds/GetFriendsCmd.h"
#include "Classes/Net/Cmds/GetGiftCmd.h"
#include "Classes/Net/Cmds/GetLastWeekRankCmd.h"
#include "Classes/Net/Cmds/GetMessageCmd.h"
#include "Classes/Net/Cmds/GetPetDetailCmd.h"
#include "Classes/Net/Cmds/GetPetsCmd.h"
#include "Classes/Net/Cmds/GetPlayerAllInfoCmd.h"
#include "Classes/Net/Cmds/GetPlayerInfoCmd.h"
#include "Classes/Net/Cmds/GetTodayActivityCmd.h"
#include "Classes/Net/Cmds/GetUnregisterFriendsCmd.h"
#include "Classes/Net/Cmds/GetWeeklyRankCmd.h"
#include "Classes/Net/Cmds/InviteFriendCmd.h"
#include "Classes/Net/Cmds/LoginCmd.h"
#include "Classes/Net/Cmds/PickDailyQuestCmd.h"
#include "Classes/Net/Cmds/PingCmd.h"
#include "Classes/Net/Cmds/PopPingCmd.h"
#include "Classes/Net/Cmds/ReceiveAllFriendCmd.h"
#include "Classes/Net/Cmds/ReceiveAllGiftCmd.h"
#include "Classes/Net/Cmds/ReceiveGiftCmd.h"
#include "Classes/Net/Cmds/RegisterCmd.h"
#include "Classes/Net/Cmds/SendGiftCmd.h"
#include "Classes/Net/Cmds/UnequipPetCmd.h"
#include "Classes/Net/Cmds/UnlockPetCmd.h"
#include "Classes/Net/Cmds/UpdateBuffersCmd.h"
#include "Classes/Net/Cmds/UpdatePetInfoCmd.h"
#include "Classes/Net/Cmds/UpdateRecordCmd.h"
#include "Classes/Net/Cmds/UpgradePetCmd.h"
#include "Classes/Net/Cmds/UploadPlayerAllInfoCmd.h"
#include "Classes/Net/Cmds/UploadPlayerInfoCmd.h"
#include "Classes/Net/Cmds/VerifyPurchaseCmd.h"
#include "Classes/Net/NetLog.h"
#include "Classes/Net/RespHandler.h"
#include "fuzz/FuzzQuiet.h"

// The whole way a real answer takes: logged (masked, cut), parsed, and extracted against a pending batch that
// holds one command of every kind, so each output record meets hostile values. The batch is shuffled by the
// first byte so the pairing of results and commands varies too.
namespace {
// Builds one object of each of the 44 command kinds. The order and the number matter to saved
// inputs, because the entry point picks by position modulo the size. With 44 entries a first byte
// of 44 starts at AddFriendCmd; with 45 it would start at the last one. A new command kind has to
// be added here by hand to be covered.
std::vector<std::unique_ptr<Cmd>> everyCommand() {
    std::vector<std::unique_ptr<Cmd>> cmds;
    cmds.push_back(std::make_unique<AddFriendCmd>());
    cmds.push_back(std::make_unique<BindFacebookCmd>());
    cmds.push_back(std::make_unique<BuyBeeCmd>());
    cmds.push_back(std::make_unique<BuyBeeGoodsCmd>());
    cmds.push_back(std::make_unique<BuyCrystalCmd>());
    cmds.push_back(std::make_unique<BuyCrystalOrMoneyCmd>());
    cmds.push_back(std::make_unique<BuyMoneyCmd>());
    cmds.push_back(std::make_unique<ChangeNameCmd>());
    cmds.push_back(std::make_unique<CheckDataVersionCmd>());
    cmds.push_back(std::make_unique<DealFriendRequestCmd>());
    cmds.push_back(std::make_unique<DeleteFriendCmd>());
    cmds.push_back(std::make_unique<EquipPetCmd>());
    cmds.push_back(std::make_unique<GetBuffersCmd>());
    cmds.push_back(std::make_unique<GetDailyLoginRewardCmd>());
    cmds.push_back(std::make_unique<GetFriendsCmd>());
    cmds.push_back(std::make_unique<GetGiftCmd>());
    cmds.push_back(std::make_unique<GetLastWeekRankCmd>());
    cmds.push_back(std::make_unique<GetMessageCmd>());
    cmds.push_back(std::make_unique<GetPetDetailCmd>());
    cmds.push_back(std::make_unique<GetPetsCmd>());
    cmds.push_back(std::make_unique<GetPlayerAllInfoCmd>());
    cmds.push_back(std::make_unique<GetPlayerInfoCmd>());
    cmds.push_back(std::make_unique<GetTodayActivityCmd>());
    cmds.push_back(std::make_unique<GetUnregisterFriendsCmd>());
    cmds.push_back(std::make_unique<GetWeeklyRankCmd>());
    cmds.push_back(std::make_unique<InviteFriendCmd>());
    cmds.push_back(std::make_unique<LoginCmd>());
    cmds.push_back(std::make_unique<PickDailyQuestCmd>());
    cmds.push_back(std::make_unique<PingCmd>());
    cmds.push_back(std::make_unique<PopPingCmd>());
    cmds.push_back(std::make_unique<ReceiveAllFriendCmd>());
    cmds.push_back(std::make_unique<ReceiveAllGiftCmd>());
    cmds.push_back(std::make_unique<ReceiveGiftCmd>());
    cmds.push_back(std::make_unique<RegisterCmd>());
    cmds.push_back(std::make_unique<SendGiftCmd>());
    cmds.push_back(std::make_unique<UnequipPetCmd>());
    cmds.push_back(std::make_unique<UnlockPetCmd>());
    cmds.push_back(std::make_unique<UpdateBuffersCmd>());
    cmds.push_back(std::make_unique<UpdatePetInfoCmd>());
    cmds.push_back(std::make_unique<UpdateRecordCmd>());
    cmds.push_back(std::make_unique<UpgradePetCmd>());
    cmds.push_back(std::make_unique<UploadPlayerAllInfoCmd>());
    cmds.push_back(std::make_unique<UploadPlayerInfoCmd>());
    cmds.push_back(std::make_unique<VerifyPurchaseCmd>());
    return cmds;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzSilenceLog();
    // The first byte is read below, so an empty input has nothing to choose a batch with.
    if (size == 0) return 0;
    // Built from pointer and length, so NUL bytes inside the answer are kept. A one-byte input
    // gives an empty body, which is still passed on.
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Storing the size in a volatile keeps the call's result in use, so the optimizer can't drop
    // the work.
    volatile std::size_t sink = NetLog::responseText(body).size();
    (void)sink;

    // Owns the commands until the function returns; pending holds plain pointers into it, so it
    // must outlive the handleResponse call. Fresh objects also mean that fields filled from one
    // answer can't affect the next input.
    std::vector<std::unique_ptr<Cmd>> owned = everyCommand();
    std::vector<Cmd*> pending;
    // For example, byte 0x5A is 90, and 90 % 44 = 2 starts the batch at BuyBeeCmd. Every position
    // can be reached, since a byte has 256 values.
    const std::size_t start = data[0] % owned.size();
    // Bits 4 and 5 of the same byte set the length. For 0x5A, 90 >> 4 is 5 and 5 % 4 is 1, so the
    // batch has two commands.
    const std::size_t count = 1 + (data[0] >> 4) % 4;  // batches of one to four commands, as screens send them
    // Takes neighbours in list order and wraps at the end. Byte 43 starts at VerifyPurchaseCmd
    // with a count of 3, so AddFriendCmd and BindFacebookCmd follow. A batch is far shorter than
    // the list, so no command appears twice in it.
    for (std::size_t i = 0; i < count; ++i) pending.push_back(owned[(start + i) % owned.size()].get());
    RespHandler::getInstance()->handleResponse(body, pending);
    return 0;
}
