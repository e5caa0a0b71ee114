#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Net/Records/ActivityInfo.h"
#include "Classes/Net/Records/GiftInfo.h"
#include "Classes/Net/Records/MessageInfo.h"
#include "Classes/Net/Records/PlayerRankInfo.h"
#include "framework/Preferences/SecureInt.h"

// The single record of the local player: account, wealth, progress, switches, daily features and the lists the
// server sends. Almost every value is persisted in the key/value store under a fixed key and most getters read the
// store each time, so the store, not this object, is the truth. A few values live in memory only.
// Main thread only.
class Player {
public:
    static Player* getInstance();

    static const char* const REGISTER_TYPE_DEFAULT;   // "local"
    static const char* const REGISTER_TYPE_FACEBOOK;  // "facebook"

    static const int LOGIN_REWARD[7];
    static const int SHOP_DIAMOND_ITEM_COUNTS[6];
    static const float SHOP_DIAMOND_ITEM_PRICE[6];
    static const int SHOP_BEE_ITEM_COUNTS[4];
    static const int SHOP_BEE_ITEM_PRICE[4];
    static const int PET_LEVEL_UP_PRICE[30];
    static constexpr int DAILY_QUEST_COUNT = 14;
    static const int DAILY_QUEST_TARGET[28];  // the 14 ids, then the 14 totals
    static const int DAILY_QUEST_REWARD[14];
    static const int DAILY_QUEST_TODAY[7];

    static constexpr int FIRST_PET_ID = 1000;  // the starting pet, always level 1
    static constexpr int PET_COUNT = 12;       // pets 1001 ... 1012
    static constexpr int MAX_PET_LEVEL = 10;
    static constexpr int HONEY_MAX = 5;                 // hearts that recover by themselves
    static constexpr int HONEY_RECOVER_SECONDS = 900;   // one heart per period
    static constexpr int DISCOUNT_FIRST_ID = 2000;
    static constexpr int DISCOUNT_COUNT = 7;            // activities 2000 ... 2006

    // Set by the platform when an advertisement has been loaded.
    static bool s_isAdLoaded;

    // Construction and reset.
    void init(bool full);
    void resetMemory() { init(false); }
    void resetFile();

    // Account.
    std::string getPlayerUserId();
    void setPlayerUserId(const std::string& id);
    std::string getPassword();
    void setPassword(const std::string& password);
    std::string getUserName();
    void setUserName(const std::string& name);
    std::string getRegType();
    void setRegType(const std::string& type);
    bool getIsFBPlayer();
    std::string getSessionId() const { return sessionId; }
    void setSessionId(const std::string& id) { sessionId = id; }
    int getRegTime() const { return regTime; }
    void setRegTime(int t) { regTime = t; }

    // Wealth. Sums are taken in 64 bits: a negative result is refused (false, nothing changes), one beyond the int
    // range is held at the largest int.
    int getRecMoney();
    bool setRecMoney(int money);
    bool addRecMoney(int delta);
    int getRecCrystal();
    bool setRecCrystal(int crystal);
    bool addRecCrystal(int delta);
    bool consumeRecCrystal(int amount);
    // Hearts. Never below 0; additions saturate instead of wrapping.
    unsigned getRecHoney();
    void setRecHoney(unsigned honey);
    void addRecHoney(int delta);

    // Progress.
    unsigned getRecLevel();
    void setRecLevel(unsigned level);
    unsigned getRecExp();
    void setRecExp(unsigned exp);
    void addRecExp(unsigned delta);
    unsigned getUpgradeProgress() const { return static_cast<unsigned>(upgradeProgress.get()); }
    void setUpgradeProgress(unsigned p) { upgradeProgress.set(static_cast<int>(p)); }
    static unsigned checkLevel(unsigned exp);
    static unsigned checkUpgradeProgress(unsigned exp);

    // Pets.
    int getRecSelectedPet();
    void setRecSelectedPet(int petId);
    int getPetLevelById(int petId);
    // Raises the level of one pet by one (up to 10).
    void setPetLevelById(int petId);
    // Twelve levels for pets 1001 ... 1012.
    void setPetInfo(const std::vector<int>& levels);
    int getPetLevelUpCrystalById(int petId, int level);
    int getPetLevelUpId() const { return petLevelUpId; }
    void setPetLevelUpId(int id) { petLevelUpId = id; }

    // Scores and times kept in memory and written through.
    int getRecRecoverySt() const { return recoverySt; }
    void setRecRecoverySt(int t);
    int getLastLoginTime() const { return lastLoginTime; }
    void setLastLoginTime(int t);
    int getLastPlayTime() const { return lastPlayTime; }
    void setLastPlayTime(int t);
    int getLastScore() const { return lastScore; }
    void setLastScore(int score);
    unsigned getHighestScore();
    void setHighestScore(unsigned score);
    int getWeeklyHighestScore();
    void setWeeklyHighestScore(int score);

    // Game attempts 0 ... 20; the 21st resets the counter and returns false (a bonus chance is due).
    int getGameAttempt();
    bool setGameAttempt(int n);
    bool addGameAttempt();
    int getGoldTriggerTime();
    void setGoldTriggerTime(int t);

    // Hearts recovery start (seconds), kept as decimal text.
    static long getCurrentStaminaTime();
    static void setCurrentStaminaTime(long t);
    // The result of one recovery step.
    struct HoneyRecovery {
        int added = 0;             // hearts added by this step
        int secondsToNext = 0;     // seconds until the next heart (0 when full)
        bool full = false;         // hearts are at (or above) the recovering maximum
    };
    // Applies the hearts recovery at device time `now` (seconds): every whole 900 s since the stamina time adds one
    // heart up to 5 and moves the stamina time on by the periods used (to now when full).
    HoneyRecovery applyHoneyRecovery(long now);
    // Takes the heart a round costs; when hearts were exactly 5 the recovery starts now (server-adjusted clock).
    // False, nothing changed, when there is no heart.
    bool consumeHoneyForRound();

    // Daily login reward.
    int getLastRewardTime();
    void setLastRewardTime(int t);
    int getConsecutiveCount();
    void setConsecutiveCount(int n);
    bool isNeedShowRewardLayer();
    void dailyRewardHandle();

    // Daily quests.
    int getDailyQuestType(int slot);
    int getDailyQuestAchieveById(int id);
    void setDailyQuestAchieveById(int id, int progress);
    int getDailyQuestRewardById(int id);
    int getDailyQuestTotalById(int id);

    // Switches.
    bool getIsNotificationMessageSelected();
    void setIsNotificationMessageSelected(bool v);
    bool getSoundEnabled();
    void setSoundEnabled(bool v);
    bool getMusicEnabled();
    void setMusicEnabled(bool v);
    bool getToolReviveEnabled();
    void setToolReviveEnabled(bool v);
    bool getToolRandomEnabled();
    void setToolRandomEnabled(bool v);
    bool getToolMagicPopEnabled();
    void setToolMagicPopEnabled(bool v);
    bool getToolSallyEnabled();
    void setToolSallyEnabled(bool v);
    bool getToolPowerPopEnabled();
    void setToolPowerPopEnabled(bool v);
    bool getToolLongAimLineEnabled();
    void setToolLongAimLineEnabled(bool v);
    bool getToolTimeSlowEnabled();
    void setToolTimeSlowEnabled(bool v);
    bool getToolVacuumPopEnabled();
    void setToolVacuumPopEnabled(bool v);
    bool getToolThunderPopEnabled();
    void setToolThunderPopEnabled(bool v);
    bool getIsReBindFacebook();
    void setIsRebindFacebook(bool v);
    int getShouldShowGuideMark();
    void setShouldShowGuideMark(int mark);
    bool getIsNeedShowFbDialog();
    void setIsNeedShowFbDialog(int flag);

    // Memory-only values.
    int getTempMoney() const { return tempMoney; }
    void setTempMoney(int v) { tempMoney = v; }
    int getTempCrystal() const { return tempCrystal; }
    void setTempCrystal(int v) { tempCrystal = v; }
    int getGiftNum() const { return giftNum; }
    void setGiftNum(int n) { giftNum = n; }
    int getMsgNum() const { return msgNum; }
    void setMsgNum(int n) { msgNum = n; }
    int getGameStatus() const { return gameStatus; }
    void setGameStatus(int s) { gameStatus = s; }
    std::string getBeeReceiverID() const { return beeReceiverId; }
    void setBeeReceiverID(const std::string& id) { beeReceiverId = id; }
    bool getIsPlayerLevelUp() const { return isPlayerLevelUp; }
    void setIsPlayerLevelUp(bool v) { isPlayerLevelUp = v; }
    bool getIsGetHistoryHighScore() const { return isGetHistoryHighScore; }
    void setIsGetHistoryHighScore(bool v) { isGetHistoryHighScore = v; }
    bool getIsPlayerBeyondFriend() const { return isPlayerBeyondFriend; }
    void setIsPlayerBeyondFriend(bool v) { isPlayerBeyondFriend = v; }
    bool getHasShowEvnet() const { return hasShowEvent; }
    void setHasShowEvent(bool v) { hasShowEvent = v; }
    // Discounts of activities 2000 ... 2006 (2000 = none); other ids are ignored (get gives 2000).
    void setDiscountAmount(int activityId, int amount);
    int getDiscountAmount(int activityId) const;
    bool getIsDiscount(int activityId) const;
    int getToolRandomType() const { return toolRandomType; }
    void setToolRandomType(int t) { toolRandomType = t; }
    bool getIsShowADs() const { return isShowADs; }
    void setIsShowADs(bool v) { isShowADs = v; }
    bool getIsBindFacebook() const { return isBindFacebook; }
    void setIsBindFacebook(bool v) { isBindFacebook = v; }

    // Own rank record of the round-result answer.
    int getOwnRank() const { return ownRank; }
    void setOwnRank(int r) { ownRank = r; }
    std::string getNextOwnerId() const { return nextOwnerId; }
    void setNextOwnerId(const std::string& id) { nextOwnerId = id; }
    std::string getNextOwnerName() const { return nextOwnerName; }
    void setNextOwnerName(const std::string& n) { nextOwnerName = n; }
    int getNextOwnerScore() const { return nextOwnerScore; }
    void setNextOwnerScore(int s) { nextOwnerScore = s; }
    int getNextOwnerPic() const { return nextOwnerPic; }
    void setNextOwnerPic(int p) { nextOwnerPic = p; }

    // Lists from the server; getters return copies.
    std::vector<GiftInfo> getGiftInfo() const { return giftInfo; }
    void setGiftInfo(const std::vector<GiftInfo>& list) { giftInfo = list; }
    std::vector<MessageInfo> getMessageInfo() const { return messageInfo; }
    void setMessageInfo(const std::vector<MessageInfo>& list) { messageInfo = list; }
    std::vector<PlayerRankInfo> getPlayerRankInfo() const { return playerRankInfo; }
    void setPlayerRankInfo(const std::vector<PlayerRankInfo>& list) { playerRankInfo = list; }
    std::vector<ActivityInfo> getActivityInfo() const { return activityInfo; }
    void setActivityInfo(const std::vector<ActivityInfo>& list);
    // 1-based position of the player in the ranking list, 1 when absent.
    int getPlayerRankNum();

private:
    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static bool isPetId(int petId) { return petId > FIRST_PET_ID && petId <= FIRST_PET_ID + PET_COUNT; }
    static int questIndex(int id);
    void readPetLevelsFromStore();
    void resetDailyQuestsIfNewDay();

    std::string userId;
    std::string password;
    std::string userName;
    std::string regType;
    std::string sessionId;
    int regTime = 2014;
    SecureInt money;
    SecureInt crystal;
    SecureInt level;
    SecureInt exp;
    SecureInt honey;
    SecureInt upgradeProgress;
    int selectedPet = FIRST_PET_ID;
    int petLevels[PET_COUNT] = {};
    int recoverySt = 8400;
    int lastLoginTime = 60;
    int lastPlayTime = 30000;
    int lastScore = 0;
    unsigned highestScore = 0;
    int weeklyHighestScore = 0;
    int gameAttempt = 0;
    int gameStatus = -1;
    int tempMoney = -1;
    int tempCrystal = -1;
    int giftNum = 0;
    int msgNum = 0;
    int lastRewardTime = 0;
    int consecutiveCount = 0;
    std::string beeReceiverId;
    bool isPlayerLevelUp = false;
    bool isGetHistoryHighScore = false;
    bool isPlayerBeyondFriend = false;
    bool hasShowEvent = false;
    int discounts[DISCOUNT_COUNT] = {};
    int petLevelUpId = 0;
    int goldTriggerTime = 0;
    int toolRandomType = 0;
    bool isShowADs = false;
    bool isBindFacebook = false;
    int ownRank = 0;
    std::string nextOwnerId;
    std::string nextOwnerName;
    int nextOwnerScore = 0;
    int nextOwnerPic = 0;
    std::vector<GiftInfo> giftInfo;
    std::vector<MessageInfo> messageInfo;
    std::vector<PlayerRankInfo> playerRankInfo;
    std::vector<ActivityInfo> activityInfo;
};
